#pragma once
// Drawable UI parts: a coloured rectangle, an image and a text.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/renderer.hpp"
#include "engine/texture.hpp"

namespace engine {

/// Base of drawable parts: a tint colour and whether it takes touches.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    bool IsRaycastTarget() const override { return raycastTarget; }
};

/// A plain filled rectangle (backgrounds, dimmers, touch areas with alpha 0).
class ColorRect : public Graphic {
public:
    void Draw(Renderer& r, const DrawContext& ctx) override;
};

enum class FillMethod { None, Horizontal, Vertical };

/// A picture stretched over the rectangle; hidden while it has no picture.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    /// Partial fill (gauges): the part from the left (or bottom) that is shown.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    /// Sizes the rectangle to the picture's own pixel size.
    void SetNativeSize();
    void Draw(Renderer& r, const DrawContext& ctx) override;
};

/// Text in any of the five scripts; wraps inside the rectangle by default.
class Text : public Graphic {
public:
    Text() {
        color = Color::Black();
        raycastTarget = false;
    }
    std::string text;
    TextStyle style;
    void SetText(std::string t) { text = std::move(t); }
    /// The size the text needs at the current width.
    Vec2 PreferredSize() const;
    void Draw(Renderer& r, const DrawContext& ctx) override;
};

}  // namespace engine
