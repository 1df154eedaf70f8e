/*
 * Copies the food's picture and texts into the popup, then plays its sound and shows it; the
 * fields must be filled before Show.
 */
#include "main/popup/new_food.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

void NewFood::Show() {
    if (engine::Image* img = _odenImage.Get()) {
        img->SetSprite(Utility::GetOdenSprite(_foodId));
        // Comes after SetSprite, because the native size is that of the sprite.
        img->SetNativeSize();
    }
    if (engine::Text* t = _nameText.Get()) t->SetText(_title);
    if (engine::Text* t = _detailText.Get()) t->SetText(_detail);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::NewFood);
    PopupController::Show();
}

}  // namespace Yorrel::Scene::Main::Event::Popup
