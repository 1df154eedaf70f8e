/*
 * Draws the visible UI parts: plain rectangles, sprites and text. Each Draw takes the object's
 * local rect, combines its own colour with the alpha handed down in the context and passes the
 * result to the renderer. Text can also shrink its font to fit its box, and remembers the size it
 * found until something that affects the measurement changes.
 */
#include "engine/ui/graphic.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/object.hpp"

namespace engine {

void ColorRect::Draw(Renderer& r, const DrawContext& ctx) {
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) return;
    r.FillRect(ctx.world, GetObject().LocalRect(), c);
}

void Image::SetNativeSize() {
    if (sprite) GetObject().size = {sprite->Width(), sprite->Height()};
}

void Image::Draw(Renderer& r, const DrawContext& ctx) {
    if (!sprite || !sprite->texture) return;
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) return;
    Rect rect = GetObject().LocalRect();
    if (preserveAspect && sprite->Width() > 0 && sprite->Height() > 0) {
        const float sa = sprite->Width() / sprite->Height();
        const float ra = rect.w / std::max(rect.h, 1e-6f);
        // The sprite is fitted inside the rect and centred. A 2:1 sprite in a 300 x 100 rect has
        // sa 2 and ra 3, so it becomes 200 wide and moves 50 to the right.
        if (ra > sa) {
            const float w = rect.h * sa;
            rect.x += (rect.w - w) / 2;
            rect.w = w;
        } else {
            const float h = rect.w / sa;
            rect.y += (rect.h - h) / 2;
            rect.h = h;
        }
    }
    if (fillMethod == FillMethod::None || fillAmount >= 1.0f) {
        r.DrawSprite(*sprite, ctx.world, rect, c);
        return;
    }
    const float k = std::clamp(fillAmount, 0.0f, 1.0f);
    if (k <= 0.0f) return;
    // Cropped on a copy, so the sprite itself keeps its full rect. Source and target shrink by the
    // same factor, which cuts the picture off instead of squeezing it.
    Sprite part = *sprite;
    if (fillMethod == FillMethod::Horizontal) {
        part.rect.w = sprite->rect.w * k;
        rect.w *= k;
    } else {
        // Texture rows run top-down; the fill grows from the bottom.
        const float cut = sprite->rect.h * (1.0f - k);
        // For a sprite 100 high at k = 0.25, the source skips 75 rows and takes the last 25, while
        // the target keeps its lower edge and a quarter of its height.
        part.rect.y = sprite->rect.y + cut;
        part.rect.h = sprite->rect.h * k;
        rect.h *= k;
    }
    r.DrawSprite(part, ctx.world, rect, c);
}

// Measures with the style as set, not with the reduced size from FittedStyle.
Vec2 Text::PreferredSize() const {
    // Measured by the renderer that will draw it; nothing to measure without one.
    if (text.empty() || !Engine::Exists()) return {};
    return Engine::Get().GetRenderer().MeasureText(text, style, GetObject().size.x);
}

bool TextFits(Renderer& r, const std::string& utf8, const TextStyle& style, Vec2 box) {
    // Half a unit of slack: widths come back as whole pixels.
    const Vec2 need = r.MeasureText(utf8, style, style.wrap ? box.x : 0);
    return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
}

// Tries sizes downwards in steps of 1 and takes the first that fits: from 20.5 with a smallest of
// 18 it tries 20.5, 19.5 and 18.5. The smallest size is returned untested, so the text may still
// overflow, and a style already below it is not enlarged.
float FitFontSize(Renderer& r, const std::string& utf8, const TextStyle& style, Vec2 box,
                  float smallest) {
    TextStyle s = style;
    for (; s.fontSize > smallest; s.fontSize -= 1)
        if (TextFits(r, utf8, s, box)) return s.fontSize;
    return std::min(style.fontSize, smallest);
}

TextStyle Text::FittedStyle(Renderer& r) const {
    TextStyle s = style;
    if (minFontSize <= 0 || text.empty()) return s;
    const Vec2 box = GetObject().size;
    // Asked on every frame drawn: compared as plain values, not formatted.
    const FitFor now{
        s.fontSize,     box.x,
        box.y,          s.lineSpacing,
        minFontSize,    s.bold ? 1 : 0,
        s.wrap ? 1 : 0, s.face >= 0 ? s.face : static_cast<int>(Renderer::CurrentFace())};
    if (!(now == _fitFor) || _fitText != text) {
        _fitSize = FitFontSize(r, text, s, box, minFontSize);
        _fitFor = now;
        _fitText = text;
    }
    s.fontSize = _fitSize;
    return s;
}

void Text::Draw(Renderer& r, const DrawContext& ctx) {
    if (text.empty()) return;
    TextStyle s = FittedStyle(r);
    s.color = color;
    r.DrawText(text, s, ctx.world, GetObject().LocalRect(), ctx.alpha);
}

}  // namespace engine
