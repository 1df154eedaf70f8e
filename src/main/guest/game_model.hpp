#pragma once
// Lookups for choosing the next guest, derived from master data and saved guests. The two
// maps are built on first use and kept for the rest of the scene.
#include <map>
#include <optional>
#include <vector>

#include "engine/component.hpp"

namespace Yorrel::Json {
class JsonManager;
}
namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::Guest {

class GameModel : public engine::Component {
public:
    /// A map whose keys remember insertion order (master-data table order).
    struct IdGroups {
        std::vector<int> keys;
        std::map<int, std::vector<int>> lists;
        /// The list of key, or null.
        const std::vector<int>* get(int key) const {
            auto it = lists.find(key);
            return it == lists.end() ? nullptr : &it->second;
        }
    };

    /// Every character id, in table order (a new list).
    std::vector<int> GuestIds() const;
    /// Food id → the characters that have it among their favourites; every food has an entry.
    const IdGroups& GuestIdGroupByFavoriteFoodId();
    /// Character id → that character's NG characters.
    const IdGroups& NgGuestIdGroupByGuestId();
    /// Characters (table order) whose story is completed and who do not come back after
    /// their advice.
    std::vector<int> NoRevisitGuestIds() const;

    void Awake() override;

private:
    const Json::JsonManager* _json = nullptr;
    SaveData::SaveManager* _save = nullptr;
    std::optional<IdGroups> _guestIdGroupbyFoodIds;
    std::optional<IdGroups> ngGuestIdGroupbyGuestId;
};

}  // namespace Yorrel::Scene::Main::Guest
