#pragma once
// What the drawing hooks of components call. The SDL backend draws; the headless one
// counts and records, so tests can check what would be on screen.
#include <memory>
#include <string>

#include "engine/math.hpp"

namespace engine {

struct Sprite;
class Texture;

/// Horizontal place of text lines in their rectangle.
enum class HAlign { Left, Center, Right };
/// Vertical place of the text block in its rectangle.
enum class VAlign { Top, Middle, Bottom };

/// Regional shape of Han characters to use; the game sets it from its language.
enum class FontFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

/// How a text is drawn; sizes in canvas units.
struct TextStyle {
    /// Height of the font in canvas units.
    float fontSize = 28;
    /// Colour of the glyphs (its alpha multiplies the drawing alpha).
    Color color = Color::Black();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    /// Break lines at the rectangle's width.
    bool wrap = true;
    /// The bold weight of the font.
    bool bold = false;
    /// Factor on the font's line height.
    float lineSpacing = 1.0f;
    /// Han shapes for this text only; -1 follows Renderer::CurrentFace().
    int face = -1;
};

/// Settings the drawing walk hands down the tree.
class DrawContext {
public:
    /// Product of the opacity groups above (0..1).
    float alpha = 1.0f;
    /// Transform from the drawing object's local space to the canvas.
    Affine2 world;
};

/// A renderer's offscreen picture of one cached layer; only the renderer that made it reads it.
class LayerPicture {
public:
    virtual ~LayerPicture() = default;
};

/// What the drawing hooks call, during the drawing pass only. Coordinates are canvas units.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the sprite stretched over `localRect` (in the object's local space).
    virtual void DrawSprite(const Sprite& sprite, const Affine2& world, Rect localRect,
                            Color tint) = 0;
    /// Fills `localRect` (object space) with a colour.
    virtual void FillRect(const Affine2& world, Rect localRect, Color color) = 0;
    /// Draws UTF-8 text laid out inside localRect; alpha multiplies the style's colour.
    virtual void DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                          Rect localRect, float alpha) = 0;
    /// Size the text would take with this style when wrapped to maxWidth (≤ 0: no wrap).
    virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) = 0;
    /// Limits drawing to a rectangle (scroll views); nested clips intersect.
    virtual void PushClip(const Affine2& world, Rect localRect) = 0;
    /// Ends the innermost PushClip.
    virtual void PopClip() = 0;

    /// True when BeginLayer can work (the drawing walk asks before summing a layer up).
    virtual bool KeepsLayers() const { return false; }
    /// Starts composing a layer: until EndLayer, drawing goes into `picture` (made or remade
    /// as needed), in a space where `localRect` covers the picture and no clip applies. An
    /// opaque layer is fully covered by what it holds. False (nothing changed) when this
    /// renderer has no offscreen pictures; the layer is then drawn as it is.
    virtual bool BeginLayer(std::unique_ptr<LayerPicture>& picture, Rect localRect, bool opaque) {
        (void)picture, (void)localRect, (void)opaque;
        return false;
    }
    /// Ends BeginLayer; drawing goes back to where it went before.
    virtual void EndLayer() {}
    /// Draws a composed picture over `localRect` of the object at `world`. False when
    /// the picture is not this renderer's (or was lost); compose it again then.
    virtual bool DrawLayer(const LayerPicture& picture, const Affine2& world, Rect localRect,
                           float alpha) {
        (void)picture, (void)world, (void)localRect, (void)alpha;
        return false;
    }

    /// The part of a picture this renderer knows to be fully opaque, in the picture's pixels
    /// (from the top-left); empty when none or not known yet. What it hides need not be
    /// drawn again when it changes.
    virtual PixelRect OpaquePart(const Texture& texture) const {
        (void)texture;
        return {};
    }

    /// The run's default Han shapes (Japanese until set).
    static FontFace CurrentFace();
    /// Sets them for every text without a face of its own, from the next frame drawn.
    static void SetCurrentFace(FontFace f);
};

}  // namespace engine
