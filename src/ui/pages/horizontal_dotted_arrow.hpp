#pragma once
// Arrow buttons and page dots for a ScrollRectSnap on the same object. Optionally closes
// the view when its last page is reached (a paged help that ends by paging past it).
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Object;
class Toggle;
}  // namespace engine

namespace Yorrel::UI {

class ScrollRectSnap;

class HorizontalDottedArrow : public engine::Component {
public:
    /// Seconds between reaching the last page and removing `destroyTargetObj`.
    static constexpr float DESTROY_DELAY = 0.03f;

    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    /// Parent and template of the page dots; without both there are no dots. The template
    /// builds one dot under the given parent; its root carries an engine::Toggle.
    engine::Ref<engine::Object> indicatorContainer;
    std::function<engine::Object&(engine::Object* parent)> indicatorTemplate;
    /// Reaching the last page raises `destoroyCallBack` and removes `destroyTargetObj`.
    bool isLastPageDestroy = false;
    engine::Ref<engine::Object> destroyTargetObj;
    engine::Subject<> destoroyCallBack;

    void ScrollToNextPage();
    void ScrollToPreviousPage();
    void SwitchToPage(int page);

    int CurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Ref<engine::Toggle>>& Indicators() const { return _indicatorToggles; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CreateIndicators();
    void SyncIndicators();
    engine::Ref<ScrollRectSnap> _snap;
    std::vector<engine::Ref<engine::Toggle>> _indicatorToggles;
    int _currentIndex = 0;
    bool _indicatorsPending = false;
    bool _syncing = false;
    bool _closing = false;
};

}  // namespace Yorrel::UI
