#include "sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "texture_access.hpp"

namespace engine {

namespace {
/// A text's own face if it names one, else the current one.
FontFace FaceOf(const TextStyle& style) {
    return style.face >= 0 && style.face <= 3 ? static_cast<FontFace>(style.face)
                                              : Renderer::CurrentFace();
}
}  // namespace
namespace {

struct FontSource {
    const char* regular;
    const char* bold;  // null: synthesise bold
    bool regionalFaces;
};

// Noto CJK first: one design per region, selected by the collection index. WenQuanYi
// covers all five languages with one Chinese-style design, so it is only the fallback.
constexpr FontSource kFontFiles[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", true},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", nullptr, false},
};

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// SDL's software blend keeps alpha with 8-bit shifts, so a picture blended over full cover
// leaves 253 or 254 instead of 255; such pixels in a layer count as covered.
constexpr uint32_t kBlendedCover = 253;

bool FileExists(const char* path) {
    std::error_code ec;
    return path && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

struct SdlRenderer::PictureHandle {
    SDL_Texture* texture;
    SdlRenderer* owner;
    Texture* picture;
    bool opaque;         // every pixel has full alpha: drawn untinted, it can be copied unblended
    CoverPieces pieces;  // how it is drawn unscaled (see SplitByCover)
    // Copies already scaled to the sizes it is drawn at, most recent first.
    struct Scaled {
        SDL_Rect source;
        int width, height;
        SDL_Texture* texture;
        CoverPieces pieces;
    };
    std::vector<Scaled> scaled;
    Scaled wanted{};           // the last size asked for that has no copy yet
    uint64_t wantedFrame = 0;  // the frame it was first asked for in
    void DropScaled() {
        for (Scaled& s : scaled) SDL_DestroyTexture(s.texture);
        scaled.clear();
    }
};

namespace {
bool FullyOpaque(SDL_Surface* argb) {
    if (SDL_LockSurface(argb) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    return opaque;
}

}  // namespace

namespace {
// Costs in pixels blended: SDL's software copy runs about six times faster than its blend,
// and every separate draw costs about as much as blending a hundred pixels.
constexpr double kCopyCost = 1.0 / 6, kPieceCost = 100;

enum Cover : uint8_t { kClear, kFull, kSoft };

struct CoverRun {
    int x, w;
    Cover cover;
};

// A band of rows, `cover` per column, as runs; runs too small to pay for a draw of their
// own are blended with the rest.
void BandRuns(const std::vector<uint8_t>& cover, int rows, std::vector<CoverRun>& runs) {
    runs.clear();
    const int w = static_cast<int>(cover.size());
    for (int x = 0; x < w;) {
        int end = x;
        while (end < w && cover[end] == cover[x]) ++end;
        auto c = static_cast<Cover>(cover[x]);
        const double area = static_cast<double>(end - x) * rows;
        const bool inside = x > 0 && end < w;
        if (c == kClear && inside && area < kPieceCost) c = kSoft;
        if (c == kFull && area * (1 - kCopyCost) < 2 * kPieceCost) c = kSoft;
        if (!runs.empty() && runs.back().cover == c)
            runs.back().w += end - x;
        else
            runs.push_back({x, end - x, c});
        x = end;
    }
}

double BandCost(const std::vector<CoverRun>& runs, int rows) {
    double cost = 0;
    for (const CoverRun& r : runs) {
        if (r.cover == kSoft) cost += static_cast<double>(r.w) * rows + kPieceCost;
        if (r.cover == kFull) cost += static_cast<double>(r.w) * rows * kCopyCost + kPieceCost;
    }
    return cost;
}
}  // namespace

CoverPieces SplitByCover(const uint32_t* argb, int pitch, int w, int h) {
    CoverPieces out;
    if (w <= 0 || h <= 0) return out;
    struct Band {
        int top, rows;
        std::vector<uint8_t> cover;  // per column; a column keeps its cover only if all rows agree
        double cost;
    };
    std::vector<CoverRun> runs;
    auto cost = [&](const std::vector<uint8_t>& cover, int rows) {
        BandRuns(cover, rows, runs);
        return BandCost(runs, rows);
    };
    auto join = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        std::vector<uint8_t> both(a.size());
        for (size_t x = 0; x < a.size(); ++x) both[x] = a[x] == b[x] ? a[x] : uint8_t{kSoft};
        return both;
    };
    // Rows alike in every column start as one band each ...
    std::vector<Band> bands;
    std::vector<uint8_t> line(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const uint32_t* px = argb + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const uint32_t a = px[x] >> 24;
            line[x] = a == 0 ? kClear : a == 255 ? kFull : kSoft;
        }
        if (!bands.empty() && bands.back().cover == line)
            ++bands.back().rows;
        else
            bands.push_back({y, 1, line, 0});
    }
    for (Band& b : bands) b.cost = cost(b.cover, b.rows);
    // ... then the neighbours that gain most by it are joined, while joining gains.
    std::vector<double> gain(bands.size(), 0);  // of joining band i with band i + 1
    auto gainAt = [&](size_t i) {
        return bands[i].cost + bands[i + 1].cost -
               cost(join(bands[i].cover, bands[i + 1].cover), bands[i].rows + bands[i + 1].rows);
    };
    for (size_t i = 0; i + 1 < bands.size(); ++i) gain[i] = gainAt(i);
    while (bands.size() > 1) {
        const auto best = std::max_element(gain.begin(), gain.end() - 1) - gain.begin();
        const auto i = static_cast<size_t>(best);
        if (gain[i] <= 0) break;
        bands[i].cover = join(bands[i].cover, bands[i + 1].cover);
        bands[i].rows += bands[i + 1].rows;
        bands[i].cost = cost(bands[i].cover, bands[i].rows);
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        gain.erase(gain.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (i > 0) gain[i - 1] = gainAt(i - 1);
        if (i + 1 < bands.size()) gain[i] = gainAt(i);
    }
    double total = 0;
    for (const Band& b : bands) {
        BandRuns(b.cover, b.rows, runs);
        total += BandCost(runs, b.rows);
        for (const CoverRun& r : runs) {
            if (r.cover == kSoft) out.blended.push_back({r.x, b.top, r.w, b.rows});
            if (r.cover == kFull) out.copied.push_back({r.x, b.top, r.w, b.rows});
        }
    }
    if (total >= static_cast<double>(w) * h + kPieceCost) return {};
    return out;
}

struct SdlRenderer::Layer : LayerPicture {
    SdlRenderer* owner = nullptr;
    SDL_Texture* target = nullptr;  // composed here
    SDL_Texture* shown = nullptr;   // drawn from: the target itself when opaque
    int width = 0, height = 0;
    bool opaque = false;
    CoverPieces pieces;  // how it is drawn unscaled (see SplitByCover)
    ~Layer() override {
        if (owner) owner->ForgetLayer(this);
        Drop();
    }
    void Drop() {
        if (shown && shown != target) SDL_DestroyTexture(shown);
        if (target) SDL_DestroyTexture(target);
        shown = target = nullptr;
        pieces = {};
        owner = nullptr;
        width = height = 0;
    }
};

SdlRenderer::~SdlRenderer() { Close(); }

bool SdlRenderer::Open(SDL_Renderer* sdl, int canvasWidth, int canvasHeight) {
    Close();
    _sdl = sdl;
    _halfWidth = canvasWidth * 0.5f;
    _halfHeight = canvasHeight * 0.5f;
    _clips.reserve(16);
    _targets = SDL_RenderTargetSupported(sdl) == SDL_TRUE;
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (TTF_Init() != 0) {  // counted: every Open has its own TTF_Quit
        Log::Error(std::string("text drawing unavailable, SDL_ttf did not start: ") +
                   TTF_GetError());
        return false;
    }
    _ttfStarted = true;
    return true;
}

void SdlRenderer::Close() {
    for (PictureHandle* h : _pictures) {
        h->DropScaled();
        SDL_DestroyTexture(h->texture);
        h->picture->backendHandle = nullptr;
        h->picture->backendRelease = nullptr;
        delete h;
    }
    _pictures.clear();
    for (auto& [key, entry] : _texts) SDL_DestroyTexture(entry.texture);
    _texts.clear();
    _textOrder.clear();
    _textBytes = 0;
    _measures.clear();
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    _fontSizes.clear();
    if (_ttfStarted) {
        TTF_Quit();
        _ttfStarted = false;
    }
    _clips.clear();
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch = nullptr;
    _scratchWidth = _scratchHeight = 0;
    // Layers outlive the renderer in their components; they are composed again if reopened.
    for (Layer* l : _layers) l->Drop();
    _layers.clear();
    _layerStack.clear();
    _targets = false;
    _software = false;
    _sdl = nullptr;
}

void SdlRenderer::BeginFrame(const PixelRect* region, bool newFrame) {
    if (newFrame) ++_frame;
    _clips.clear();
    _hasRegion = region != nullptr;
    if (region) _region = {region->x, region->y, region->w, region->h};
    if (_sdl) {
        ApplyClip();
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    }
}

PixelRect SdlRenderer::OpaquePart(const Texture& texture) const {
    if (texture.backendRelease != &SdlRenderer::ReleasePicture || !texture.backendHandle) return {};
    const auto* h = static_cast<const PictureHandle*>(texture.backendHandle);
    if (h->owner != this) return {};
    if (h->opaque) return {0, 0, texture.Width(), texture.Height()};
    // The largest part copied whole is fully covered.
    PixelRect best;
    for (const PixelRect& p : h->pieces.copied)
        if (p.Area() > best.Area()) best = p;
    return best;
}

// [SECTION] Pictures

void SdlRenderer::ReleasePicture(void* handle) {
    auto* h = static_cast<PictureHandle*>(handle);
    auto& list = h->owner->_pictures;
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
    h->DropScaled();
    SDL_DestroyTexture(h->texture);
    delete h;
}

SDL_Texture* SdlRenderer::PictureTexture(Texture& texture) {
    if (texture.backendHandle) {
        // Another backend's copy (not ours to use or to replace).
        if (texture.backendRelease != &SdlRenderer::ReleasePicture) return nullptr;
        auto* h = static_cast<PictureHandle*>(texture.backendHandle);
        return h->owner == this ? h->texture : nullptr;
    }
    if (!detail::TextureAccess::Surface(texture)) return nullptr;
    // In the canvas's own format blending takes SDL's fast path.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(detail::TextureAccess::Surface(texture),
                                                   SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = native ? SDL_CreateTextureFromSurface(_sdl, native) : nullptr;
    const bool opaque = t && FullyOpaque(native);
    CoverPieces pieces;
    if (t && !opaque && _software && SDL_LockSurface(native) == 0) {
        pieces = SplitByCover(static_cast<const uint32_t*>(native->pixels), native->pitch / 4,
                              native->w, native->h);
        SDL_UnlockSurface(native);
    }
    SDL_FreeSurface(native);
    if (!t) {
        Log::Error("picture could not become a texture: \"" + texture.Path() + "\" (" +
                   SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto* h = new PictureHandle{t, this, &texture, opaque, std::move(pieces), {}, {}};
    _pictures.push_back(h);
    texture.backendHandle = h;
    texture.backendRelease = &SdlRenderer::ReleasePicture;
    return t;
}

void SdlRenderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const Affine2& world,
                              Rect r, Color tint, bool opaque, PictureHandle* picture) {
    // Split the transform into scale, rotation and a mirror; SDL draws exactly that.
    const float sx = std::hypot(world.a, world.b);
    if (sx <= 0.0f) return;
    float sy = (world.a * world.d - world.b * world.c) / sx;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (sy < 0) {
        sy = -sy;
        flip = SDL_FLIP_VERTICAL;
    }
    if (sy <= 0.0f) return;
    const Vec2 centre = ToSdl(world.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
    const float w = std::fabs(r.w) * sx, h = std::fabs(r.h) * sy;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Counter-clockwise on the canvas (y up) is clockwise-negative in SDL's y-down space.
    const double angle = -std::atan2(world.b, world.a) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    // The software renderer's smooth rotation costs about five times the sharp one (a
    // 128-pixel sprite: ~0.35 ms against ~0.08 ms), so only straight draws are filtered.
    // The mode is read when the batch runs: a texture drawn both ways in one frame gets
    // one of the two, which only changes how smooth it looks.
    const bool straight = flip == SDL_FLIP_NONE && std::fmod(angle, 360.0) == 0.0;
    if (straight && OutsideClip(dst)) return;  // a part of a frame drawn in parts, elsewhere
    if (picture && straight && DrawScaled(*picture, source, dst, tint)) return;
    SDL_SetTextureScaleMode(texture, straight ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // An opaque picture drawn straight and untinted is a plain copy: no per-pixel blend,
    // most of what a full-screen picture costs. (The mode is taken when the draw is queued.)
    const bool copy = opaque && straight && ToByte(tint.a) == 255;
    if (straight && DrawScaledWhole(texture, source, dst, copy)) return;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(_sdl, texture, source, &dst, angle, nullptr, flip);
}

bool SdlRenderer::DrawScaledWhole(SDL_Texture* texture, const SDL_Rect* source,
                                  const SDL_FRect& dst, bool copy) {
    const Clip* clip = _software && _targets ? CurrentClip() : nullptr;
    if (!clip) return false;
    // The rectangle the software renderer fills, whole pixels as it takes them.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect from = source ? *source : SDL_Rect{0, 0, tw, th};
    if (to.w <= 0 || to.h <= 0 || (to.w == from.w && to.h == from.h)) return false;
    const bool inside = to.x >= clip->x && to.y >= clip->y && to.x + to.w <= clip->x + clip->w &&
                        to.y + to.h <= clip->y + clip->h;
    const bool apart = to.x >= clip->x + clip->w || to.y >= clip->y + clip->h ||
                       to.x + to.w <= clip->x || to.y + to.h <= clip->y;
    if (inside) return false;
    if (apart) return true;  // nothing of it shows
    if (to.w > _scratchWidth || to.h > _scratchHeight) {
        if (_scratch) SDL_DestroyTexture(_scratch);
        _scratchWidth = std::max(to.w, _scratchWidth);
        _scratchHeight = std::max(to.h, _scratchHeight);
        _scratch = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     _scratchWidth, _scratchHeight);
        if (!_scratch) {
            _scratchWidth = _scratchHeight = 0;
            return false;
        }
    }
    // Scaled plain into the scratch, as SDL scales into its own in-between picture.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* target = SDL_GetRenderTarget(_sdl);
    SDL_SetRenderTarget(_sdl, _scratch);
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, to.w, to.h};
    SDL_RenderCopy(_sdl, texture, &from, &whole);
    SDL_SetRenderTarget(_sdl, target);
    ApplyClip();
    SDL_SetTextureColorMod(_scratch, r, g, b);
    SDL_SetTextureAlphaMod(_scratch, a);
    SDL_SetTextureBlendMode(_scratch, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_sdl, _scratch, &whole, &to);
    return true;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Affine2& world, Rect localRect,
                             Color tint) {
    if (!_sdl || !sprite.texture || tint.a <= 0.0f) return;
    SDL_Texture* t = PictureTexture(*sprite.texture);
    if (!t) return;
    auto* handle = static_cast<PictureHandle*>(sprite.texture->backendHandle);
    const SDL_Rect source{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
                          static_cast<int>(sprite.rect.w), static_cast<int>(sprite.rect.h)};
    const bool whole = source.w <= 0 || source.h <= 0 ||
                       (source.x == 0 && source.y == 0 && source.w == sprite.texture->Width() &&
                        source.h == sprite.texture->Height());
    if (whole && ToByte(tint.r) == 255 && ToByte(tint.g) == 255 && ToByte(tint.b) == 255 &&
        ToByte(tint.a) == 255 &&
        DrawInPieces(t, handle->pieces, sprite.texture->Width(), sprite.texture->Height(), world,
                     localRect))
        return;
    DrawTexture(t, source.w <= 0 || source.h <= 0 ? nullptr : &source, world, localRect, tint,
                handle->opaque, handle);
}

void SdlRenderer::FillRect(const Affine2& world, Rect r, Color color) {
    if (!_sdl || color.a <= 0.0f) return;
    const Vec2 corners[4] = {ToSdl(world.Apply({r.x, r.y})), ToSdl(world.Apply({r.x + r.w, r.y})),
                             ToSdl(world.Apply({r.x + r.w, r.y + r.h})),
                             ToSdl(world.Apply({r.x, r.y + r.h}))};
    const Uint8 cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b),
                ca = ToByte(color.a);
    if (world.b == 0.0f && world.c == 0.0f) {
        // Axis-aligned: a plain fill is much cheaper than triangles in the software renderer.
        const float x0 = std::min(corners[0].x, corners[2].x),
                    x1 = std::max(corners[0].x, corners[2].x);
        const float y0 = std::min(corners[0].y, corners[2].y),
                    y1 = std::max(corners[0].y, corners[2].y);
        const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawColor(_sdl, cr, cg, cb, ca);
        SDL_RenderFillRectF(_sdl, &rect);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, {cr, cg, cb, ca}, {0, 0}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_sdl, nullptr, v, 4, kIndices, 6);
}

// [SECTION] Clipping

void SdlRenderer::PushClip(const Affine2& world, Rect r) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        const Vec2 s = ToSdl(world.Apply(p));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    Clip c{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    int right = static_cast<int>(std::ceil(x1)), bottom = static_cast<int>(std::ceil(y1));
    const bool inRegion = _hasRegion && _layerStack.empty();
    if (!_clips.empty() || inRegion) {
        const Clip& p = _clips.empty() ? _region : _clips.back();
        c.x = std::max(c.x, p.x);
        c.y = std::max(c.y, p.y);
        right = std::min(right, p.x + p.w);
        bottom = std::min(bottom, p.y + p.h);
    }
    c.w = std::max(0, right - c.x);
    c.h = std::max(0, bottom - c.y);
    _clips.push_back(c);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (_clips.empty()) {
        Log::Error("SdlRenderer::PopClip without a matching PushClip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

bool SdlRenderer::OutsideClip(const SDL_FRect& dst) const {
    const Clip* c = CurrentClip();
    if (!c) return false;
    // The pixels the software renderer would fill, whole as it takes them; a GPU fills as
    // much or less.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int r = x + static_cast<int>(dst.w) + 1, b = y + static_cast<int>(dst.h) + 1;
    return r <= c->x || b <= c->y || x >= c->x + c->w || y >= c->y + c->h;
}

const SdlRenderer::Clip* SdlRenderer::CurrentClip() const {
    if (!_clips.empty()) return &_clips.back();
    if (_hasRegion && _layerStack.empty()) return &_region;
    return nullptr;
}

void SdlRenderer::ApplyClip() {
    if (!_sdl) return;
    const bool inRegion = _hasRegion && _layerStack.empty();
    if (_clips.empty() && !inRegion) {
        SDL_RenderSetClipRect(_sdl, nullptr);
        return;
    }
    const Clip& c = _clips.empty() ? _region : _clips.back();
    if (c.w <= 0 || c.h <= 0) {
        // SDL turns clipping off for an empty rectangle; a one-pixel clip outside the
        // canvas draws nothing, which is what an empty intersection means.
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_sdl, &none);
        return;
    }
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_sdl, &rect);
}

// [SECTION] Layers

void SdlRenderer::ForgetLayer(Layer* layer) {
    _layers.erase(std::remove(_layers.begin(), _layers.end(), layer), _layers.end());
}

bool SdlRenderer::BeginLayer(std::unique_ptr<LayerPicture>& picture, Rect r, bool opaque) {
    if (!KeepsLayers()) return false;
    const int w = std::max(1, static_cast<int>(std::ceil(r.w)));
    const int h = std::max(1, static_cast<int>(std::ceil(r.h)));
    auto* layer = dynamic_cast<Layer*>(picture.get());
    if (!layer || layer->owner != this) {
        auto made = std::make_unique<Layer>();
        layer = made.get();
        picture = std::move(made);
    }
    if (layer->owner != this || layer->width != w || layer->height != h ||
        layer->opaque != opaque) {
        if (layer->owner == this) ForgetLayer(layer);
        layer->Drop();
        layer->target =
            SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer->target) return false;
        if (!opaque) {
            layer->shown =
                SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!layer->shown) {
                layer->Drop();
                return false;
            }
        } else {
            layer->shown = layer->target;
        }
        layer->width = w;
        layer->height = h;
        layer->opaque = opaque;
        layer->owner = this;
        _layers.push_back(layer);
    }
    _layerStack.push_back({layer, SDL_GetRenderTarget(_sdl), _halfWidth, _halfHeight, _clips});
    _clips.clear();
    SDL_SetRenderTarget(_sdl, layer->target);
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, opaque ? 255 : 0);
    SDL_RenderClear(_sdl);
    // Canvas coordinates of the layer's space, with the rectangle's top-left at pixel 0, 0.
    _halfWidth = -r.x;
    _halfHeight = r.y + r.h;
    return true;
}

void SdlRenderer::EndLayer() {
    if (_layerStack.empty()) {
        Log::Error("SdlRenderer::EndLayer without a matching BeginLayer");
        return;
    }
    LayerFrame f = std::move(_layerStack.back());
    _layerStack.pop_back();
    Layer& l = *f.layer;
    if (!l.opaque) {
        // Blending onto a clear picture leaves colours multiplied by their cover; drawn
        // with the usual blend they must be whole again, or every soft edge darkens.
        _layerPixels.resize(static_cast<size_t>(l.width) * l.height);
        if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, _layerPixels.data(),
                                 l.width * 4) == 0) {
            for (uint32_t& p : _layerPixels) {
                const uint32_t a = p >> 24;
                if (a >= kBlendedCover) {
                    // Drawn over full cover: whole already, only the alpha lost to rounding.
                    p |= 0xff000000u;
                    continue;
                }
                if (a == 0) {
                    p = 0;
                    continue;
                }
                auto whole = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
                p = (a << 24) | (whole((p >> 16) & 0xff) << 16) | (whole((p >> 8) & 0xff) << 8) |
                    whole(p & 0xff);
            }
            SDL_UpdateTexture(l.shown, nullptr, _layerPixels.data(), l.width * 4);
            l.pieces = _software ? SplitByCover(_layerPixels.data(), l.width, l.width, l.height)
                                 : CoverPieces{};
        } else {
            l.pieces = {};
        }
    }
    SDL_SetRenderTarget(_sdl, f.target);
    _halfWidth = f.halfWidth;
    _halfHeight = f.halfHeight;
    _clips = std::move(f.clips);
    ApplyClip();
}

bool SdlRenderer::DrawInPieces(SDL_Texture* texture, const CoverPieces& pieces, int width,
                               int height, const Affine2& world, Rect r) {
    if (!_software || (pieces.copied.empty() && pieces.blended.empty()) || world.a != 1.0f ||
        world.d != 1.0f || world.b != 0.0f || world.c != 0.0f || r.w != static_cast<float>(width) ||
        r.h != static_cast<float>(height))
        return false;
    // Only moved: full cover is copied, soft parts blended and clear ones skipped, in pieces
    // on one whole-pixel grid so that they meet without a seam.
    const Vec2 at = ToSdl(world.Apply({r.x, r.y + r.h}));
    // Whole pixels as SDL itself places a picture: towards zero, so left of or above the
    // canvas a picture lands where it would have landed whole.
    DrawPiecesAt(texture, pieces, std::trunc(at.x), std::trunc(at.y));
    return true;
}

void SdlRenderer::DrawPiecesAt(SDL_Texture* texture, const CoverPieces& pieces, float x0,
                               float y0) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    auto draw = [&](const std::vector<PixelRect>& list) {
        for (const PixelRect& p : list) {
            const SDL_Rect src{p.x, p.y, p.w, p.h};
            const SDL_FRect dst{x0 + p.x, y0 + p.y, static_cast<float>(p.w),
                                static_cast<float>(p.h)};
            if (OutsideClip(dst)) continue;
            SDL_RenderCopyF(_sdl, texture, &src, &dst);
        }
    };
    // All of one mode, then the other: each change of mode costs SDL a new blitter.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    draw(pieces.blended);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    draw(pieces.copied);
}

bool SdlRenderer::DrawScaled(PictureHandle& picture, const SDL_Rect* source, const SDL_FRect& dst,
                             Color tint) {
    if (!_software) return false;
    // SDL places and sizes a copy by whole pixels, towards zero.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    const SDL_Rect from =
        source ? *source : SDL_Rect{0, 0, picture.picture->Width(), picture.picture->Height()};
    if (w <= 0 || h <= 0 || (w == from.w && h == from.h)) return false;
    auto same = [&](const PictureHandle::Scaled& s) {
        return s.width == w && s.height == h && s.source.x == from.x && s.source.y == from.y &&
               s.source.w == from.w && s.source.h == from.h;
    };
    auto it = std::find_if(picture.scaled.begin(), picture.scaled.end(), same);
    if (it == picture.scaled.end()) {
        // Made for a size asked for twice running: a picture growing or shrinking every
        // frame would pay for a new copy each time.
        // Asked for in an earlier frame and nothing else since: a picture several objects
        // draw at their own sizes (steam puffs), or one drawn again in each part of a frame
        // drawn in parts, is not asked for "twice running".
        if (!same(picture.wanted)) {
            picture.wanted = {from, w, h, nullptr, {}};
            picture.wantedFrame = _frame;
            return false;
        }
        if (picture.wantedFrame == _frame) return false;
        if (!ScaleOnce(picture, from, w, h)) return false;
        it = picture.scaled.begin();
    } else if (it != picture.scaled.begin()) {
        std::rotate(picture.scaled.begin(), it, it + 1);
        it = picture.scaled.begin();
    }
    SDL_Texture* t = it->texture;
    const Uint8 r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    if ((r & g & b & a) == 255 && (!it->pieces.blended.empty() || !it->pieces.copied.empty())) {
        DrawPiecesAt(t, it->pieces, std::trunc(dst.x), std::trunc(dst.y));
        return true;
    }
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    const bool copy = picture.opaque && a == 255;
    SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(_sdl, t, nullptr, &at);
    return true;
}

bool SdlRenderer::ScaleOnce(PictureHandle& picture, const SDL_Rect& from, int w, int h) {
    PictureHandle::Scaled made{from, w, h, nullptr, {}};
    SDL_Surface* own = detail::TextureAccess::Surface(*picture.picture);
    // The same filter SDL runs on every scaled copy, run once.
    SDL_Surface* native =
        own ? SDL_ConvertSurfaceFormat(own, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* sized =
        native ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (sized && SDL_SoftStretchLinear(native, &from, sized, nullptr) == 0) {
        made.texture = SDL_CreateTextureFromSurface(_sdl, sized);
        if (made.texture && !picture.opaque && SDL_LockSurface(sized) == 0) {
            made.pieces =
                SplitByCover(static_cast<const uint32_t*>(sized->pixels), sized->pitch / 4, w, h);
            SDL_UnlockSurface(sized);
        }
    }
    SDL_FreeSurface(sized);
    SDL_FreeSurface(native);
    if (!made.texture) return false;
    if (picture.scaled.size() >= kScaledPerPicture) {
        SDL_DestroyTexture(picture.scaled.back().texture);
        picture.scaled.pop_back();
    }
    picture.scaled.insert(picture.scaled.begin(), std::move(made));
    return true;
}

bool SdlRenderer::DrawLayer(const LayerPicture& picture, const Affine2& world, Rect r,
                            float alpha) {
    const auto* layer = dynamic_cast<const Layer*>(&picture);
    if (!_sdl || !layer || layer->owner != this || !layer->shown) return false;
    if (alpha <= 0.0f) return true;
    const float w = static_cast<float>(layer->width), h = static_cast<float>(layer->height);
    const Rect covered{r.x, r.y + r.h - h, w, h};
    if (ToByte(alpha) == 255 &&
        DrawInPieces(layer->shown, layer->pieces, layer->width, layer->height, world, covered))
        return true;
    DrawTexture(layer->shown, nullptr, world, covered, Color{1, 1, 1, alpha}, layer->opaque);
    return true;
}

// [SECTION] Text

TTF_Font* SdlRenderer::Font(FontFace face, bool bold, int pixelSize) {
    if (!_ttfStarted) return nullptr;
    pixelSize = std::max(1, pixelSize);
    const int key = static_cast<int>(face) * 2 + (bold ? 1 : 0);
    TTF_Font* font = nullptr;
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        font = it->second;
    } else {
        for (const FontSource& f : kFontFiles) {
            if (!FileExists(f.regular)) continue;
            const bool realBold = bold && FileExists(f.bold);
            const char* path = realBold ? f.bold : f.regular;
            font =
                TTF_OpenFontIndex(path, pixelSize, f.regionalFaces ? static_cast<long>(face) : 0);
            if (!font) {
                Log::Error(std::string("font unreadable: ") + path + " (" + TTF_GetError() + ")");
                continue;
            }
            if (bold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            _fontFile = path;
            _fontHasFaces = f.regionalFaces;
            break;
        }
        if (!font) {
            if (!_fontMissingLogged)
                Log::Error("no font for text: install fonts-noto-cjk (or fonts-wqy-microhei)");
            _fontMissingLogged = true;
            return nullptr;
        }
        _fonts.emplace(key, font);
        _fontSizes[font] = pixelSize;
    }
    int& size = _fontSizes[font];
    if (size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) size = pixelSize;
    return font;
}

float SdlRenderer::LineStep(TTF_Font* font, float lineSpacing) const {
    return std::round(TTF_FontLineSkip(font) * (lineSpacing > 0 ? lineSpacing : 1.0f));
}

void SdlRenderer::Layout(TTF_Font* font, const std::string& utf8, float maxWidth) {
    TextLayout::BreakLines(
        utf8, maxWidth,
        [&](std::string_view piece) {
            if (piece.empty()) return 0.0f;
            _lineText.assign(piece);
            int w = 0, h = 0;
            TTF_SizeUTF8(font, _lineText.c_str(), &w, &h);
            return static_cast<float>(w);
        },
        _lines);
}

void SdlRenderer::TextKey(const std::string& utf8, const TextStyle& style, int pixelSize,
                          int wrapWidth, bool withColour) {
    char tail[80];
    const unsigned colour = withColour ? (unsigned(ToByte(style.color.r)) << 16) |
                                             (unsigned(ToByte(style.color.g)) << 8) |
                                             unsigned(ToByte(style.color.b))
                                       : 0u;
    std::snprintf(tail, sizeof tail, "\x1f%d|%d|%d|%d|%d|%d|%06x", static_cast<int>(FaceOf(style)),
                  style.bold ? 1 : 0, pixelSize, wrapWidth, static_cast<int>(style.hAlign),
                  static_cast<int>(std::lround(style.lineSpacing * 100)), colour);
    _key.assign(utf8);
    _key.append(tail);
}

SdlRenderer::TextEntry* SdlRenderer::RenderText(TTF_Font* font, const std::string& text,
                                                const TextStyle& style) {
    int width = 0;
    std::vector<SDL_Surface*> rendered(_lines.size(), nullptr);
    // The glyphs in their own colour: a tinted copy takes the software renderer's slow path
    // on every frame, and the colour is part of the cache key anyway.
    const SDL_Color colour{ToByte(style.color.r), ToByte(style.color.g), ToByte(style.color.b),
                           255};
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i].end <= _lines[i].begin) continue;
        _lineText.assign(text, _lines[i].begin, _lines[i].end - _lines[i].begin);
        rendered[i] = TTF_RenderUTF8_Blended(font, _lineText.c_str(), colour);
        if (rendered[i]) width = std::max(width, rendered[i]->w);
    }
    const int step = static_cast<int>(LineStep(font, style.lineSpacing));
    const int height = static_cast<int>(_lines.size() - 1) * step + TTF_FontHeight(font);
    TextEntry* result = nullptr;
    if (width > 0 && height > 0) {
        SDL_Surface* block =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (block) {
            SDL_FillRect(block, nullptr, 0);
            for (size_t i = 0; i < rendered.size(); ++i) {
                SDL_Surface* line = rendered[i];
                if (!line) continue;
                const int x = style.hAlign == HAlign::Left     ? 0
                              : style.hAlign == HAlign::Center ? (width - line->w) / 2
                                                               : width - line->w;
                SDL_Rect at{x, static_cast<int>(i) * step, line->w, line->h};
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(line, nullptr, block, &at);
            }
            SDL_Texture* t = SDL_CreateTextureFromSurface(_sdl, block);
            SDL_FreeSurface(block);
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                _textOrder.push_front(_key);
                TextEntry& e = _texts[_key];
                e = TextEntry{t, width, height, _textOrder.begin()};
                _textBytes += static_cast<size_t>(width) * height * 4;
                result = &e;
            }
        }
    }
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    EvictTexts();
    return result;
}

void SdlRenderer::EvictTexts() {
    // The newest entry is never evicted: it is about to be drawn.
    while (_textOrder.size() > 1 &&
           (_textOrder.size() > kMaxTextTextures || _textBytes > kMaxTextBytes)) {
        auto it = _texts.find(_textOrder.back());
        if (it != _texts.end()) {
            _textBytes -= static_cast<size_t>(it->second.width) * it->second.height * 4;
            SDL_DestroyTexture(it->second.texture);
            _texts.erase(it);
        }
        _textOrder.pop_back();
    }
}

void SdlRenderer::DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                           Rect r, float alpha) {
    const float a = style.color.a * alpha;
    if (!_sdl || utf8.empty() || a <= 0.0f) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    const int wrapWidth = style.wrap ? static_cast<int>(std::lround(r.w)) : 0;
    TextKey(utf8, style, pixelSize, wrapWidth, true);
    TextEntry* entry = nullptr;
    if (auto it = _texts.find(_key); it != _texts.end()) {
        entry = &it->second;
        _textOrder.splice(_textOrder.begin(), _textOrder, entry->order);
    } else {
        TTF_Font* font = Font(FaceOf(style), style.bold, pixelSize);
        if (!font) return;
        Layout(font, utf8, static_cast<float>(wrapWidth));
        entry = RenderText(font, utf8, style);
        if (!entry) return;
    }
    const float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
    const float x = style.hAlign == HAlign::Left     ? r.x
                    : style.hAlign == HAlign::Center ? r.x + (r.w - w) * 0.5f
                                                     : r.x + r.w - w;
    const float y = style.vAlign == VAlign::Top      ? r.y + r.h - h
                    : style.vAlign == VAlign::Middle ? r.y + (r.h - h) * 0.5f
                                                     : r.y;
    DrawTexture(entry->texture, nullptr, world, Rect{x, y, w, h}, Color{1, 1, 1, a});
}

Vec2 SdlRenderer::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    const int wrapWidth = maxWidth > 0 ? static_cast<int>(std::lround(maxWidth)) : 0;
    TextKey(utf8, style, pixelSize, wrapWidth, false);
    if (auto it = _measures.find(_key); it != _measures.end()) return it->second;
    TTF_Font* font = Font(FaceOf(style), style.bold, pixelSize);
    if (!font) return {0, 0};
    Layout(font, utf8, static_cast<float>(wrapWidth));
    float width = 0;
    for (const TextLine& l : _lines) width = std::max(width, l.width);
    const float height = utf8.empty() ? 0.0f
                                      : (_lines.size() - 1) * LineStep(font, style.lineSpacing) +
                                            TTF_FontHeight(font);
    if (_measures.size() >= 1024)
        _measures.clear();  // layouts ask for a few strings again and again
    const Vec2 size{width, height};
    _measures.emplace(_key, size);
    return size;
}

}  // namespace engine
