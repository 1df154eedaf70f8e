/*
 * Loads picture files into shared textures, cached by resource path, and wraps textures as
 * sprites. For a PNG, loading reads just the size from the header; the pixels are decoded when the
 * surface is first asked for. Other formats are decoded at once, as their size comes from the
 * decoded surface. Textures built from raw pixels bypass the cache.
 */
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine_state.hpp"
#include "texture_access.hpp"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    return detail::State().textures;
}

}  // namespace

// The backend's own copy is released through its callback, which runs only if both callback and
// handle are set; the surface here is freed separately.
Texture::~Texture() {
    if (backendRelease && backendHandle) backendRelease(backendHandle);
    if (_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(_surface));
}

namespace {

// The pixels of a picture file as RGBA, or null with a log line saying why.
SDL_Surface* Decode(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("picture unreadable: " + file + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        Log::Error("picture could not be converted to RGBA: " + file + " (" + SDL_GetError() + ")");
    return rgba;
}

// A PNG's size from its header, without decoding it; false for anything else.
bool PngSize(const std::string& file, int& width, int& height) {
    unsigned char head[24];
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG opens with an 8-byte signature, then a 4-byte chunk length and the name IHDR at 12;
    // width and height follow at 16 and 20, high byte first.
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
               (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // A side of zero or above 65536 counts as no size, so the caller falls back to decoding the
    // whole file.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

// The pending name is cleared even when decoding fails, so the file is tried and the error logged
// once; later calls return null.
void* Texture::Surface() const {
    if (!_surface && !_pendingFile.empty()) {
        _surface = Decode(_pendingFile);
        _pendingFile.clear();
    }
    return _surface;
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    std::string key(resourcePath);
    auto& cache = Cache();
    // Only successes are cached: a path that failed is resolved again, and logged again, on the
    // next call.
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto file = Resources::ResolvePicture(resourcePath);
    if (!file) {
        Log::Info("picture not found: \"" + key + "\"");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    if (PngSize(file->string(), texture->_width, texture->_height)) {
        texture->_pendingFile = file->string();
    } else {
        SDL_Surface* rgba = Decode(file->string());
        if (!rgba) return nullptr;
        texture->_surface = rgba;
        texture->_width = rgba->w;
        texture->_height = rgba->h;
    }
    // The key is copied here because the next line moves it into the cache.
    texture->_path = key;
    cache.emplace(std::move(key), texture);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const unsigned char* rgba,
                                             std::string name) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("Texture::FromPixels: bad size " + std::to_string(width) + "x" +
                   std::to_string(height) + (rgba ? "" : " or no pixels") + " for \"" + name +
                   "\"");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Texture::FromPixels: no surface for \"" + name + "\" (" + SDL_GetError() + ")");
        return nullptr;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    // Copied row by row because the surface may pad its rows: at width 3 the source advances 12
    // bytes a row, the surface by its pitch.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    rgba + static_cast<size_t>(y) * row, row);
    auto texture = std::make_shared<Texture>();
    texture->_surface = s;
    texture->_width = width;
    texture->_height = height;
    texture->_path = std::move(name);
    return texture;
}

// Drops just the cache's references: textures held elsewhere live on, and loading their path again
// makes a separate texture.
void Texture::ClearCache() { Cache().clear(); }

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    auto t = Texture::Load(resourcePath);
    if (!t) return nullptr;
    return FromTexture(std::move(t));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> t, Vec2 pivot) {
    if (!t) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->rect = Rect{0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    s->pivot = pivot;
    // Moved last, since the size above is still read through the pointer.
    s->texture = std::move(t);
    return s;
}

}  // namespace engine
