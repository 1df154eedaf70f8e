#pragma once
// The oden catalogue page: slides its title bar in, and on the back button or back key
// slides it out, reports its closing and goes.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {
class TabCanvasChild;
class TitlebarSlider;
}  // namespace Yorrel::UI

namespace Yorrel::Scene::Food {

class UIController : public engine::Component {
public:
    /// The page's content; hidden when closing starts.
    engine::Ref<engine::Object> layer1;
    engine::Ref<UI::TitlebarSlider> titleSlider;

    void onClickBackBtn();
    /// The title bar has slid out.
    void OnCompleteHandler();

    bool IsClosing() const { return _isClosing; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<UI::TabCanvasChild> tabCanvasChild;
    bool _isClosing = false;
};

}  // namespace Yorrel::Scene::Food
