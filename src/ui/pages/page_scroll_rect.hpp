#pragma once
// The older pager: a horizontal scroll view whose content is a row of pages one grid cell
// (plus spacing) wide. A drag ends on the nearest page, or one page further when the
// finger was still moving; the view then slides there.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace Yorrel::UI {

class PageUIController;

class PageScrollRect : public engine::Component {
public:
    static constexpr float MOVE_TIME = 0.5f;
    /// The settings help closes when paged past this page.
    static constexpr int SETTING_CLOSE_PAGE_INDEX = -5;

    int PageIndex = 0;
    /// False while a page move runs.
    bool CanMove = true;
    /// Page width in canvas units; measured from the content (first cell + spacing) when 0.
    float pageWidth = 0.0f;

    /// Slides to PageIndex and updates the page UI.
    void Move();
    void StopMovement();
    float PageWidth() const { return _pageWidth; }

    void Awake() override;
    unsigned PointerEvents() const override { return engine::kPointerDrag; }
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    friend class PageUIController;
    float ContentX() const;
    float _pageWidth = 0.0f;
    /// Content x at page 0 (the content's position when the view was built).
    float _originX = 0.0f;
    int _prevPageIndex = 0;
    float _lastDragStepX = 0.0f;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<PageUIController> _pageController;
    engine::Ref<engine::Object> _sceneHolder;
};

}  // namespace Yorrel::UI
