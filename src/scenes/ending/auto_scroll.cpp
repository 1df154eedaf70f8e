#include "scenes/ending/auto_scroll.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Yorrel::Scene::Ending {
using namespace engine;

namespace {
float TopEdge(const Object& o) { return o.WorldMatrix().Apply({0, (1 - o.pivot.y) * o.size.y}).y; }

// Distance from one line's top to the next in this text's style.
float LineStep(const Text& text) {
    if (!Engine::Exists()) return 0;
    TextStyle style = text.style;
    Renderer& r = Engine::Get().GetRenderer();
    const float one = r.MeasureText("A", style, 0).y;
    const float step = r.MeasureText("A\nA", style, 0).y - one;
    // A renderer that does not break at line feeds gives lines their own height as step.
    return step > 0 ? step : one;
}
}  // namespace

void AutoScroll::Awake() {
    if (auto* s = GetObject().GetComponent<ScrollRect>()) {
        _scroll = Ref<ScrollRect>(s);
        _content = s->content;
    }
}

float AutoScroll::CutLine() const {
    Object* content = _content.Get();
    if (!content) return 0;
    const float viewTop = TopEdge(GetObject());
    for (const auto& child : content->Children()) {
        const Text* text = child->ActiveSelf() ? child->GetComponent<Text>() : nullptr;
        if (!text) continue;
        const float top = TopEdge(*child), bottom = top - child->size.y;
        if (top <= viewTop || bottom >= viewTop) continue;
        const float step = LineStep(*text);
        if (step <= 0) return 0;
        const float lines = (top - viewTop) / step;
        return (lines - std::floor(lines)) * step;
    }
    return 0;
}

void AutoScroll::Update() {
    ScrollRect* scroll = _scroll.Get();
    Object* content = _content.Get();
    if (!scroll || !content) return;
    if (scroll->IsDragging()) {
        _stopped = false;
        return;
    }
    if (_stopped) return;
    constexpr float kBottom = 1e-4f;
    if (scroll->VerticalNormalizedPosition() > kBottom) {
        content->position.y += scrollSpeed;
        return;
    }
    // At the end (once there is a story to scroll): step back so the view's top edge
    // runs above a line, not through it.
    if (content->size.y <= GetObject().size.y) return;
    content->position.y -= CutLine();
    _stopped = true;
}

}  // namespace Yorrel::Scene::Ending
