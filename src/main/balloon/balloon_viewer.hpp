#pragma once
// A balloon's look: background picture by kind and the complaint text.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/renderer.hpp"
#include "engine/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonViewer : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    /// Shown instead of the picture when it is missing.
    engine::Ref<engine::ColorRect> _fallback;

    /// Sets the text and the background; a missing picture shows fallbackColor instead.
    void SetGraphics(const std::string& text, std::shared_ptr<engine::Sprite> background,
                     engine::Color fallbackColor = engine::Color::White());
    const std::string& CurrentText() const;
};

}  // namespace Yorrel::Scene::Main::Balloon
