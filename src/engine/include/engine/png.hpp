#pragma once
// PNG files of RGBA pixels (screenshots to share, pictures in tests). No window needed.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture: width × height pixels, 4 bytes each (R, G, B, A), rows top to bottom
/// with no padding. Empty (0 × 0) when reading failed.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// True when reading failed.
    bool Empty() const { return width <= 0 || height <= 0; }
};

/// Writes rgba (height rows of width RGBA pixels, pitch bytes from one row to the next) as a
/// PNG file. The picture is written to a temporary file in the same folder and renamed into
/// place, so the path holds either its old contents or the whole new picture.
/// False (logged, naming the path) on bad arguments or any write failure.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch);

/// Reads a picture file (PNG or anything SDL_image reads) as RGBA. Empty and logged on failure.
PngImage ReadPng(const std::string& path);

}  // namespace engine
