/*
 * Compares the text with the last one fitted and, on a change, measures again from the largest
 * size, so a shorter text can grow back; the flag forces the first pass even for an empty text.
 */
#include "scenes/guest/fit_text.hpp"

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
    TextStyle style = text->style;
    style.fontSize = largest;
    text->style.fontSize =
        FitFontSize(Engine::Get().GetRenderer(), _fitted, style, GetObject().size, smallest);
}

}  // namespace Yorrel::Scene::Guest
