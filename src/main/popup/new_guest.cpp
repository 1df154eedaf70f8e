/*
 * Puts the guest's picture and the prepared texts into the popup, then plays the sound and shows
 * it through the base class.
 */
#include "main/popup/new_guest.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

void NewGuest::Show() {
    if (engine::Image* img = _guestImage.Get()) {
        // The mood is fixed at LV1; none of the popup's fields changes it.
        img->SetSprite(Utility::GetGuestTilt(_guestId, Json::Entity::PopLevel::LV1));
        img->SetNativeSize();
    }
    if (engine::Text* t = _nameText.Get()) t->SetText(_title);
    if (engine::Text* t = _detailText.Get()) t->SetText(_detail);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::NewGuest);
    PopupController::Show();
}

}  // namespace Yorrel::Scene::Main::Event::Popup
