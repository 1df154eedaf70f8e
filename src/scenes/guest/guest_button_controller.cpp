/*
 * Puts a guest's state onto the widgets of one grid button. The setters do not depend on one
 * another and can be called in any order; each looks its widget up through a Ref and does nothing
 * when there is none.
 */
#include "scenes/guest/guest_button_controller.hpp"

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

void GuestButtonController::SetInteractable(bool interactable) {
    if (Button* b = _button.Get()) b->interactable = interactable;
}

void GuestButtonController::SetGuestImage(std::shared_ptr<Sprite> sprite) {
    Image* image = guestImage.Get();
    // Leaves before anything is touched, so a picture that failed to load keeps the unknown mark
    // showing.
    if (!image || !sprite) return;
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->GetObject().SetActive(true);
    if (Object* mark = unknownMark.Get()) mark->SetActive(false);
}

void GuestButtonController::SetGaugeImage(std::shared_ptr<Sprite> sprite) {
    Image* gauge = levelGauge.Get();
    if (!gauge || !sprite) return;
    gauge->sprite = std::move(sprite);
    // The gauge takes its sprite's own size, while the guest picture keeps the frame's size and
    // only preserves its aspect.
    gauge->SetNativeSize();
    gauge->GetObject().SetActive(true);
}

void GuestButtonController::SetNewBadgeActive(bool active) {
    if (Object* badge = newBadge.Get()) badge->SetActive(active);
}

void GuestButtonController::SetCompleteActive(bool active) {
    if (Object* badge = completeBadge.Get()) badge->SetActive(active);
}

void GuestButtonController::AddOnClickListener(std::function<void()> callback) {
    if (Button* b = _button.Get()) b->AddListener(std::move(callback));
}

}  // namespace Yorrel::Scene::Guest
