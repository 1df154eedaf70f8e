#pragma once
// A scroll view that settles on whole pages. Sits on the object of an engine::ScrollRect
// whose content is laid out as HorizontalPages × VerticalPages pages of the viewport's
// size. A drag turns the page once it covers `swipeWidth` of a page.
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Yorrel::UI {

class ScrollRectSnap : public engine::Component {
public:
    int HorizontalPages = 3;
    int VerticalPages = 3;
    /// Settling speed: the view closes this share of the gap per second (at most all of it).
    float smooth = 10.0f;
    /// Share of a page a drag must cover to turn the page.
    float swipeWidth = 0.3f;

    /// Pages needed for `itemCount` items at `itemsPerPage` a page: a partly filled last
    /// page counts (18 items at 4 a page are 5 pages). At least 1.
    static int PageCountFor(int itemCount, int itemsPerPage);
    /// Sets HorizontalPages for that many items and makes the content exactly that many
    /// viewports wide, so every page, the partly filled last one too, sits on a snap point.
    void FitHorizontalPages(int itemCount, int itemsPerPage);

    /// Settle on that page; pages outside 0..pages-1 are ignored.
    void SnapHorizontalTo(int page);
    void SnapVerticalTo(int page);
    int GetCurrentHorizontalIndex() const;
    int GetCurrentVerticalIndex() const;
    /// The page shown at normalized position p after a drag that began at b, with n pages:
    /// floor(s + (n - 1) p), s = swipeWidth when p <= b and 1 - swipeWidth when p > b.
    /// Kept within 0..n-1 (an overscrolled view still names a real page).
    int GetCurrentPageNumber(float normalizedPosition, float beginDragPosition, int pages) const;
    /// Normalized position of a page: page / (pages - 1), 0 for a single page.
    static float GetTargetSnapPosition(int page, int pages);

    engine::Vec2 TargetPosition() const { return _targetPosition; }
    /// Not dragged and resting on its target (taps land where the pages are drawn).
    bool IsSettled() const;
    bool IsDragging() const { return _isDrag; }
    engine::ScrollRect* Scroll() const { return _scroll.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    unsigned PointerEvents() const override { return engine::kPointerDrag; }
    void OnBeginDrag(engine::PointerEventData&) override;
    void OnEndDrag(engine::PointerEventData&) override;

private:
    engine::Vec2 CalcSnapPosition() const;
    engine::Vec2 _targetPosition;
    bool _isDrag = false;
    engine::Vec2 _beginDragPosition;
    engine::Ref<engine::ScrollRect> _scroll;
};

}  // namespace Yorrel::UI
