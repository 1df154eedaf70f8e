/*
 * Fills one catalogue card's picture, title and description, skipping any part whose reference is
 * empty.
 */
#include "scenes/food/oden_frame_controller.hpp"

#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Food {

void OdenFrameController::SetOdenSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* img = odenImage.Get();
    if (!img) return;
    // Noted before the move, as sprite cannot be relied on afterwards. A null sprite hides the
    // image object, and a later one shows it again.
    const bool shown = sprite != nullptr;
    img->SetSprite(std::move(sprite));
    if (shown) img->SetNativeSize();
    img->GetObject().SetActive(shown);
}

void OdenFrameController::SetTitle(const std::string& title) {
    if (engine::Text* t = titleText.Get()) t->SetText(title);
}

void OdenFrameController::SetDetail(const std::string& detail) {
    if (engine::Text* t = detailText.Get()) t->SetText(detail);
}

}  // namespace Yorrel::Scene::Food
