#include "scenes/guest/fit_text.hpp"

#include <limits>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

void FitText::LateUpdate() {
    Text* text = GetObject().GetComponent<Text>();
    if (!text || !Engine::Exists() || (_done && text->text == _fitted)) return;
    _done = true;
    _fitted = text->text;
    const Vec2 box = GetObject().size;
    Renderer& renderer = Engine::Get().GetRenderer();
    TextStyle style = text->style;
    const float width = style.wrap ? box.x : std::numeric_limits<float>::max();
    for (style.fontSize = largest; style.fontSize > smallest; style.fontSize -= 1) {
        const Vec2 need = renderer.MeasureText(_fitted, style, width);
        if (need.x <= box.x && need.y <= box.y) break;
    }
    text->style.fontSize = style.fontSize;
}

}  // namespace Yorrel::Scene::Guest
