#pragma once
// Touch input of one balloon: a press on it, or a pressed finger sliding onto it.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonController;

class BalloonTapReceiver : public engine::Component {
public:
    /// Takes the balloon (once).
    void TouchBalloon();
    /// Takes it even when it does not accept touches (end of a farewell conversation).
    void AutoTouchBalloon();
    void DisablePointer() { _isPointer = false; }
    /// Accepts touches now: pointer enabled and not yet taken.
    bool AcceptsTouch() const { return _isPointer && !_isTouched; }
    bool IsPointer() const { return _isPointer; }
    bool IsTouched() const { return _isTouched; }

    void Awake() override;
    unsigned PointerEvents() const override { return engine::kPointerDown | engine::kPointerEnter; }
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerEnter(engine::PointerEventData&) override;

private:
    engine::Ref<BalloonController> _controller;
    bool _isPointer = true;
    bool _isTouched = false;
};

}  // namespace Yorrel::Scene::Main::Balloon
