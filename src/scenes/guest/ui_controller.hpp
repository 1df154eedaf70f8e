#pragma once
// The guest book page: slides its title bar in, hands the grid's taps to the detail view,
// and gives the back key to the innermost open layer (replay, complaint view, detail
// view, then the page itself). Closing asks for an interstitial.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {
class TabCanvasChild;
class TitlebarSlider;
}  // namespace Yorrel::UI

namespace Yorrel::Scene::Main::Event::Guest {
class GuestEventReproduction;
}

namespace Yorrel::Scene::Guest {

class DetailViewController;
class GuestContainerController;
class GuchiViewController;

class UIController : public engine::Component {
public:
    /// The page's content, hidden when closing starts.
    engine::Ref<engine::Object> background;
    engine::Ref<UI::TitlebarSlider> titleSlider;
    engine::Ref<GuestContainerController> guestContainer;
    engine::Ref<DetailViewController> _detailView;
    engine::Ref<GuchiViewController> _guchiView;
    engine::Ref<Main::Event::Guest::GuestEventReproduction> _replay;

    /// The back button: starts closing (once).
    void onClickBackBtn();
    /// The title bar is out: the page reports it has closed, goes, and asks for an interstitial.
    void OnCompleteHandler();
    /// One press of the back key, given to the innermost open layer.
    void OnBackKey();

    bool IsClosing() const { return _isClosing; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<UI::TabCanvasChild> tabCanvasChild;
    bool _isClosing = false;
};

}  // namespace Yorrel::Scene::Guest
