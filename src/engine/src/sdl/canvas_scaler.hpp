#pragma once
// Scales the canvas into its letterbox on the window, smoothed. Every window pixel is worked
// out from the canvas alone, the same way whatever part is asked for, so redrawing one part
// of the window leaves no seam against the rest.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class CanvasScaler {
public:
    /// Where a canvas of this size lands in a window of this size: as large as fits, centred,
    /// on whole pixels.
    static PixelRect Letterbox(int windowWidth, int windowHeight, int canvasWidth,
                               int canvasHeight);

    /// Sets the sizes; tables are rebuilt only when they change.
    void Resize(int canvasWidth, int canvasHeight, PixelRect box);
    /// The window pixels inside the box that a change of `canvasPart` can alter.
    PixelRect WindowPart(const PixelRect& canvasPart) const;
    /// Writes the window pixels of `part` (window coordinates, inside the box) from the
    /// canvas. Pixels are 32-bit 0xAARRGGBB; rows are `pitch` bytes apart.
    void Scale(const uint32_t* canvas, int canvasPitch, uint32_t* window, int windowPitch,
               const PixelRect& part) const;

private:
    struct Tap {
        int first, second;  // neighbouring canvas pixels
        uint32_t weight;    // of the second, 0..256
    };
    static void Taps(int from, int to, std::vector<Tap>& taps);
    int _canvasWidth = 0, _canvasHeight = 0;
    PixelRect _box;
    std::vector<Tap> _columns, _rows;
    std::vector<std::array<uint16_t, 8>> _weights;  // per window column: first's ×4, second's ×4
    mutable std::vector<uint32_t> _mixed;           // one row of the canvas, two rows mixed
};

}  // namespace engine
