/*
 * Turns pointer events into the actions of buttons, toggles and sliders. Input is ignored while
 * the control or a canvas group above it forbids interaction. A toggle or slider only changes its
 * observable value on input; the visuals are derived from that value, in a subscription or in
 * LateUpdate, so changes made by code show as well.
 */
#include "engine/ui/button.hpp"

#include <algorithm>

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(GetObject()); }

// A state that has no sprite of its own leaves the image unchanged.
void Button::ShowPressed(bool pressed) {
    _pressed = pressed;
    Image* img = targetGraphic.Get();
    if (!img) img = GetObject().GetComponent<Image>();
    if (!img) return;
    if (pressed && pressedSprite) img->sprite = pressedSprite;
    if (!pressed && normalSprite) img->sprite = normalSprite;
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) ShowPressed(true);
}

// Not tied to IsInteractable: a button blocked while held down must still get its normal look
// back.
void Button::OnPointerUp(PointerEventData&) { ShowPressed(false); }

void Button::OnPointerExit(PointerEventData&) {
    if (_pressed) ShowPressed(false);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
    // Checked here and not in the pointer handler, so that calls from code obey the same rule.
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    onClick.OnNext();
}

void Button::OnDisable() {
    if (_pressed) ShowPressed(false);
}

void Toggle::Start() {
    AddSubscription(isOn.Subscribe([this](bool on) {
        if (Object* g = graphic.Get()) g->SetActive(on);
    }));
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!interactable || !GroupsAllowInteraction(GetObject())) return;
    isOn.SetValue(!isOn.Value());
}

void Slider::SetValue(float v) { value.SetValue(std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetFromPointer(Vec2 canvasPoint) {
    if (!interactable || !GroupsAllowInteraction(GetObject())) return;
    const Object& o = GetObject();
    const Vec2 local = o.WorldToLocal(canvasPoint);
    const Rect r = o.LocalRect();
    if (r.w <= 0) return;
    // With a rect from -50 and 200 wide, a pointer at 0 gives 50 / 200 = 0.25. A drag past either
    // end is held at 0 or 1 by SetValue.
    SetValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::LateUpdate() {
    const Object& o = GetObject();
    const Rect r = o.LocalRect();
    const float v = value.Value();
    if (Object* f = fill.Get()) {
        if (auto* img = f->GetComponent<Image>(); img && img->fillMethod != FillMethod::None) {
            img->fillAmount = v;
        } else {
            // A plain fill is resized instead, growing from the left edge. Positions count from
            // the parent's centre: at width 200 and value 0.25 the fill starts at -100 and is 50
            // wide, and the handle sits at -50.
            f->pivot = {0.0f, 0.5f};
            f->size.x = r.w * v;
            f->position = {-r.w / 2, f->position.y};
        }
    }
    if (Object* h = handle.Get()) h->position.x = -r.w / 2 + r.w * v;
}

}  // namespace engine
