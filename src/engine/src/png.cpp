/*
 * Writes RGBA pixels to a PNG on disk and reads a PNG back into tightly packed RGBA rows. A write
 * goes to a temporary file beside the target, is synced, and is then renamed over the target, so a
 * reader of that path finds the old picture or the new one, not half of one. Failures are logged:
 * the writer then returns false and the reader an image without pixels.
 */
#include "engine/png.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.hpp"

namespace engine {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A name beside the target that no other writer (thread or process) picks at the same time.
std::string TemporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path p(path);
    // The process id tells processes apart and the atomic counter tells calls within one process
    // apart: for a.png, process 12 and counter 0, the name is .a.png.tmp-12-0.
    std::string name = "." + p.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                       std::to_string(counter++);
    // Kept in the target's own directory because rename cannot move a file across file systems.
    return (p.parent_path() / name).string();
}

bool SyncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch) {
    // A pitch above width * 4 is accepted, for rows with padding at the end; a smaller one would
    // make rows overlap.
    if (width <= 0 || height <= 0 || !rgba || pitch < width * 4) {
        Log::Error("png: bad picture for " + Quoted(path) + " (" + std::to_string(width) + "x" +
                   std::to_string(height) + ", pitch " + std::to_string(pitch) +
                   (rgba ? ")" : ", no pixels)"));
        return false;
    }
    // SDL only reads the pixels; the surface borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("png: cannot wrap pixels for " + Quoted(path) + ": " + SDL_GetError());
        return false;
    }
    const std::string temporary = TemporaryPathFor(path);
    bool ok = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::string why = ok ? "" : SDL_GetError();
    // Synced before the rename, so the new name does not point at data that has not reached the
    // disk.
    if (ok && !SyncFile(temporary)) {
        ok = false;
        why = std::string("cannot sync: ") + std::strerror(errno);
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::string("cannot rename into place: ") + std::strerror(errno);
    }
    if (!ok) {
        // The target has not been touched on any of these failures; only the temporary file has to
        // go.
        std::remove(temporary.c_str());
        Log::Error("png: cannot write " + Quoted(path) + ": " + why);
    }
    return ok;
}

PngImage ReadPng(const std::string& path) {
    PngImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("png: cannot read " + Quoted(path) + ": " + IMG_GetError());
        return image;
    }
    // Whatever pixel format the file decodes to, the bytes are in R, G, B, A order from here on.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Error("png: cannot convert " + Quoted(path) + ": " + SDL_GetError());
        return image;
    }
    SDL_LockSurface(converted);
    image.width = converted->w;
    image.height = converted->h;
    const size_t row = size_t(converted->w) * 4;
    image.rgba.resize(row * size_t(converted->h));
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        // Copied row by row because the surface's pitch may be larger than the packed row.
        std::memcpy(image.rgba.data() + row * size_t(y), src + size_t(y) * size_t(converted->pitch),
                    row);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace engine
