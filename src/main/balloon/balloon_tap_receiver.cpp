/*
 * Turns pointer events on one balloon into a single OnTapBalloon call. _isPointer blocks presses
 * and slides, but AutoTouchBalloon passes it by; _isTouched blocks all of these after the first.
 */
#include "main/balloon/balloon_tap_receiver.hpp"

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "main/balloon/balloon_controller.hpp"

namespace Yorrel::Scene::Main::Balloon {

void BalloonTapReceiver::Awake() {
    _controller = engine::Ref<BalloonController>(GetObject().GetComponent<BalloonController>());
}

void BalloonTapReceiver::OnPointerDown(engine::PointerEventData&) {
    if (_isPointer) TouchBalloon();
}

void BalloonTapReceiver::OnPointerEnter(engine::PointerEventData&) {
    // A pressed finger sliding across the balloons collects each one it reaches.
    if (_isPointer && engine::Input::IsPointerDown()) TouchBalloon();
}

void BalloonTapReceiver::TouchBalloon() {
    if (_isTouched) return;
    // Set before the call, so a touch made from inside OnTapBalloon returns at once.
    _isTouched = true;
    if (BalloonController* c = _controller.Get()) c->OnTapBalloon();
}

void BalloonTapReceiver::AutoTouchBalloon() { TouchBalloon(); }

}  // namespace Yorrel::Scene::Main::Balloon
