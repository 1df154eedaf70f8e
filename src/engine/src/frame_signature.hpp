#pragma once
// A renderer that draws nothing and sums up what it was asked to draw. Two frames with the
// same signature put the same pixels on the canvas, so the second need not be drawn.
#include <cstdint>
#include <string>

#include "engine/renderer.hpp"

namespace engine {

class FrameSignature : public Renderer {
public:
    /// Measures go to `measurer`, the renderer that really draws (layouts depend on them).
    explicit FrameSignature(Renderer& measurer) : _measurer(measurer) {}
    /// Starts a new sum.
    void Reset() { _hash = kSeed; }
    /// The sum of everything asked since Reset.
    uint64_t Value() const { return _hash; }

    void DrawSprite(const Sprite& sprite, const Affine2& world, Rect localRect,
                    Color tint) override;
    void FillRect(const Affine2& world, Rect localRect, Color color) override;
    void DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                  Rect localRect, float alpha) override;
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override {
        return _measurer.MeasureText(utf8, style, maxWidth);
    }
    void PushClip(const Affine2& world, Rect localRect) override;
    void PopClip() override;

    /// Adds plain bytes or a plain value to the sum.
    void Mix(const void* data, size_t size);
    template <class T>
    void Mix(const T& value) {
        Mix(&value, sizeof value);
    }

private:
    static constexpr uint64_t kSeed = 1469598103934665603ull;
    void Mix(const Affine2& m, Rect r);
    Renderer& _measurer;
    uint64_t _hash = kSeed;
};

}  // namespace engine
