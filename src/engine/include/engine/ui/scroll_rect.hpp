#pragma once
// A scroll view: its `content` child moves inside this object's rectangle (the viewport)
// by dragging, with inertia after release and a spring back inside the bounds.
#include "engine/component.hpp"
#include "engine/observable.hpp"

namespace engine {

class ScrollRect : public Component {
public:
    /// The child that moves.
    Ref<Object> content;
    /// Scrolls along x.
    bool horizontal = true;
    /// Scrolls along y.
    bool vertical = true;
    /// Keeps moving after a drag ends.
    bool inertia = true;
    /// Share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Seconds the spring takes to bring an overshoot back.
    float elasticity = 0.1f;
    /// Current speed of the content, canvas units per second.
    Vec2 velocity;
    /// Normalized position after each change.
    Subject<Vec2> onValueChanged;

    /// 0..1 per axis: 0 = content's left (bottom) edge at the viewport's, 1 = right (top).
    Vec2 NormalizedPosition() const;
    /// Moves the content there at once (0..1 per axis).
    void SetNormalizedPosition(Vec2 n);
    /// The x part of NormalizedPosition.
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    /// The y part of NormalizedPosition.
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Sets the x part only.
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, NormalizedPosition().y});
    }
    /// Sets the y part only.
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({NormalizedPosition().x, y});
    }
    /// True while a drag moves the content.
    bool IsDragging() const { return _dragging; }
    /// Ends the inertia.
    void StopMovement() { velocity = {}; }

    /// Drags move the content.
    unsigned PointerEvents() const override { return kPointerDrag; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    /// Inertia and the spring back, on the unscaled clock.
    void LateUpdate() override;

private:
    /// How far the content lies outside its allowed range (0 inside), per axis.
    Vec2 Overshoot() const;
    Vec2 PointerLocal(Vec2 canvasPoint) const;
    bool _dragging = false;
    Vec2 _dragStartContent, _dragStartPointer, _lastContent;
    Vec2 _prevNormalized{-1, -1};
};

/// Arranges the active children in a row, a column or a grid, from the top-left.
class LayoutGroup : public Component {
public:
    /// Row, column or grid.
    enum class Axis { Horizontal, Vertical, Grid };
    /// How the children are arranged.
    Axis axis = Axis::Vertical;
    /// Gaps between children, canvas units.
    float spacingX = 0, spacingY = 0;
    /// Space inside the edges.
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    /// Grid: cells per row (0: as many as fit).
    int columns = 0;
    /// Grow this object to hold the children along the main axis.
    bool fitContent = false;
    /// Places the children now.
    void Rebuild();
    /// Places the children every frame.
    void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
