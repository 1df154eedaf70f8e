#pragma once
// Discovery announcements. For now the announcements are only kept in order of report;
// nothing is shown and nothing waits, so no guest is ever held back by a popup.
#include <vector>

#include "main/popup/data/food_data.hpp"
#include "main/popup/data/guchi_data.hpp"
#include "main/popup/data/guest_data.hpp"
#include "main/popup/data/level_up_data.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

class PopupManager {
public:
    /// What has been reported since the last ResetState, per kind, in report order.
    struct Announcements {
        std::vector<Data::GuestData> guests;
        std::vector<Data::GuchiData> guchies;
        std::vector<Data::FoodData> foods;
        std::vector<Data::LevelUpData> levelUps;
    };

    static void OnGuestPopup(const Data::GuestData& data);
    static void OnGuchiPopup(const Data::GuchiData& data);
    static void OnFoodPopup(const Data::FoodData& data);
    static void OnLevelUpPopup(const Data::LevelUpData& data);

    /// True while a queued popup concerns that guest (none are queued yet: false).
    static bool HasGuestAllPopup(int guestId);
    /// A popup is on screen (never yet).
    static inline bool IsPopuping = false;

    static Announcements& Announced();
    /// Forgets every announcement (scene start, tests).
    static void ResetState();
};

}  // namespace Yorrel::Scene::Main::Event::Popup
