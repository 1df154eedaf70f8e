#pragma once
// Pictures: a texture loaded once per resource path and shared; a sprite is a texture
// (or a part of it) with a pivot. Loading works without a window (headless too).
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.hpp"

namespace engine {

namespace detail {
struct TextureAccess;
}

/// Pixels of one picture, shared by the sprites cut from it. Main thread only.
class Texture {
public:
    /// Frees the pixels and the backend's copy.
    ~Texture();
    /// Width in pixels.
    int Width() const { return _width; }
    /// Height in pixels.
    int Height() const { return _height; }
    /// The resource path it was loaded from (or the name given to FromPixels).
    const std::string& Path() const { return _path; }
    /// Different for every texture of the process, even one made where a freed one was.
    uint64_t Serial() const { return _serial; }
    /// The backend's own copy (a GPU texture), created on first draw; backends only.
    void* backendHandle = nullptr;
    /// Frees backendHandle; set by the backend that made it.
    void (*backendRelease)(void*) = nullptr;

    /// Loads the picture at a resource path (cached). Empty and a log line when missing.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    /// A texture from RGBA pixels (screen captures, generated pictures).
    static std::shared_ptr<Texture> FromPixels(int width, int height, const unsigned char* rgba,
                                               std::string name = "");
    /// Lets go of the run's loaded pictures (they reload on the next Load).
    static void ClearCache();

private:
    friend struct detail::TextureAccess;
    int _width = 0, _height = 0;
    std::string _path;
    static inline uint64_t s_serials = 0;
    uint64_t _serial = ++s_serials;
    // The RGBA pixels as the backend reads them (engine-internal type). A loaded picture is
    // decoded on its first draw: a run without a window only ever needs its size.
    void* Surface() const;
    mutable void* _surface = nullptr;
    mutable std::string _pendingFile;
};

/// A picture to draw: a texture or a part of it, with a pivot.
struct Sprite {
    /// The texture drawn; never null in a sprite from Load or FromTexture.
    std::shared_ptr<Texture> texture;
    /// Part of the texture in pixels (x, y from the top-left), whole texture by default.
    Rect rect;
    /// Point of the picture placed at the object's pivot, 0..1 per axis.
    Vec2 pivot{0.5f, 0.5f};

    /// Width of the part in pixels.
    float Width() const { return rect.w; }
    /// Height of the part in pixels.
    float Height() const { return rect.h; }
    /// The whole picture at a resource path, or null when missing.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    /// The whole texture with this pivot, or null for a null texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> t,
                                               Vec2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
