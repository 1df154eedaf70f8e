#pragma once
// The title bar of a menu page: slides in from the left when the page opens and out again
// when it closes; it takes presses only while fully in. The slides ignore the time scale,
// so a page still opens and closes while the game clock is stopped.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace Yorrel::UI {

class TitlebarSlider : public engine::Component {
public:
    /// Seconds of one slide.
    static constexpr float SLIDE_ANIMATION_TIME = 0.2f;

    /// A layout reference kept for the page templates; the slides do not read it.
    engine::Ref<engine::Object> positionYardstick;
    /// Raised when the bar has slid out.
    engine::Subject<> OnSlideOut;

    /// Local x of the bar when hidden and when shown, from its own width w:
    /// -0.5 w - 320 and 0.5 w - 320.
    float HidePos() const;
    float ShowPos() const;

    void SlideIn();
    void SlideOut();
    void EnableInteractable();
    void UpdateXPosition(float pos);
    void InvokeSlideOutCallbacks();

    /// Not interactable and at the hidden position from creation on.
    void Awake() override;

private:
    void StopSlide();
    engine::Ref<engine::Object> _target;
    engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace Yorrel::UI
