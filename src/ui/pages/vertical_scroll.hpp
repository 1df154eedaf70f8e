#pragma once
// A vertical list with page-up and page-down arrows: each arrow scrolls two rows, and an
// arrow shows only while there is more list in its direction.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Object;
class ScrollRect;
}  // namespace engine

namespace Yorrel::UI {

class VerticalScroll : public engine::Component {
public:
    /// Rows one arrow press moves.
    static constexpr float DIFFPAGE = 2.0f;
    /// Seconds of that move.
    static constexpr float DELTATIME = 0.2f;
    /// Normalized distance from an end within which that end counts as reached.
    static constexpr float SHOW_ALLOW_ALLOWABLE_AMOUNT = 0.01f;

    engine::Ref<engine::Button> upperArrow;
    engine::Ref<engine::Button> lowerArrow;

    void ScrollUp();
    void ScrollDown();
    /// Height of one row: the content's first child, measured once.
    float RowHeight();

    void Start() override;
    void Update() override;
    unsigned PointerEvents() const override { return engine::kPointerDrag; }
    void OnBeginDrag(engine::PointerEventData&) override;

private:
    void ScrollBy(float rows);
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::Object> _containerRect;
    engine::Ref<engine::Object> _contentRect;
    float _contentSize = 0.0f;
    uint64_t _tween = 0;
};

}  // namespace Yorrel::UI
