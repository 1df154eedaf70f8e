#pragma once
// The help window's pages: the back key steps back a page (or, on the first page, brings
// the intro panel back; with the intro panel shown it leaves the window), and reaching the
// last page closes the window.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {
class HorizontalDottedArrow;
class ScrollRectSnap;
}  // namespace Yorrel::UI

namespace Yorrel::Scene::Main::Help {

class UIController : public engine::Component {
public:
    /// Normalized position past which the last page counts as reached.
    static constexpr float LAST_PAGE_POSITION = 0.99f;

    engine::Ref<UI::ScrollRectSnap> _snap;
    /// True when the settings page opened the window (set by it right after creating it).
    bool _isFromConfigWindow = false;
    /// The intro panel over the pages.
    engine::Ref<engine::Object> _awakeWindow;
    engine::Ref<UI::HorizontalDottedArrow> _horizontalDottedArrow;

    /// Leaves the help: the window closes.
    void Exit();
    /// The first launch is over: the starting stock goes into the pot.
    void DestroyCallback();

    void Start() override;
    void Update() override;

private:
    bool _exiting = false;
};

}  // namespace Yorrel::Scene::Main::Help
