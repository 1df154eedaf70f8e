/*
 * Tweens the scale of a button's object between two sizes fixed in Awake. Pointer events and
 * clicks all end in ScaleTo, which remembers the tween it started so that the next call can stop
 * it.
 */
#include "ui/button01.hpp"

#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"

namespace Yorrel::UI {

void Button01::Awake() {
    if (!_button) _button = engine::Ref<engine::Button>(GetObject().GetComponent<engine::Button>());
    defaultScale = GetObject().scale;
    expandScale = defaultScale * EXPAND_RATE;
}

void Button01::Start() {
    if (engine::Button* b = _button.Get())
        AddSubscription(b->onClick.Subscribe([this] { ScaleTo(defaultScale); }));
}

// The tween goes first, since one left running would overwrite the resting scale set here.
void Button01::OnDisable() {
    if (_tweenId) engine::Tweens::KillById(_tweenId);
    _tweenId = 0;
    GetObject().scale = defaultScale;
}

void Button01::Expand() {
    engine::Button* b = _button.Get();
    if (!b || !b->IsActiveAndEnabled() || !b->IsInteractable()) return;
    ScaleTo(expandScale);
}

void Button01::ScaleTo(engine::Vec2 to) {
    // One scale tween at a time, so a quick press and release never fight each other.
    if (_tweenId) engine::Tweens::KillById(_tweenId);
    _tweenId = engine::Tweens::Scale(GetObject(), to, SCALE_TIME).SetUnscaled().Id();
}

}  // namespace Yorrel::UI
