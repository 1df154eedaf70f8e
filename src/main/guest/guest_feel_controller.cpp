/*
 * Derives a mood level from the seat's Pop, lets the saved familiarity level gate it, and has the
 * viewer swap the picture on a raise.
 */
#include "main/guest/guest_feel_controller.hpp"

#include <algorithm>

#include "app/game_def.hpp"
#include "engine/object.hpp"
#include "main/guest/guest_viewer.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Guest {

void GuestFeelController::Awake() {
    _viewer = engine::Ref<GuestViewer>(GetObject().GetComponent<GuestViewer>());
}

void GuestFeelController::UpdateFeelLv(SaveData::Entity::GuestSeat& seat) {
    // Pop 0 to 9 gives level 1, 10 to 19 gives 2, and so on up to the cap.
    const int feel = std::min(seat.Pop / 10 + 1, GameDef::FEEL_MAX_LV);
    if (static_cast<int>(seat.FeelLv) >= feel) return;
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    const SaveData::Entity::Guest* record = save ? save->Guests.Find(seat.Id) : nullptr;
    const int familiarity = record ? static_cast<int>(record->GetRegularLevel()) : 1;
    // A blocked raise is skipped whole: from 1 with target 3 and familiarity 2, the mood stays 1.
    if (familiarity < feel) return;
    seat.FeelLv = static_cast<Json::Entity::PopLevel>(feel);
    if (GuestViewer* v = _viewer.Get()) v->UpdateFeelLvImage(seat.Id, feel);
}

}  // namespace Yorrel::Scene::Main::Guest
