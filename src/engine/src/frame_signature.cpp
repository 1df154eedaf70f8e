/*
 * Folds each drawing call into one running 64-bit hash, without drawing. A call mixes in a letter
 * for its kind and then the values it was given, so both the values and the order of the calls
 * shape the result. The hash carries over from call to call and starts afresh only at Reset.
 */
#include "frame_signature.hpp"

#include "engine/texture.hpp"

namespace engine {

// Each byte is xored in and then multiplied, in the FNV-1a manner, so the same bytes in another
// order give another sum.
void FrameSignature::Mix(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = _hash;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    _hash = h;
}

void FrameSignature::Mix(const Affine2& m, Rect r) {
    // Floats are compared by their bits here, so 0.0 and -0.0 count as different.
    const float v[10] = {m.a, m.b, m.c, m.d, m.tx, m.ty, r.x, r.y, r.w, r.h};
    Mix(v, sizeof v);
}

void FrameSignature::DrawSprite(const Sprite& sprite, const Affine2& world, Rect localRect,
                                Color tint) {
    Mix('s');
    // Textures never change their pixels; the serial tells a new one at an old address.
    const uint64_t serial = sprite.texture ? sprite.texture->Serial() : 0;
    Mix(serial);
    const float part[4] = {sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h};
    Mix(part, sizeof part);
    Mix(world, localRect);
    Mix(tint);
}

void FrameSignature::FillRect(const Affine2& world, Rect localRect, Color color) {
    Mix('r');
    Mix(world, localRect);
    Mix(color);
}

void FrameSignature::DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                              Rect localRect, float alpha) {
    Mix('t');
    const uint64_t length = utf8.size();
    // The length goes first so that the end of the text cannot be confused with the style bytes
    // that follow it.
    Mix(length);
    Mix(utf8.data(), utf8.size());
    Mix(style.fontSize);
    Mix(style.color);
    const int flags[5] = {static_cast<int>(style.hAlign), static_cast<int>(style.vAlign),
                          style.wrap ? 1 : 0, style.bold ? 1 : 0, style.face};
    Mix(flags, sizeof flags);
    Mix(style.lineSpacing);
    // Texts without a face of their own change with the run's default.
    Mix(static_cast<int>(CurrentFace()));
    Mix(world, localRect);
    Mix(alpha);
}

void FrameSignature::PushClip(const Affine2& world, Rect localRect) {
    Mix('c');
    Mix(world, localRect);
}

void FrameSignature::PopClip() { Mix('p'); }

}  // namespace engine
