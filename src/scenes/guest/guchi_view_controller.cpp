/*
 * Fills the complaint view's picture and texts and switches its object on and off; the list sets
 * the contents first and calls Show last, so the view opens with the new complaint.
 */
#include "scenes/guest/guchi_view_controller.hpp"

#include "app/sound_manager.hpp"
#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

void GuchiViewController::Close() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
    SetCharacterTilt(nullptr);
    GetObject().SetActive(false);
}

void GuchiViewController::SetCharacterTilt(std::shared_ptr<Sprite> sprite) {
    Image* image = charaTilt.Get();
    if (!image) return;
    image->sprite = std::move(sprite);
    // There is no native size without a sprite, so clearing keeps the old size until the next
    // picture sets its own.
    if (image->sprite) image->SetNativeSize();
}

void GuchiViewController::SetTitle(const std::string& text) {
    if (Text* t = title.Get()) t->SetText(text);
}

void GuchiViewController::SetDetail(const std::string& text) {
    if (Text* t = detail.Get()) t->SetText(text);
}

void GuchiViewController::Show() { GetObject().SetActive(true); }

bool GuchiViewController::IsShown() const { return GetObject().ActiveInHierarchy(); }

}  // namespace Yorrel::Scene::Guest
