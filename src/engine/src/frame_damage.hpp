#pragma once
// A renderer that draws nothing and writes down each drawing it is asked for: what it is
// and which canvas pixels it can touch. Two frames written down this way tell which
// pixels can differ, so only those need drawing again; nothing at all when none can.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "frame_signature.hpp"

namespace engine {

class FrameDamage : public Renderer {
public:
    /// Measures and picture opacity come from `measurer`, the renderer that really draws.
    FrameDamage(Renderer& measurer, int canvasWidth, int canvasHeight);

    /// Starts writing down a frame cleared to `clear`; the last one is kept to compare with.
    void Begin(Color clear);
    /// Compares the frame written since Begin with the one before. True when the whole
    /// canvas must be drawn (no frame before, another clear colour, or most of it changed);
    /// otherwise `regions` holds the few rectangles to draw again (none: nothing changed).
    bool Compare(std::vector<PixelRect>& regions);
    /// The next Compare answers "whole" (the canvas was drawn by someone else).
    void Forget() { _previousValid = false; }

    /// Drawings written down in the current frame.
    size_t ItemCount() const { return _items.size(); }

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

    /// Most rectangles Compare hands out; more are merged.
    static constexpr size_t kMaxRegions = 6;

private:
    struct Item {
        uint64_t key;     // what is drawn, where, and through which clip
        PixelRect box;    // every pixel it can touch
        PixelRect cover;  // pixels it covers fully (hides what is below)
    };
    /// Canvas pixels (y down) of a local rectangle's corners, bounded outward.
    PixelRect Extent(const Affine2& world, Rect r, int margin) const;
    /// Extent, within the current clip and the canvas.
    PixelRect Bounds(const Affine2& world, Rect r, int margin) const;
    void Add(PixelRect box, PixelRect cover);
    void Merge(std::vector<PixelRect>& regions) const;

    Renderer& _measurer;
    PixelRect _canvas;
    FrameSignature _sum;
    std::vector<PixelRect> _clips;
    std::vector<Item> _items, _previous;
    uint64_t _clear = 0, _previousClear = 0;
    bool _previousValid = false;
    // Reused between frames so that comparing allocates nothing.
    std::vector<int> _matchOld, _matchNew, _order, _tails, _tailIndex, _parent;
    std::vector<uint8_t> _kept;
    std::vector<std::pair<uint64_t, int>> _sorted;
};

}  // namespace engine
