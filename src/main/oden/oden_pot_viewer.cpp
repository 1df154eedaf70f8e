/*
 * Collects one image entry per child of the slot container, then repaints a single image for each
 * slot change the controller publishes. The index in a message is the child's position, so
 * container order and slot numbering must agree.
 */
#include "main/oden/oden_pot_viewer.hpp"

#include "app/game_def.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "main/oden/oden_pot_controller.hpp"

namespace Yorrel::Scene::Main::Oden {

void OdenPotViewer::Initialize() {
    // A second call would add another subscription and repaint each slot twice.
    if (_initialized) return;
    _initialized = true;
    _odenPotImages.clear();
    if (engine::Object* parent = _odenPotParent.Get()) {
        // Every child gets an entry, with or without an image, so the indices stay aligned with
        // the child order.
        for (auto& child : parent->Children())
            _odenPotImages.emplace_back(child->GetComponent<engine::Image>());
    }
    AddSubscription(OdenPotController::OnOdenPotChanged().Subscribe([this](OdenPotInfo info) {
        if (info.Idx < 0 || info.Idx >= static_cast<int>(_odenPotImages.size())) return;
        UpdateOdenImage(_odenPotImages[static_cast<size_t>(info.Idx)].Get(), info.State,
                        info.FoodId);
    }));
}

void OdenPotViewer::UpdateOdenImage(engine::Image* image, OdenState state, int foodId) {
    if (!image) return;
    // Stays null for Empty and Sinked, which clears and disables the image below.
    std::shared_ptr<engine::Sprite> sprite;
    if (state == OdenState::Fresh) sprite = GetPotFoodSprite(foodId, false);
    if (state == OdenState::Sinking) sprite = GetPotFoodSprite(foodId, true);
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

std::shared_ptr<engine::Sprite> OdenPotViewer::GetPotFoodSprite(int foodId, bool isSinking) {
    return engine::Sprite::Load(
        engine::Format(GameDef::POTFOOD_RESOURCE, foodId, isSinking ? 2 : 1));
}

}  // namespace Yorrel::Scene::Main::Oden
