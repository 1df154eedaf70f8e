/*
 * Collects the game's limits and tuning values as compile-time constants, with one function that
 * packs two ids into a single int key. There is no state and nothing needs creating. GuestDef is a
 * struct inside a namespace of the same name, so its members are reached as
 * GuestDef::GuestDef::GUEST_NUMBER. The appear interval and the x positions are written out in
 * both structs, so changing one leaves the other as it was.
 */
#pragma once
// The game's constants.
#include <array>
#include <climits>

#include "data/entity/guchi_type.hpp"

namespace Yorrel {

struct GameDef {
    static constexpr int SEAT_NUM = 3;
    static constexpr float ODEN_MAX = 10800.0f;
    static constexpr int ODEN_SIIRE_MAX = 3;
    static constexpr int FEVER_SPEED = 30;
    static constexpr float GUEST_APPEAR_INTERVAL = 10.0f;
    static constexpr float STAY_TIME_MAX = 10800.0f;
    static constexpr int GUCHI_COUNT_MAX = 30;
    static constexpr int GUCHI_FEVER_COUNT_MAX = 50;
    static constexpr float SPOIL_TIME = 43200.0f;
    static constexpr int SOIL_PAY = 10;
    static constexpr int ODEN_COUNT_MAX = 18;
    static constexpr int POT_NUM = 8;
    // D2 pads each number to two digits: 3 and 12 give "od1_03_12".
    static constexpr const char* POTFOOD_RESOURCE = "Common/Textures/oden/od1_{0:D2}_{1:D2}";
    static constexpr float WAIT_GUCHI_DURATION = 1.4f;
    // Negative, so it cannot equal a seat index from 0 to SEAT_NUM - 1.
    static constexpr int SEAT_EXIT = -1;
    // The length 3 matches SEAT_NUM but is written out, so changing SEAT_NUM does not resize this
    // array.
    static constexpr std::array<float, 3> GUEST_POSITION_X{-176.0f, 8.4f, 188.3f};
    static constexpr int NOTIFICATION_ODEN_POD_MIN_SEC = 180;
    static constexpr int FEVER_HISPEED = 200;
    static constexpr int FEEL_MAX_LV = 4;
    static constexpr int REVEW_COUNT_MAX = 5;
    static constexpr int SCENARIO_MAIN_ID = 0;
    static constexpr int SCENARIO_ADD_ID = 1;

    /// A complaint's weight.
    using GuchiType = Json::Entity::GuchiType;

    /// Key of a guest's farewell-conversation complaint; -1 (no conversation has it) when
    /// stored ids too large for the sum would wrap it onto another pair's key.
    static constexpr int GetExitConversationEvent(int guestId, int guchiId) {
        // Guest 12 with complaint 7 gives 1207. Keys stay distinct only while guchiId is 0 to 99:
        // guest 1 with 100 would give 200, the same as guest 2 with 0. The cast comes before the
        // multiplication so that the product is computed in the wider type.
        const long long key = static_cast<long long>(guestId) * 100 + guchiId;
        // For example, guest 30000000 gives 3000000000, above INT_MAX, and so returns -1.
        return key < INT_MIN || key > INT_MAX ? -1 : static_cast<int>(key);
    }
};

namespace GuestDef {
struct GuestDef {
    static constexpr int GUEST_NUMBER = 60;
    static constexpr int GUEST_CATEGORY = 15;
    static constexpr int GUEST_STAGE = 4;
    static constexpr float GUEST_APPEAR_INTERVAL = 10.0f;
    static constexpr std::array<float, 3> GUEST_POSITION_X{-176.0f, 8.4f, 188.3f};
    static constexpr float GUEST_POSITION_Y = -368.0f;
};
}  // namespace GuestDef

}  // namespace Yorrel
