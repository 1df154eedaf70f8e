#pragma once
// The heading of a popup: it unfolds sideways from below the frame, then rises into the
// heading band once the popup has been on screen for a moment. Runs on the unscaled clock,
// since the game clock stands still while a popup is shown.
#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

class PopupTitleAnimator : public engine::Component {
public:
    static constexpr float DROP = 210.0f;
    static constexpr float UNFOLD_SECONDS = 0.7f;
    static constexpr float RISE_DELAY = 1.3f;
    static constexpr float RISE_SECONDS = 0.7f;

    /// The title's resting height (local y), taken when the animation starts.
    float destY = 0.0f;

    void StartAnim();
};

}  // namespace Yorrel::Scene::Main::Event::Popup
