#include "scenes/ending/auto_scroll.hpp"

#include "engine/object.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace Yorrel::Scene::Ending {
using namespace engine;

void AutoScroll::Awake() {
    if (auto* s = GetObject().GetComponent<ScrollRect>()) {
        _scroll = Ref<ScrollRect>(s);
        _content = s->content;
    }
}

void AutoScroll::Update() {
    ScrollRect* scroll = _scroll.Get();
    Object* content = _content.Get();
    if (!scroll || !content || scroll->IsDragging()) return;
    constexpr float kBottom = 1e-4f;
    if (scroll->VerticalNormalizedPosition() > kBottom) content->position.y += scrollSpeed;
}

}  // namespace Yorrel::Scene::Ending
