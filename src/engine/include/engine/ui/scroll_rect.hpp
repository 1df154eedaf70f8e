#pragma once
// A scroll view: its `content` child moves inside this object's rectangle (the viewport)
// by dragging, with inertia after release and a spring back inside the bounds.
#include "engine/component.hpp"
#include "engine/observable.hpp"

namespace engine {

class ScrollRect : public Component {
public:
    Ref<Object> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Seconds the spring takes to bring an overshoot back.
    float elasticity = 0.1f;
    Vec2 velocity;
    /// Normalized position after each change.
    Subject<Vec2> onValueChanged;

    /// 0..1 per axis: 0 = content's left (bottom) edge at the viewport's, 1 = right (top).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    bool IsDragging() const { return _dragging; }
    void StopMovement() { velocity = {}; }

    unsigned PointerEvents() const override { return kPointerDrag; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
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
    enum class Axis { Horizontal, Vertical, Grid };
    Axis axis = Axis::Vertical;
    float spacingX = 0, spacingY = 0;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    /// Grid: cells per row (0: as many as fit).
    int columns = 0;
    /// Grow this object to hold the children along the main axis.
    bool fitContent = false;
    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
