/*
 * Fills a balloon's text and background, skipping each widget whose handle is empty.
 */
#include "main/balloon/balloon_viewer.hpp"

namespace Yorrel::Scene::Main::Balloon {

void BalloonViewer::SetGraphics(const std::string& text, std::shared_ptr<engine::Sprite> background,
                                engine::Color fallbackColor) {
    if (engine::Text* t = _text.Get()) t->SetText(text);
    // Read before the std::move below, which leaves background null.
    const bool hasPicture = background != nullptr;
    if (engine::Image* img = _image.Get()) img->SetSprite(std::move(background));
    if (engine::ColorRect* f = _fallback.Get()) {
        f->color = fallbackColor;
        f->SetEnabled(!hasPicture);
    }
}

const std::string& BalloonViewer::CurrentText() const {
    // Static, so the returned reference stays valid when there is no text widget.
    static const std::string empty;
    const engine::Text* t = _text.Get();
    return t ? t->text : empty;
}

}  // namespace Yorrel::Scene::Main::Balloon
