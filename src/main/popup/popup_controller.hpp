#pragma once
// One discovery popup. Created hidden and queued by the popup manager; shown (fading in on
// the unscaled clock) when the stall is quiet; closed by its close button or the back key,
// after which it fades out, lets the game clock run again and removes itself.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Popup {

class PopupTitleAnimator;

class PopupController : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    engine::Ref<engine::Button> _closeButton;
    /// The heading that unfolds when the popup is shown.
    engine::Ref<PopupTitleAnimator> _popupTitle;
    /// The character the popup belongs to; 0 for a food.
    int GuestId = 0;

    /// Activates, fades in and starts the heading; the kinds fill in their pictures first.
    virtual void Show();
    /// Close button and back key. Ignored while already closing.
    void OnTouchedClose();
    /// End of the fade-out: the clock runs again and the popup goes.
    void Remove();
    bool IsClosing() const { return _closing; }

    void Awake() override;
    void Update() override;

private:
    bool _closing = false;
};

}  // namespace Yorrel::Scene::Main::Event::Popup
