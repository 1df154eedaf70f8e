#pragma once
// The pixels behind a Texture, for the backends (and the engine's own tests).
#include <SDL.h>

#include "engine/texture.hpp"

namespace engine::detail {

struct TextureAccess {
    /// RGBA pixels (32 bits per pixel, rows of Width() pixels), or null; owned by the texture.
    static SDL_Surface* Surface(const Texture& t) { return static_cast<SDL_Surface*>(t.Surface()); }
    static void SetSurface(Texture& t, SDL_Surface* s) { t._surface = s; }
};

}  // namespace engine::detail
