/*
 * Fills the popup from _data, shows it and then refreshes the diary badge. The guest picture goes
 * by GuestId, not _data.GuestId.
 */
#include "main/popup/new_guchi.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/ui/graphic.hpp"
#include "main/popup/dialy_controller.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

void NewGuchi::Show() {
    if (engine::Image* frame = _titleFrameImage.Get())
        frame->SetSprite(Utility::GetTitleFrame(_data.Type1));
    if (engine::Image* img = _guestImage.Get()) {
        // Type2 carries the mood as a plain number, so it must match a PopLevel value.
        img->SetSprite(
            Utility::GetGuestTilt(GuestId, static_cast<Json::Entity::PopLevel>(_data.Type2)));
        img->SetNativeSize();
    }
    if (engine::Text* t = _titleText.Get()) t->SetText(_data.Title);
    if (engine::Text* t = _detailText.Get()) t->SetText(_data.Detail);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::NewGuchi);
    PopupController::Show();
    // The badge reads the saved records, so the complaint must already be in the save to light it.
    Dialy::DialyController::UpdateDiaryNewBadge();
}

}  // namespace Yorrel::Scene::Main::Event::Popup
