#pragma once
// Drawing through an SDL_Renderer onto the design canvas (one canvas unit = one pixel of
// the canvas target). Pictures become SDL textures on first draw; texts are laid out,
// rendered with SDL_ttf and kept as textures in a bounded cache.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/renderer.hpp"
#include "sdl/text_layout.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

/// How a picture drawn unscaled can spare blending: rectangles of full cover, copied, and
/// soft ones, blended; fully clear parts are in neither. Both are empty when blending the
/// whole picture at once would cost no more.
struct CoverPieces {
    std::vector<PixelRect> copied, blended;
};
/// The pieces of an ARGB picture (`pitch` in pixels).
CoverPieces SplitByCover(const uint32_t* argb, int pitch, int width, int height);

class SdlRenderer : public Renderer {
public:
    SdlRenderer() = default;
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Starts drawing with `sdl` (not owned) onto a canvas of the given size. Initialises
    /// SDL_ttf. False (logged) when SDL_ttf cannot start; drawing then does nothing.
    bool Open(SDL_Renderer* sdl, int canvasWidth, int canvasHeight);
    /// Destroys every SDL texture made for pictures and texts and closes the fonts. Must run
    /// before the SDL renderer is destroyed; pictures still alive get a new copy if reopened.
    void Close();
    /// Resets the clip stack; the backend calls it at the start of every frame. With a
    /// region, drawing onto the canvas reaches only that region (layers are not limited).
    /// A region after the first of a frame is not a new frame.
    void BeginFrame(const PixelRect* region = nullptr, bool newFrame = true);

    void DrawSprite(const Sprite& sprite, const Affine2& world, Rect localRect,
                    Color tint) override;
    void FillRect(const Affine2& world, Rect localRect, Color color) override;
    void DrawText(const std::string& utf8, const TextStyle& style, const Affine2& world,
                  Rect localRect, float alpha) override;
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override;
    void PushClip(const Affine2& world, Rect localRect) override;
    void PopClip() override;

    bool KeepsLayers() const override { return _sdl && _targets; }
    bool BeginLayer(std::unique_ptr<LayerPicture>& picture, Rect localRect, bool opaque) override;
    void EndLayer() override;
    bool DrawLayer(const LayerPicture& picture, const Affine2& world, Rect localRect,
                   float alpha) override;
    PixelRect OpaquePart(const Texture& texture) const override;
    /// Layer pictures alive now.
    size_t LayerCount() const { return _layers.size(); }

    /// The font for a face and weight, set to `pixelSize` (opened on first use), or null when
    /// no font file is installed. The pointer stays valid until Close.
    TTF_Font* Font(FontFace face, bool bold, int pixelSize);
    /// Font file in use ("" before the first text or when none was found).
    const std::string& FontFile() const { return _fontFile; }

    /// Text textures held now (each distinct text, style and wrap width is one).
    size_t CachedTextCount() const { return _texts.size(); }
    /// Most text textures kept; the least recently drawn go first.
    static constexpr size_t kMaxTextTextures = 256;
    /// Upper bound on the pixel memory of the text textures (bytes).
    static constexpr size_t kMaxTextBytes = 48u << 20;

private:
    struct PictureHandle;
    struct Layer;
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::list<std::string>::iterator order;
    };

    static void ReleasePicture(void* handle);
    SDL_Texture* PictureTexture(Texture& texture);
    /// Draws a picture moved but not turned or scaled by its pieces. False (nothing drawn)
    /// when it is not so placed or has no pieces.
    bool DrawInPieces(SDL_Texture* texture, const CoverPieces& pieces, int width, int height,
                      const Affine2& world, Rect localRect);
    /// Pictures (`picture` set) drawn straight but scaled come from a copy already scaled.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const Affine2& world,
                     Rect localRect, Color tint, bool opaque = false,
                     PictureHandle* picture = nullptr);
    void DrawPiecesAt(SDL_Texture* texture, const CoverPieces& pieces, float x, float y);
    /// Draws a picture's part from its copy scaled to `dst`; false when it has none (yet).
    bool DrawScaled(PictureHandle& picture, const SDL_Rect* source, const SDL_FRect& dst,
                    Color tint);
    /// Scales a picture's part once, kept as its most recent copy; false when it cannot.
    bool ScaleOnce(PictureHandle& picture, const SDL_Rect& from, int width, int height);
    /// Scaled copies kept per picture (a few sizes: buttons, a puff that stopped growing).
    static constexpr size_t kScaledPerPicture = 2;
    Vec2 ToSdl(Vec2 canvas) const { return {_halfWidth + canvas.x, _halfHeight - canvas.y}; }
    /// The cache key of a text; drawn ones also differ by colour, measured ones do not.
    void TextKey(const std::string& utf8, const TextStyle& style, int pixelSize, int wrapWidth,
                 bool withColour);
    void Layout(TTF_Font* font, const std::string& utf8, float maxWidth);
    float LineStep(TTF_Font* font, float lineSpacing) const;
    TextEntry* RenderText(TTF_Font* font, const std::string& utf8, const TextStyle& style);
    void EvictTexts();
    void ApplyClip();
    /// A scaled straight draw cut by the clip, drawn as SDL draws it uncut: scaled whole into
    /// a picture of its size, then copied. Cut, SDL would sample a clipped source rounded
    /// anew, and a part drawn again would not meet the rest. False when it does not apply.
    bool DrawScaledWhole(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                         bool copy);

    SDL_Renderer* _sdl = nullptr;
    float _halfWidth = 360, _halfHeight = 640;
    bool _ttfStarted = false;

    std::vector<PictureHandle*> _pictures;

    // Fonts: one open face per (face, weight), resized on demand.
    std::unordered_map<int, TTF_Font*> _fonts;
    std::unordered_map<TTF_Font*, int> _fontSizes;
    std::string _fontFile;
    bool _fontHasFaces = true;  // the CJK collection has regional faces; the fallback one
    bool _fontMissingLogged = false;

    std::unordered_map<std::string, TextEntry> _texts;
    std::list<std::string> _textOrder;  // most recent first
    size_t _textBytes = 0;
    std::unordered_map<std::string, Vec2> _measures;
    std::string _key;  // reused so cache hits allocate nothing
    std::string _lineText;
    std::vector<TextLine> _lines;

    struct Clip {
        int x, y, w, h;
    };
    std::vector<Clip> _clips;
    /// The clip drawing goes through now, or null for none.
    const Clip* CurrentClip() const;
    /// True when nothing of a straight draw at `dst` can reach the clip.
    bool OutsideClip(const SDL_FRect& dst) const;
    SDL_Texture* _scratch = nullptr;  // scaled pictures of DrawScaledWhole, reused
    int _scratchWidth = 0, _scratchHeight = 0;
    uint64_t _frame = 0;  // counts frames begun
    // The part of the canvas this frame draws; applies outside layers only.
    bool _hasRegion = false;
    Clip _region{0, 0, 0, 0};

    // Layers being composed, innermost last: where drawing went before each.
    struct LayerFrame {
        Layer* layer;
        SDL_Texture* target;
        float halfWidth, halfHeight;
        std::vector<Clip> clips;
    };
    void ForgetLayer(Layer* layer);
    bool _targets = false;
    // Pieces and scaled copies spare the software renderer's blending; a GPU needs neither.
    bool _software = false;
    std::vector<Layer*> _layers;
    std::vector<LayerFrame> _layerStack;
    std::vector<uint32_t> _layerPixels;
};

}  // namespace engine
