/*
 * Scrolls a content object behind a viewport and arranges children in rows, columns or grids.
 * Dragging places the content directly and records its speed; after release, LateUpdate lets it
 * glide or springs it back inside the bounds, then reports a changed position. The geometry is
 * worked out in the viewport's local space, with y pointing up. LayoutGroup works separately and
 * positions children only when Rebuild is called.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"

namespace engine {
namespace {
struct Bounds {
    Vec2 viewMin, viewSize, contentMin, contentSize;
};
// Treats the content as a direct child of the view: its position is that of its pivot, counted
// from the view's centre. A centred content 300 wide in a centred view 100 wide gives contentMin
// -150 and viewMin -50.
Bounds Measure(const Object& view, const Object& content) {
    Bounds b;
    b.viewMin = {-view.pivot.x * view.size.x, -view.pivot.y * view.size.y};
    b.viewSize = view.size;
    const Vec2 origin = view.LocalCenter() + content.position;
    b.contentSize = {content.size.x * content.scale.x, content.size.y * content.scale.y};
    b.contentMin = {origin.x - content.pivot.x * b.contentSize.x,
                    origin.y - content.pivot.y * b.contentSize.y};
    return b;
}
}  // namespace

// 0 is the left or bottom end and 1 the right or top. The example in Measure gives (-50 + 150) /
// 200 = 0.5. Values leave 0 to 1 while the content overshoots, and an axis with nothing to scroll
// reads 0.
Vec2 ScrollRect::NormalizedPosition() const {
    const Object* c = content.Get();
    if (!c) return {};
    const Bounds b = Measure(GetObject(), *c);
    Vec2 n;
    const float rx = b.contentSize.x - b.viewSize.x, ry = b.contentSize.y - b.viewSize.y;
    n.x = rx > 0 ? (b.viewMin.x - b.contentMin.x) / rx : 0.0f;
    n.y = ry > 0 ? (b.viewMin.y - b.contentMin.y) / ry : 0.0f;
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Object* c = content.Get();
    if (!c) return;
    const Bounds b = Measure(GetObject(), *c);
    const float rx = std::max(0.0f, b.contentSize.x - b.viewSize.x);
    const float ry = std::max(0.0f, b.contentSize.y - b.viewSize.y);
    const Vec2 wantMin{b.viewMin.x - n.x * rx, b.viewMin.y - n.y * ry};
    // Moves by the difference between the edges, so the content's pivot and scale need no separate
    // handling.
    c->position += wantMin - b.contentMin;
}

// Returns how far the content is out of bounds, signed so that subtracting it from the position
// puts it back. For a view from -50 to 50 and content 300 wide, cMin may lie from -250 to -50: -30
// gives 20 and -260 gives -10.
Vec2 ScrollRect::Overshoot() const {
    const Object* c = content.Get();
    if (!c) return {};
    const Bounds b = Measure(GetObject(), *c);
    Vec2 o;
    // Allowed: content covers the viewport (or, when smaller, sits at its left/bottom edge).
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        const float hi = vMin;                                  // cMin may not go above this
        const float lo = std::min(vMin, vMin + vSize - cSize);  // nor below this
        if (cMin > hi) return cMin - hi;
        if (cMin < lo) return cMin - lo;
        return 0.0f;
    };
    o.x = horizontal ? axis(b.viewMin.x, b.viewSize.x, b.contentMin.x, b.contentSize.x) : 0.0f;
    o.y = vertical ? axis(b.viewMin.y, b.viewSize.y, b.contentMin.y, b.contentSize.y) : 0.0f;
    return o;
}

Vec2 ScrollRect::PointerLocal(Vec2 canvasPoint) const {
    return GetObject().WorldToLocal(canvasPoint);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    Object* c = content.Get();
    if (!c) return;
    _dragging = true;
    velocity = {};
    _dragStartContent = c->position;
    // From where the finger went down, so the content follows it exactly.
    _dragStartPointer = PointerLocal(e.pressPosition);
    _lastContent = c->position;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Object* c = content.Get();
    if (!c || !_dragging) return;
    const Vec2 d = PointerLocal(e.position) - _dragStartPointer;
    // Computed from the start of the drag and not from the last position, so the resistance
    // applied below does not build up from event to event.
    Vec2 target = _dragStartContent;
    if (horizontal) target.x += d.x;
    if (vertical) target.y += d.y;
    c->position = target;
    // Past the bounds the content follows the finger at a third of the speed.
    const Vec2 over = Overshoot();
    // Overshoot measures the content where it now stands, so the full move comes first: 30 too far
    // is then pulled back by 20.
    c->position -= over * (2.0f / 3.0f);
}

// The velocity stays, and LateUpdate carries on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    Object* c = content.Get();
    if (!c) return;
    // Unscaled, so scrolling still works while game time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    if (_dragging) {
        // Averages the old speed with this frame's, which evens out jumps. A finger held still
        // halves it each frame, so little glide is left on release.
        if (dt > 0) velocity = Vec2::Lerp(velocity, (c->position - _lastContent) / dt, 0.5f);
    } else if (dt > 0) {
        const Vec2 over = Overshoot();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? c->position.x : c->position.y;
            const float o = axis == 0 ? over.x : over.y;
            if (o != 0.0f) {
                // Spring back: close the overshoot over about `elasticity` seconds.
                const float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
                // With 30 over, elasticity 0.1 and dt 0.02, k is 0.2: this frame takes back 6 and
                // leaves 24. Each step takes a share of the rest, so the last half unit is closed
                // at once below.
                p -= o * k;
                v = 0;
                if (std::fabs(o * (1 - k)) < 0.5f) p -= o * (1 - k);
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second: at 0.25, half
                // remains after 0.5 s, whatever the frame rate.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
    }
    _lastContent = c->position;
    const Vec2 n = NormalizedPosition();
    // Compares with the last reported value, so movement by drag, glide, spring or code is
    // reported alike.
    if (!(n == _prevNormalized)) {
        _prevNormalized = n;
        onValueChanged.OnNext(n);
    }
}

void LayoutGroup::Rebuild() {
    Object& self = GetObject();
    const Rect r = self.LocalRect();
    float x = r.x + paddingLeft;
    float y = r.y + r.h - paddingTop;  // top edge, y up
    float rowHeight = 0;
    int col = 0;
    float extentX = 0, extentY = 0;
    for (auto& ch : self.Children()) {
        Object& o = *ch;
        if (!o.ActiveSelf()) continue;
        const Vec2 s{o.size.x * o.scale.x, o.size.y * o.scale.y};
        if (axis == Axis::Grid) {
            const bool full =
                columns > 0 ? col >= columns : (col > 0 && x + s.x > r.x + r.w - paddingRight);
            if (full) {
                x = r.x + paddingLeft;
                y -= rowHeight + spacingY;
                rowHeight = 0;
                col = 0;
            }
        }
        // Place the child's top-left corner at (x, y), in this object's local space.
        const Vec2 topLeft{x, y};
        // Leads from the top-left corner to the pivot: a 40 x 20 child with a centred pivot gets
        // (20, -10).
        const Vec2 pivotOffset{o.pivot.x * s.x, -(1.0f - o.pivot.y) * s.y};
        o.position = topLeft + pivotOffset - self.LocalCenter();
        if (axis == Axis::Horizontal || axis == Axis::Grid) {
            x += s.x + spacingX;
            rowHeight = std::max(rowHeight, s.y);
            ++col;
        } else {
            y -= s.y + spacingY;
        }
        // x has already moved past the gap after this child, so that spacing is taken off again.
        extentX = std::max(extentX, x - spacingX - r.x + paddingRight);
        // In a column y is past the last gap; in a row or grid it is still at the row's top. Two
        // children 20 high with spacing 5 and no padding give 45.
        extentY =
            std::max(extentY, (r.y + r.h) - (y + (axis == Axis::Vertical ? spacingY : -rowHeight)) +
                                  paddingBottom);
    }
    if (fitContent) {
        if (axis == Axis::Horizontal)
            self.size.x = extentX;
        else
            self.size.y = extentY;
    }
}

}  // namespace engine
