/*
 * Eases a ScrollRect towards a target that always names a whole page on each paged axis. Dragging
 * suspends the easing; releasing picks the target from the position and the drag's direction, and
 * the SnapTo methods set it directly. Update then closes the gap frame by frame in normalized
 * coordinates, where 0 to 1 spans all pages. Page counts must match the content's real size, which
 * FitHorizontalPages arranges for the horizontal axis.
 */
#include "ui/pages/scroll_rect_snap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Yorrel::UI {
using namespace engine;

int ScrollRectSnap::PageCountFor(int itemCount, int itemsPerPage) {
    // No items still give one empty page, and the test also keeps the division below from dividing
    // by zero. Rounding up adds no page to an exact fit: 8 items at 4 give 11 / 4 = 2.
    if (itemsPerPage <= 0 || itemCount <= 0) return 1;
    return (itemCount + itemsPerPage - 1) / itemsPerPage;
}

void ScrollRectSnap::FitHorizontalPages(int itemCount, int itemsPerPage) {
    HorizontalPages = PageCountFor(itemCount, itemsPerPage);
    ScrollRect* scroll = _scroll.Get();
    Object* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    // Page p sits at p / (pages - 1) only when the content is a whole number of viewports.
    const float oldMin = content->position.x - content->pivot.x * content->size.x;
    // Resizing happens around the pivot, so x is recomputed to hold the left edge. With pivot 0.5,
    // a 600-wide content at x = 0 has its edge at -300; three pages make it 1800 wide and x = -300
    // + 900 = 600.
    content->size.x = GetObject().size.x * static_cast<float>(HorizontalPages);
    content->position.x = oldMin + content->pivot.x * content->size.x;
    _targetPosition.x = GetTargetSnapPosition(
        std::min(GetCurrentHorizontalIndex(), HorizontalPages - 1), HorizontalPages);
}

void ScrollRectSnap::Awake() {
    if (auto* s = GetObject().GetComponent<ScrollRect>()) {
        _scroll = Ref<ScrollRect>(s);
        // The snap does the settling; the view's own coasting would fight it.
        s->inertia = false;
    }
}

void ScrollRectSnap::Start() {
    ScrollRect* scroll = _scroll.Get();
    if (!scroll) return;
    // The pivot doubles as the starting corner: {0, 1} opens at the left and top.
    if (Object* content = scroll->content.Get()) scroll->SetNormalizedPosition(content->pivot);
    _targetPosition = CalcSnapPosition();
}

Vec2 ScrollRectSnap::CalcSnapPosition() const {
    const ScrollRect* scroll = _scroll.Get();
    if (!scroll) return {};
    // An axis that does not scroll or has one page keeps its present position as target, so Update
    // does not pull on it.
    Vec2 target = scroll->NormalizedPosition();
    if (scroll->horizontal && HorizontalPages > 1)
        target.x = GetTargetSnapPosition(GetCurrentHorizontalIndex(), HorizontalPages);
    if (scroll->vertical && VerticalPages > 1)
        target.y = GetTargetSnapPosition(GetCurrentVerticalIndex(), VerticalPages);
    return target;
}

void ScrollRectSnap::Update() {
    ScrollRect* scroll = _scroll.Get();
    if (!scroll || _isDrag) return;
    const Vec2 now = scroll->NormalizedPosition();
    if (now == _targetPosition) return;
    // Unscaled: a paged view inside a popup still settles while the game clock is stopped.
    const float k = std::min(1.0f, smooth * Time::UnscaledDeltaTime());
    Vec2 next = Vec2::Lerp(now, _targetPosition, k);
    // The ease never quite arrives; land once it is closer than a pixel can show.
    if (std::fabs(next.x - _targetPosition.x) < 1e-4f &&
        std::fabs(next.y - _targetPosition.y) < 1e-4f)
        next = _targetPosition;
    scroll->SetNormalizedPosition(next);
}

bool ScrollRectSnap::IsSettled() const {
    const ScrollRect* scroll = _scroll.Get();
    // The comparison is exact, which is why Update assigns the target itself at the end of the
    // ease.
    return !_isDrag && (!scroll || scroll->NormalizedPosition() == _targetPosition);
}

void ScrollRectSnap::OnBeginDrag(PointerEventData&) {
    // The start position is what later tells a forward drag from a backward one.
    if (ScrollRect* scroll = _scroll.Get()) _beginDragPosition = scroll->NormalizedPosition();
    _isDrag = true;
}

void ScrollRectSnap::OnEndDrag(PointerEventData&) {
    _targetPosition = CalcSnapPosition();
    _isDrag = false;
}

// Only sets the target; Update moves the view over the next frames. A drag in progress replaces
// the target when it ends.
void ScrollRectSnap::SnapHorizontalTo(int page) {
    if (page < 0 || page >= HorizontalPages) return;
    _targetPosition.x = GetTargetSnapPosition(page, HorizontalPages);
}

void ScrollRectSnap::SnapVerticalTo(int page) {
    if (page < 0 || page >= VerticalPages) return;
    _targetPosition.y = GetTargetSnapPosition(page, VerticalPages);
}

int ScrollRectSnap::GetCurrentHorizontalIndex() const {
    const ScrollRect* scroll = _scroll.Get();
    if (!scroll) return 0;
    return GetCurrentPageNumber(scroll->HorizontalNormalizedPosition(), _beginDragPosition.x,
                                HorizontalPages);
}

int ScrollRectSnap::GetCurrentVerticalIndex() const {
    const ScrollRect* scroll = _scroll.Get();
    if (!scroll) return 0;
    return GetCurrentPageNumber(scroll->VerticalNormalizedPosition(), _beginDragPosition.y,
                                VerticalPages);
}

int ScrollRectSnap::GetCurrentPageNumber(float p, float b, int pages) const {
    if (pages <= 1) return 0;
    // With five pages and swipeWidth 0.3, a drag starts on page 2 at b = 0.5. Forward to 0.58
    // gives floor(0.7 + 2.32) = 3, but 0.55 gives floor(2.9) = 2. Back to 0.42 gives floor(0.3 +
    // 1.68) = 1. At rest p equals b, and the added 0.3 absorbs small rounding errors.
    const float s = p <= b ? swipeWidth : 1.0f - swipeWidth;
    const int page = static_cast<int>(std::floor(s + static_cast<float>(pages - 1) * p));
    return std::clamp(page, 0, pages - 1);
}

float ScrollRectSnap::GetTargetSnapPosition(int page, int pages) {
    // A single page would divide by zero. Five pages sit at 0, 0.25, 0.5, 0.75 and 1.
    if (pages <= 1) return 0.0f;
    return static_cast<float>(page) / static_cast<float>(pages - 1);
}

}  // namespace Yorrel::UI
