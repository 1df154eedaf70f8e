#pragma once
// The catalogue's pages: one per released food in release order on a horizontally
// snapping view, with arrows that show only where there is a page to go to, and the
// page-turn sound once per change of page, however it was turned.
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace Yorrel::UI {
class ScrollRectSnap;
}

namespace Yorrel::Scene::Food {

class OdenFrameController;

class FoodContainerController : public engine::Component {
public:
    /// Text of a page whose food is missing from the master data.
    static constexpr const char* UNKNOWN_TEXT_KEY = "FOOD_UNKNOWN_TEXT";

    /// One page (carries an OdenFrameController), built inside the scroll content.
    std::function<engine::Object&(engine::Object* parent)> odenFrameTemplate;
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    /// Optional "page / pages" line.
    engine::Ref<engine::Text> pageCounter;
    engine::Ref<UI::ScrollRectSnap> _snap;

    /// Builds the pages from the released foods and settles on the first.
    void SetupScrollView(UI::ScrollRectSnap& rect);
    void ShowOrHideArrows();
    void ScrollToNextPage();
    void ScrollToPreviousPage();

    int CurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Ref<OdenFrameController>>& Frames() const { return _frames; }

    void Awake() override;
    void Update() override;

private:
    int _currentIndex = 0;
    std::vector<engine::Ref<OdenFrameController>> _frames;
};

}  // namespace Yorrel::Scene::Food
