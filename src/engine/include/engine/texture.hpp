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

class Texture {
public:
    ~Texture();
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Path() const { return _path; }
    /// The backend's own copy (a GPU texture), created on first draw.
    void* backendHandle = nullptr;
    void (*backendRelease)(void*) = nullptr;

    /// Loads the picture at a resource path (cached). Empty and a log line when missing.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    /// A texture from RGBA pixels (screen captures, generated pictures).
    static std::shared_ptr<Texture> FromPixels(int width, int height, const unsigned char* rgba,
                                               std::string name = "");
    static void ClearCache();

private:
    friend struct detail::TextureAccess;
    int _width = 0, _height = 0;
    std::string _path;
    void* _surface = nullptr;  // the RGBA pixels as the backend reads them (engine-internal type)
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Part of the texture in pixels (x, y from the top-left), whole texture by default.
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};

    float Width() const { return rect.w; }
    float Height() const { return rect.h; }
    /// The whole picture at a resource path, or null when missing.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> t, Vec2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
