/*
 * Fills the popup from _guestId and _level, plays its sound and leaves the showing to the base
 * class. Both fields must be set before Show, which reads them once.
 */
#include "main/popup/level_up.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

void LevelUp::Show() {
    if (engine::Image* img = _guestImage.Get()) {
        img->SetSprite(Utility::GetCharaSprite(_guestId, _level));
        // The object takes the texture's own size; without a texture it keeps the size it had.
        if (auto texture = Utility::GetCharaTexture(_guestId, _level))
            img->GetObject().size = {static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height())};
    }
    if (engine::Text* t = _nameText.Get()) {
        const Json::JsonManager* json = Json::JsonManager::Instance();
        const auto* c = json ? json->Characters().get(_guestId) : nullptr;
        // An unknown guest or missing data clears the name rather than leaving old text.
        t->SetText(c ? c->name() : std::string());
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundManager::SE::GuestLevelUp);
    PopupController::Show();
}

}  // namespace Yorrel::Scene::Main::Event::Popup
