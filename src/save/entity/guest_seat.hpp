#pragma once
// State of one seated guest (a reference record: a seat list slot may be empty).
#include <cstdint>

#include "data/entity/pop_level.hpp"

namespace Yorrel::SaveData::Entity {

struct GuestSeat {
    GuestSeat() = default;
    /// A guest just seated: first balloon pending, no farewell conversation, feel level LV1.
    explicit GuestSeat(int32_t guestId) : Id(guestId) {}

    int32_t Id = -1;          ///< character id; -1 when unset
    int32_t Energy = 0;       ///< complaints still to come in this visit
    int32_t Pop = 0;          ///< balloons put up in this visit
    int32_t Collection = 0;   ///< balloons tapped in this visit
    int32_t Charge = 0;       ///< money earned this visit, paid on leaving
    float WaitingTime = 0.f;  ///< game seconds towards the next balloon
    float StayTime = 0.f;     ///< game seconds seated
    bool IsFirstGuchiPop = true;
    int32_t ExitConversationGuchiId = -1;  ///< pending farewell complaint; -1 for none
    Json::Entity::PopLevel FeelLv = Json::Entity::PopLevel::LV1;
};

}  // namespace Yorrel::SaveData::Entity
