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
    /// Tint (alpha multiplies the drawing alpha).
    Color color = Color::White();
    /// Takes touches (hit-tested by its rectangle).
    bool raycastTarget = true;
    /// The raycastTarget switch.
    bool IsRaycastTarget() const override { return raycastTarget; }
};

/// A plain filled rectangle (backgrounds, dimmers, touch areas with alpha 0).
class ColorRect : public Graphic {
public:
    /// Fills the rectangle with `color`.
    void Draw(Renderer& r, const DrawContext& ctx) override;
};

/// Partial fill of an image (gauges).
enum class FillMethod { None, Horizontal, Vertical };

/// A picture stretched over the rectangle; hidden while it has no picture.
class Image : public Graphic {
public:
    /// The picture; null hides the image.
    std::shared_ptr<Sprite> sprite;
    /// Fit the picture inside the rectangle without stretching it.
    bool preserveAspect = false;
    /// Partial fill (gauges): the part from the left (or bottom) that is shown.
    FillMethod fillMethod = FillMethod::None;
    /// Share shown, 0..1.
    float fillAmount = 1.0f;

    /// Sets the picture.
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    /// Sizes the rectangle to the picture's own pixel size.
    void SetNativeSize();
    /// Draws the picture over the rectangle.
    void Draw(Renderer& r, const DrawContext& ctx) override;
};

/// Text in any of the five scripts; wraps inside the rectangle by default.
class Text : public Graphic {
public:
    /// Black and not hit by touches, unlike other graphics.
    Text() {
        color = Color::Black();
        raycastTarget = false;
    }
    /// UTF-8.
    std::string text;
    /// Size, colour, alignment, wrapping.
    TextStyle style;
    /// Above 0: the font shrinks from style.fontSize (whole steps, down to this size) until
    /// the text fits its rectangle.
    float minFontSize = 0;
    /// Sets the text.
    void SetText(std::string t) { text = std::move(t); }
    /// The size the text needs at the current width.
    Vec2 PreferredSize() const;
    /// The style it is drawn with: style, with the font size minFontSize allows.
    TextStyle FittedStyle(Renderer& r) const;
    /// Draws the text inside the rectangle.
    void Draw(Renderer& r, const DrawContext& ctx) override;

private:
    // What the kept fitted size was worked out for.
    struct FitFor {
        float fontSize = -1, width = 0, height = 0, lineSpacing = 0, smallest = 0;
        int bold = 0, wrap = 0, face = 0;
        bool operator==(const FitFor&) const = default;
    };
    mutable std::string _fitText;
    mutable FitFor _fitFor;
    mutable float _fitSize = 0;
};

/// True when `utf8` laid out with `style` (wrapped at box.x if it wraps) stays inside box.
bool TextFits(Renderer& r, const std::string& utf8, const TextStyle& style, Vec2 box);
/// The largest whole font size from style.fontSize down to `smallest` at which the text
/// fits `box`; `smallest` when none does.
float FitFontSize(Renderer& r, const std::string& utf8, const TextStyle& style, Vec2 box,
                  float smallest);

}  // namespace engine
