/*
 * Answers lookups over the character and food tables, and over the saved guests. Awake must run
 * before the first grouping call: both groupings are built once and kept, so one built while _json
 * is null would stay empty.
 */
#include "main/guest/game_model.hpp"

#include <algorithm>

#include "data/json_manager.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Guest {

void GameModel::Awake() {
    _json = Json::JsonManager::Instance();
    _save = SaveData::SaveManager::Instance();
}

std::vector<int> GameModel::GuestIds() const {
    std::vector<int> ids;
    if (!_json) return ids;
    ids.reserve(_json->Characters().size());
    for (const auto& [id, c] : _json->Characters()) ids.push_back(id);
    return ids;
}

const GameModel::IdGroups& GameModel::GuestIdGroupByFavoriteFoodId() {
    if (!_guestIdGroupbyFoodIds) {
        IdGroups groups;
        if (_json) {
            // If character 1 likes foods 10 and 11 and character 2 likes only 11, the result is 10
            // to {1} and 11 to {1, 2}. A food nobody likes still gets its key and an empty list.
            for (const auto& [foodId, food] : _json->Foods()) {
                groups.keys.push_back(foodId);
                std::vector<int>& list = groups.lists[foodId];
                for (const auto& [charId, c] : _json->Characters())
                    if (std::find(c.favorite_food_ids.begin(), c.favorite_food_ids.end(), foodId) !=
                        c.favorite_food_ids.end())
                        list.push_back(charId);
            }
        }
        _guestIdGroupbyFoodIds = std::move(groups);
    }
    return *_guestIdGroupbyFoodIds;
}

const GameModel::IdGroups& GameModel::NgGuestIdGroupByGuestId() {
    if (!ngGuestIdGroupbyGuestId) {
        IdGroups groups;
        if (_json) {
            for (const auto& [charId, c] : _json->Characters()) {
                groups.keys.push_back(charId);
                groups.lists[charId] = c.ng_character_ids;
            }
        }
        ngGuestIdGroupbyGuestId = std::move(groups);
    }
    return *ngGuestIdGroupbyGuestId;
}

std::vector<int> GameModel::NoRevisitGuestIds() const {
    std::vector<int> ids;
    if (!_json || !_save) return ids;
    for (const auto& [charId, c] : _json->Characters()) {
        // Guests with the revisit flag are left out even when completed.
        if (c.advise_revisit_flag) continue;
        const SaveData::Entity::Guest* g = _save->Guests.Find(charId);
        // A guest with no saved record counts as not completed.
        if (g && g->isCompleted) ids.push_back(charId);
    }
    return ids;
}

}  // namespace Yorrel::Scene::Main::Guest
