/*
 * Slides a bar between a hidden place on the left and its shown place, with input allowed only
 * once it has fully arrived. Awake parks it hidden and ensures a CanvasGroup to switch input with.
 * SlideIn ends by enabling that group; SlideOut disables it first and ends by notifying
 * OnSlideOut.
 */
#include "ui/pages/titlebar_slider.hpp"

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas.hpp"

namespace Yorrel::UI {
using namespace engine;

void TitlebarSlider::Awake() {
    _target = GetObject().GetRef();
    CanvasGroup* group = GetObject().GetComponent<CanvasGroup>();
    if (!group) group = &GetObject().AddComponent<CanvasGroup>();
    _group = Ref<CanvasGroup>(group);
    group->interactable = false;
    // Uses the bar's width, so the size must be set before this component is added.
    UpdateXPosition(HidePos());
}

// For a 720-wide bar this is -360 - 320 = -680 and ShowPos is 360 - 320 = 40, exactly one bar
// width apart.
float TitlebarSlider::HidePos() const { return -0.5f * GetObject().size.x - 320.0f; }

float TitlebarSlider::ShowPos() const { return 0.5f * GetObject().size.x - 320.0f; }

void TitlebarSlider::StopSlide() {
    // Only the bar's own slide: buttons on it keep their press feedback.
    Tweens::Kill(GetObject(), false, false);
}

void TitlebarSlider::SlideIn() {
    StopSlide();
    // Runs from the hidden position wherever the bar is now, so the old slide is stopped first to
    // keep two tweens from writing x.
    Tweens::Value(&GetObject(), HidePos(), ShowPos(), SLIDE_ANIMATION_TIME,
                  Bound(*this, &TitlebarSlider::UpdateXPosition))
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .OnComplete(Bound(*this, &TitlebarSlider::EnableInteractable));
}

void TitlebarSlider::SlideOut() {
    // Input goes off before the slide, so the back button cannot be pressed again while the bar
    // leaves.
    if (auto* group = _group.Get()) group->interactable = false;
    StopSlide();
    Tweens::Value(&GetObject(), ShowPos(), HidePos(), SLIDE_ANIMATION_TIME,
                  Bound(*this, &TitlebarSlider::UpdateXPosition))
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .OnComplete(Bound(*this, &TitlebarSlider::InvokeSlideOutCallbacks));
}

void TitlebarSlider::EnableInteractable() {
    if (auto* group = _group.Get()) group->interactable = true;
}

void TitlebarSlider::UpdateXPosition(float pos) {
    if (Object* t = _target.Get()) t->position.x = pos;
}

void TitlebarSlider::InvokeSlideOutCallbacks() { OnSlideOut.OnNext(); }

}  // namespace Yorrel::UI
