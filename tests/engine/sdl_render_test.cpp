/*
 * Draws through SdlBackend without a visible window and reads the frame back to check text,
 * sprites, clips and caches by their pixels. The fixture starts a backend for each of its tests; a
 * test draws between BeginFrame and EndFrame, calls Capture to fill _pixels and then looks through
 * At or DarkPixels in canvas coordinates. Other tests need no picture: they push SDL events, split
 * a picture by its cover, or call the backend's static window functions. The current font face and
 * the SDL environment variables belong to the process, so they are set before they are relied on.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/png.hpp"
#include "engine/texture.hpp"
#include "sdl/sdl_backend.hpp"
#include "support/env_override.hpp"

namespace engine {
namespace {

constexpr int kW = 720, kH = 1280;
// Reads back as 128 in each colour channel. Where a test expects 128, 128, 128, it expects the
// cleared background and no drawing.
const Color kGrey = Color::Hex(0x808080);

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// Lets a failed EXPECT_EQ print the two colours in a readable form.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

using testsupport::EnvOverride;

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both must be set before Init, when SDL picks its drivers. They stay set after the test,
        // so a test that needs other values has to override them.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(_backend.Init(BackendConfig{}));
        // Tests may switch the face, so it is put back both here and in TearDown.
        Renderer::SetCurrentFace(FontFace::Japanese);
    }
    void TearDown() override {
        Renderer::SetCurrentFace(FontFace::Japanese);
        _backend.Shutdown();
    }

    void Capture() {
        int w = 0, h = 0;
        ASSERT_TRUE(_backend.CaptureFrame(_pixels, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // The captured pixel under a canvas point (origin at the centre, y up).
    Rgba At(float x, float y) const {
        // The column is 360 + x and the row 640 - y, so (100, 190) reads column 460 of row 450.
        // Valid points run from -360 to 359 in x and from -639 to 640 in y; y = -640 would be one
        // row past the end.
        const size_t i =
            (static_cast<size_t>(kH / 2 - y) * kW + static_cast<size_t>(kW / 2 + x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
    }
    // Pixels darker than mid-grey inside a canvas rectangle.
    int DarkPixels(Rect r) const {
        // r.y is the lower edge, since canvas y grows upwards, and the upper and right edges are
        // left out of the count.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x) {
                const Rgba c = At(static_cast<float>(x), static_cast<float>(y));
                // A mean below 100 in the three colours. The grey background at 128 does not
                // count, nor do the paler pixels at a glyph's edge.
                if (c.r + c.g + c.b < 3 * 100) ++n;
            }
        return n;
    }

    SdlBackend _backend;
    std::vector<uint8_t> _pixels;
};

// Decodes UTF-8 and needs well-formed input, as continuation bytes are taken without a check.
std::vector<char32_t> Codepoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length and its low bits start the value. E5 B1 8B is three bytes
        // long: E5 leaves 5, B1 makes it 0x171 and 8B makes it 0x5C4B.
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

TEST_F(SdlRenderTest, CaptureIsCanvasSizedAndOnlyAfterAFrame) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // No frame has been finished yet, so there is nothing to capture.
    EXPECT_FALSE(_backend.CaptureFrame(rgba, w, h));
    _backend.BeginFrame(Color::Hex(0x336699));
    _backend.EndFrame();
    ASSERT_TRUE(_backend.CaptureFrame(rgba, w, h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_EQ(rgba.size(), static_cast<size_t>(kW) * kH * 4);
    _pixels = rgba;
    // Two points next to opposite corners, so the clear has to reach across the whole canvas.
    EXPECT_EQ(At(-359, 639), (Rgba{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(At(359, -639), (Rgba{0x33, 0x66, 0x99, 255}));
}

TEST_F(SdlRenderTest, TextInEveryLanguageDrawsWithRealGlyphs) {
    struct Line {
        FontFace face;
        std::string text;
    };
    const Line lines[] = {
        {FontFace::Japanese, "屋台のおでんは大根から。"},
        {FontFace::SimplifiedChinese, "今晚的关东煮很暖和。"},
        {FontFace::TraditionalChinese, "今晚的關東煮很暖和。"},
        {FontFace::Korean, "오늘 밤 어묵은 따뜻해요."},
        {FontFace::Japanese, "Tonight the pot is warm."},
    };
    TextStyle style;
    style.fontSize = 40;
    // Without wrapping, each text stays on one line and inside its own band.
    style.wrap = false;
    auto& renderer = _backend.Sdl();

    _backend.BeginFrame(Color::White());
    for (size_t i = 0; i < std::size(lines); ++i) {
        Renderer::SetCurrentFace(lines[i].face);
        // Bands are 60 high and 100 apart, the first from 400 to 460 and the last from 0 to 60, so
        // 40 empty pixels lie between neighbours.
        const Rect band{-340, 400 - 100.0f * i, 680, 60};
        renderer.DrawText(lines[i].text, style, Affine2{}, band, 1.0f);
    }
    _backend.EndFrame();
    Capture();

    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i].text);
        const Rect band{-340, 400 - 100.0f * i, 680, 60};
        EXPECT_GT(DarkPixels(band), 300);
        TTF_Font* font = renderer.Font(lines[i].face, false, 40);
        ASSERT_NE(font, nullptr);
        // Dark pixels alone prove little, since the box a font draws for a missing glyph is dark
        // too, so each character is looked up in the font itself.
        for (char32_t c : Codepoints(lines[i].text))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << int(c);
    }
    // Between the bands nothing was drawn.
    EXPECT_EQ(DarkPixels(Rect{-340, 362, 680, 36}), 0);
    EXPECT_FALSE(renderer.FontFile().empty());
}

TEST_F(SdlRenderTest, TextIsPlacedByItsAlignment) {
    TextStyle style;
    style.fontSize = 40;
    style.wrap = false;
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Bottom;
    const Rect box{-300, -200, 600, 300};  // text sits at the lower right corner
    _backend.BeginFrame(Color::White());
    _backend.GetRenderer().DrawText("Oden", style, Affine2{}, box, 1.0f);
    _backend.EndFrame();
    Capture();
    // The box runs from -300 to 300 in x and from -200 to 100 in y. Ink must appear in its last
    // 150 by 60 pixels, with none above y = -140 or left of x = 100. The strip from 100 to 150 is
    // not checked, so the word may be a little wider than 150.
    EXPECT_GT(DarkPixels(Rect{150, -200, 150, 60}), 100);
    EXPECT_EQ(DarkPixels(Rect{-300, -140, 600, 240}), 0);
    EXPECT_EQ(DarkPixels(Rect{-300, -200, 400, 60}), 0);
}

TEST_F(SdlRenderTest, MeasureWrapsCjkAndLatin) {
    auto& r = _backend.GetRenderer();
    TextStyle style;
    style.fontSize = 30;
    // A width of 0 sets no limit here. The result is the one-line size that the wrapped texts are
    // measured against.
    const Vec2 one = r.MeasureText("おでん", style, 0);
    EXPECT_GT(one.x, 60);
    EXPECT_GT(one.y, 25);

    // The text has no spaces, so its lines have to break between characters.
    const Vec2 wrapped = r.MeasureText("大根と卵とこんにゃくとちくわと昆布を下さい", style, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, 3 * one.y);  // 21 characters of ~30 px in 200 px: at least four lines

    // Here lines can break at the spaces, and the result has to be both narrow enough and more
    // than one line high.
    const Vec2 latin = r.MeasureText("one two three four five six", style, 150);
    EXPECT_LE(latin.x, 150);
    EXPECT_GT(latin.y, one.y);
    // Empty text takes no room at all, not even the height of a line.
    EXPECT_EQ(r.MeasureText("", style, 100), (Vec2{0, 0}));
}

TEST_F(SdlRenderTest, TextCacheIsBounded) {
    TextStyle style;
    style.fontSize = 12;
    _backend.BeginFrame(Color::White());
    // Each text is different and needs its own texture, 20 more than the cache may hold, so older
    // ones must go while the frame is still being drawn.
    for (size_t i = 0; i < SdlRenderer::kMaxTextTextures + 20; ++i)
        _backend.GetRenderer().DrawText("n" + std::to_string(i), style, Affine2{},
                                        Rect{0, 0, 100, 20}, 1.0f);
    EXPECT_EQ(_backend.Sdl().CachedTextCount(), SdlRenderer::kMaxTextTextures);
    _backend.GetRenderer().DrawText("n0", style, Affine2{}, Rect{0, 0, 100, 20},
                                    1.0f);  // evicted, made again
    // Making one texture again pushes another out, so the count stays at the limit.
    EXPECT_EQ(_backend.Sdl().CachedTextCount(), SdlRenderer::kMaxTextTextures);
    _backend.EndFrame();
}

TEST_F(SdlRenderTest, TextsKeepTheirOwnColourAndOneColourDoesNotServeAnother) {
    TextStyle style;
    style.fontSize = 60;
    // Bold strokes at this size are several pixels wide, so each has pixels it covers fully, with
    // no white mixed in.
    style.bold = true;
    auto& r = _backend.GetRenderer();
    struct Case {
        Color colour;
        float x;
    };
    const Case cases[] = {{Color::Hex(0xc02010), -200}, {Color::Hex(0x1060d0), 100}};
    _backend.BeginFrame(Color::White());
    for (const Case& c : cases) {
        style.color = c.colour;
        // Both draws share the text and the style apart from the colour. A cache that left colour
        // out of its key would show the second text in the first one's colour and hold one entry,
        // not two.
        r.DrawText("II", style, Affine2{}, Rect{c.x, -40, 100, 80}, 1.0f);
    }
    EXPECT_EQ(_backend.Sdl().CachedTextCount(), 2u);
    _backend.EndFrame();
    Capture();
    for (const Case& c : cases) {
        // The darkest pixel of the text is a glyph's core: exactly the text's colour.
        Rgba core{255, 255, 255, 255};
        for (int y = -40; y < 40; ++y)
            for (int x = int(c.x); x < int(c.x) + 100; ++x) {
                const Rgba p = At(float(x), float(y));
                // White is the lightest colour there is, so the smallest sum belongs to a pixel
                // with no background in it.
                if (p.r + p.g + p.b < core.r + core.g + core.b) core = p;
            }
        EXPECT_EQ(core.r, uint8_t(std::lround(c.colour.r * 255))) << c.x;
        EXPECT_EQ(core.g, uint8_t(std::lround(c.colour.g * 255))) << c.x;
        EXPECT_EQ(core.b, uint8_t(std::lround(c.colour.b * 255))) << c.x;
    }
}

TEST_F(SdlRenderTest, SpriteLandsRotatedAndTinted) {
    // 40×20: left half white, right half black.
    std::vector<uint8_t> px(40 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &px[(y * 40 + x) * 4];
            // The two halves differ so that a turn or a mirror in the wrong direction shows.
            p[0] = p[1] = p[2] = x < 20 ? 255 : 0;
            p[3] = 255;
        }
    auto sprite = Sprite::FromTexture(Texture::FromPixels(40, 20, px.data(), "halves"));
    auto white = std::vector<uint8_t>(4 * 4 * 4, 255);
    auto plain = Sprite::FromTexture(Texture::FromPixels(4, 4, white.data(), "white"));

    _backend.BeginFrame(kGrey);
    auto& r = _backend.GetRenderer();
    // A quarter turn counter-clockwise: the picture's left half ends up below its centre.
    r.DrawSprite(*sprite, Affine2::Translate({100, 200}) * Affine2::RotateDegrees(90),
                 Rect{-20, -10, 40, 20}, Color{1, 0, 0, 1});
    // Half-transparent white over black.
    r.FillRect(Affine2{}, Rect{-200, -100, 100, 100}, Color::Black());
    r.DrawSprite(*plain, Affine2::Translate({-150, -50}), Rect{-20, -20, 40, 40},
                 Color{1, 1, 1, 0.5f});
    // Twice the size, mirrored left to right.
    r.DrawSprite(*sprite, Affine2::Translate({-200, 300}) * Affine2::Scale({-2, 2}),
                 Rect{-20, -10, 40, 20}, Color::White());
    _backend.EndFrame();
    Capture();

    // Turned, the picture covers x from 90 to 110 and y from 180 to 220. Below 200 lies the white
    // half, which the tint makes red; above it is the black half, which a tint cannot change. The
    // point at 225 is 5 past the top end.
    EXPECT_EQ(At(100, 190), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 212), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(115, 200), (Rgba{128, 128, 128, 255}));  // inside the unrotated rectangle only
    EXPECT_EQ(At(100, 225), (Rgba{128, 128, 128, 255}));

    const Rgba half = At(-150, -50);
    // Half of 255 over black is 127.5; the tolerance leaves room for the way the blend rounds.
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 128, 3);

    // A scale of -2 spreads the 40 pixels over x from -240 to -160, with the halves swapped about
    // -200.
    EXPECT_EQ(At(-230, 300), (Rgba{0, 0, 0, 255}));  // the black half, now on the left
    EXPECT_EQ(At(-170, 300), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(-245, 300), (Rgba{128, 128, 128, 255}));  // beyond twice the width
}

// A balloon-like picture: a clear margin, a soft rim, full cover inside with a clear hole
// and a soft patch. ARGB, `w` pixels a row.
std::vector<uint32_t> SoftPicture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance to the nearest side less 3, so the outermost three pixels are negative
            // and clear. The rim then takes alpha 60, 120, 180 and 240, and full cover starts
            // seven pixels in.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y}) - 3;
            uint32_t a = edge < 0 ? 0 : edge >= 4 ? 255 : 60u * static_cast<uint32_t>(edge + 1);
            // At 90 by 60 the clear hole covers x 45 to 50 and y 8 to 19, and the soft patch x 10
            // to 15 and y 30 to 38, so both interrupt the full middle.
            if (x >= w / 2 && x < w / 2 + 6 && y >= 8 && y < 20) a = 0;
            if (x >= 10 && x < 16 && y >= h / 2 && y < h / 2 + 9) a = 140;
            // Red follows x and blue follows y, so a piece that lands in the wrong place does not
            // match its surroundings.
            px[static_cast<size_t>(y) * w + x] =
                (a << 24) | (0x30u + x) << 16 | 0x9000u | (y & 0xff);
        }
    return px;
}

// Each pixel that is not clear must fall in exactly one piece: a gap would leave a hole, and a
// soft pixel in two pieces would be blended twice and come out too strong.
TEST(CoverPiecesTest, EverythingSeenIsDrawnOnceAndOnlyFullCoverIsCopied) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint32_t> px;
        bool split;  // worth drawing in pieces
    };
    // The last two are not worth splitting: one has no pixel of full cover to copy, the other is a
    // single pixel.
    const std::vector<Case> cases = {
        {"balloon-like", 90, 60, SoftPicture(90, 60), true},
        {"wide and short", 300, 40, SoftPicture(300, 40), true},
        {"soft all over", 40, 30, std::vector<uint32_t>(40 * 30, 0x80ffffffu), false},
        {"one pixel", 1, 1, {0xff123456u}, false},
    };
    for (const Case& c : cases) {
        const CoverPieces pieces = SplitByCover(c.px.data(), c.w, c.w, c.h);
        // Two empty lists are the answer for a picture that is better drawn whole.
        const bool split = !pieces.copied.empty() || !pieces.blended.empty();
        EXPECT_EQ(split, c.split) << c.what;
        if (!split) continue;
        std::vector<int> drawn(c.px.size(), 0);
        size_t blendedArea = 0;
        auto mark = [&](const std::vector<PixelRect>& list, bool copied) {
            for (const PixelRect& r : list) {
                // Checked before the loops below, which use the rectangle to index drawn and the
                // pixels.
                ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= c.w &&
                            r.y + r.h <= c.h)
                    << c.what;
                if (!copied) blendedArea += static_cast<size_t>(r.w) * r.h;
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x) {
                        const size_t i = static_cast<size_t>(y) * c.w + x;
                        ++drawn[i];
                        if (copied) {
                            // Copying ignores alpha, so a single soft pixel in a copied piece
                            // would lose the background behind it.
                            ASSERT_EQ(c.px[i] >> 24, 0xffu) << c.what << " " << x << "," << y;
                        }
                    }
            }
        };
        mark(pieces.copied, true);
        mark(pieces.blended, false);
        for (size_t i = 0; i < c.px.size(); ++i) {
            ASSERT_LE(drawn[i], 1) << c.what << " drawn twice at " << i;
            // A clear pixel may be in a piece or in none, as it shows nothing either way.
            if (c.px[i] >> 24) {
                ASSERT_EQ(drawn[i], 1) << c.what << " left out at " << i;
            }
        }
        // Most of a picture with a full middle is copied or skipped, not blended.
        EXPECT_LT(blendedArea * 3, c.px.size()) << c.what;
    }
}

TEST_F(SdlRenderTest, APictureDrawnInPiecesLandsAsWhenBlendedWhole) {
    constexpr int w = 90, h = 60;
    const std::vector<uint32_t> argb = SoftPicture(w, h);
    // The same pixels twice: alone (drawn in pieces), and as part of a wider picture, which
    // is blended whole.
    std::vector<uint8_t> alone(static_cast<size_t>(w) * h * 4), wider((w + 1) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * w + x];
            // The picture holds ARGB words while the texture takes bytes in the order R, G, B, A.
            const uint8_t rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p),
                                     uint8_t(p >> 24)};
            std::copy(rgba, rgba + 4, &alone[(static_cast<size_t>(y) * w + x) * 4]);
            // The extra + 1 moves the picture one column to the right, leaving column 0 empty.
            std::copy(rgba, rgba + 4, &wider[(static_cast<size_t>(y) * (w + 1) + x + 1) * 4]);
        }
    auto pieces = Sprite::FromTexture(Texture::FromPixels(w, h, alone.data(), "alone"));
    auto whole = Sprite::FromTexture(Texture::FromPixels(w + 1, h, wider.data(), "wider"));
    // Cuts the empty column off again, so both sprites show the same 90 by 60 pixels.
    whole->rect = Rect{1, 0, w, h};
    // A whole position, a fractional one, and two that hang over opposite corners: at x = -352.4
    // the left side is at -397.4, beyond the canvas edge at -360. Cutting and rounding must not
    // depend on how the picture is split.
    const Vec2 places[] = {{0, 0}, {10.6f, -7.3f}, {-352.4f, 630.2f}, {355.5f, -637.7f}};
    for (Vec2 at : places) {
        std::vector<uint8_t> frames[2];
        for (int k = 0; k < 2; ++k) {
            _backend.BeginFrame(kGrey);
            auto& r = _backend.GetRenderer();
            // This green block is narrower than the picture and taller, so the soft pixels are
            // blended over green as well as over grey.
            r.FillRect(Affine2{}, Rect{at.x - 20, at.y - 40, 40, 80}, Color{0.1f, 0.7f, 0.2f, 1});
            r.DrawSprite(k == 0 ? *pieces : *whole, Affine2::Translate(at),
                         Rect{-w / 2.0f, -h / 2.0f, w, h}, Color::White());
            _backend.EndFrame();
            Capture();
            frames[k] = _pixels;
        }
        // Each byte has to match, with no tolerance, so a seam one shade off fails too.
        EXPECT_TRUE(frames[0] == frames[1]) << "at " << at.x << "," << at.y;
    }
}

TEST_F(SdlRenderTest, APictureDrawnScaledLooksTheSameOnceItsScaledCopyIsKept) {
    constexpr int w = 90, h = 60;
    const std::vector<uint32_t> argb = SoftPicture(w, h);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t p = argb[i];
        rgba[i * 4] = uint8_t(p >> 16), rgba[i * 4 + 1] = uint8_t(p >> 8);
        rgba[i * 4 + 2] = uint8_t(p), rgba[i * 4 + 3] = uint8_t(p >> 24);
    }
    auto sprite = Sprite::FromTexture(Texture::FromPixels(w, h, rgba.data(), "scaled"));
    struct Case {
        const char* what;
        Vec2 scale;
        Color tint;
    };
    // Scales below and above 1, one of them uneven, and tints that change alpha or colour, since a
    // kept copy has to take a tint just as the first drawing did.
    const Case cases[] = {
        {"smaller", {0.7f, 0.7f}, Color::White()},
        {"larger", {1.6f, 1.3f}, Color::White()},
        {"faded", {0.8f, 0.8f}, Color{1, 1, 1, 0.6f}},
        {"tinted", {0.8f, 0.8f}, Color{1, 0.5f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        // The first frames draw it as SDL scales it; later ones from the kept copy.
        std::vector<uint8_t> frames[3];
        for (auto& frame : frames) {
            _backend.BeginFrame(kGrey);
            auto& r = _backend.GetRenderer();
            r.FillRect(Affine2{}, Rect{-10, -50, 20, 100}, Color{0.1f, 0.7f, 0.2f, 1});
            // The fractional position makes the kept copy prove that it lands on the same pixels
            // as the picture scaled afresh.
            r.DrawSprite(*sprite, Affine2::Translate({3.3f, -2.6f}) * Affine2::Scale(c.scale),
                         Rect{-w / 2.0f, -h / 2.0f, w, h}, c.tint);
            _backend.EndFrame();
            Capture();
            frame = _pixels;
        }
        // The last frame is the reference for both earlier ones, so the change to the kept copy
        // must not be visible whichever frame it happens in.
        EXPECT_TRUE(frames[0] == frames[2]) << c.what;
        EXPECT_TRUE(frames[1] == frames[2]) << c.what;
    }
}

TEST_F(SdlRenderTest, FilledRectanglesTurnWithTheirObject) {
    _backend.BeginFrame(kGrey);
    _backend.GetRenderer().FillRect(Affine2::Translate({-200, -300}) * Affine2::RotateDegrees(45),
                                    Rect{-50, -50, 100, 100}, Color::Hex(0x00FF00));
    _backend.EndFrame();
    Capture();
    EXPECT_EQ(At(-200, -300), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(-200 + 62, -300), (Rgba{0, 255, 0, 255}));  // a diamond reaches ~70 along the axes
    // A diamond with a reach of 70.7 ends where the x and y offsets add up to that. These add up
    // to 90, though a square that had not turned would cover the point.
    EXPECT_EQ(At(-200 + 45, -300 + 45),
              (Rgba{128, 128, 128, 255}));  // but not into the square's corners
}

TEST_F(SdlRenderTest, ClipsLimitDrawingAndNestedClipsIntersect) {
    auto& r = _backend.GetRenderer();
    const Color blue = Color::Hex(0x0000FF);
    _backend.BeginFrame(kGrey);
    r.PushClip(Affine2{}, Rect{0, -600, 100, 100});
    // Larger than the clip on every side, so the clip alone decides where the blue ends.
    r.FillRect(Affine2{}, Rect{-50, -650, 300, 200}, blue);
    r.PushClip(Affine2{},
               Rect{50, -600, 200, 50});  // overlaps only the right half of the outer clip
    r.FillRect(Affine2{}, Rect{-300, -620, 600, 100}, Color::Black());
    r.PopClip();
    r.PopClip();

    r.PushClip(Affine2{}, Rect{200, -300, 50, 50});
    r.PushClip(Affine2{}, Rect{300, -300, 50, 50});  // disjoint: nothing at all may show
    // An empty intersection must not be mistaken for having no clip, or this fill would show all
    // over its rectangle.
    r.FillRect(Affine2{}, Rect{150, -350, 250, 150}, blue);
    r.PopClip();
    r.PopClip();

    r.FillRect(Affine2{}, Rect{-300, 0, 20, 20}, blue);  // unclipped again
    _backend.EndFrame();
    Capture();

    // The outer clip covers x 0 to 100 and y -600 to -500, and the nested one leaves x 50 to 100
    // and y -600 to -550 of it. So (75, -580) is black, (25, -580) keeps the earlier blue, and x =
    // 150 and x = -25 are outside both.
    EXPECT_EQ(At(25, -520), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(75, -580), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(25, -580), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(150, -550), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(At(-25, -550), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(At(225, -275), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(At(325, -275), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(At(-290, 10), (Rgba{0, 0, 255, 255}));
}

TEST_F(SdlRenderTest, EventsArriveInCanvasTerms) {
    int ww = 0, wh = 0;
    // Expects the backend's window to have SDL's number 1; if not, the test stops at the check
    // below.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &ww, &wh);
    // Drops what SDL queued while the window opened, so that the events pushed below are the ones
    // polled.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // SDL copies the event into its queue, so e can be altered and pushed again. A result of 1
    // means it was queued and not filtered out.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = ww / 2;
    e.button.y = wh / 2;
    push(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // a touch's mouse twin: not a second pointer
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e.key.repeat = 1;  // held down: still one back press
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // Finger positions are fractions of the window, so this is the middle of the top edge, while
    // the mouse position above is in pixels.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.0f;
    push(e);
    e.tfinger.fingerId = 8;  // a second finger is ignored
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    e.window.event = SDL_WINDOWEVENT_HIDDEN;  // already away: no second notice
    push(e);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);

    std::vector<InputEvent> events;
    _backend.PollEvents(events);
    using K = InputEvent::Kind;
    std::vector<K> kinds;
    for (const auto& ev : events) kinds.push_back(ev.kind);
    // Ten events go in and six come out, in the same order. The touch's mouse twin, the key
    // repeat, the second finger and the second notice of hiding are dropped.
    ASSERT_EQ(kinds, (std::vector<K>{K::PointerDown, K::KeyDown, K::PointerDown, K::Background,
                                     K::Foreground, K::Quit}));
    // The middle of the window is the canvas origin; the tolerance covers the halving of odd
    // window sizes in whole numbers.
    EXPECT_NEAR(events[0].position.x, 0, 2);
    EXPECT_NEAR(events[0].position.y, 0, 2);
    EXPECT_EQ(events[1].key, Key::Escape);
    // The top edge of a window of canvas shape is the top of the canvas.
    const Vec2 top = SdlBackend::WindowToCanvas(ww * 0.5f, 0, ww, wh, kW, kH);
    EXPECT_NEAR(events[2].position.x, top.x, 0.01);
    EXPECT_NEAR(events[2].position.y, top.y, 0.01);
}

TEST(SdlWindowTest, WindowPointsMapThroughTheLetterbox) {
    struct Case {
        float x, y;
        int ww, wh;
        Vec2 canvas;
    };
    // A window 1000 wide and 1280 high shows the canvas at full size with bars of (1000 - 720) / 2
    // = 140, so x = 140 is the canvas's left edge. In the 1560 high window the bars are 140 too,
    // and y = 780 is the middle.
    const Case cases[] = {
        {0, 0, 720, 1280, {-360, 640}},        {360, 640, 720, 1280, {0, 0}},
        {720, 1280, 720, 1280, {360, -640}},   {180, 320, 360, 640, {0, 0}},  // half size
        {140, 0, 1000, 1280, {-360, 640}},                                    // bars left and right
        {500, 140 + 640, 720, 1560, {140, 0}},  // bars above and below
    };
    for (const Case& c : cases) {
        const Vec2 p = SdlBackend::WindowToCanvas(c.x, c.y, c.ww, c.wh, kW, kH);
        EXPECT_NEAR(p.x, c.canvas.x, 0.01) << c.x << "," << c.y << " in " << c.ww << "x" << c.wh;
        EXPECT_NEAR(p.y, c.canvas.y, 0.01) << c.x << "," << c.y << " in " << c.ww << "x" << c.wh;
    }
}

TEST(SdlWindowTest, InitialWindowIsTheLargestPortraitFitWithinNinetyPercent) {
    // Height limits some of these and width others: 1920 by 1040 allows 936 in height and so about
    // 526 in width, while 500 by 2000 allows 450 in width and so 800 in height.
    for (auto [uw, uh] :
         {std::pair{1920, 1040}, {1080, 1920}, {800, 600}, {3840, 2160}, {500, 2000}}) {
        int w = 0, h = 0;
        SdlBackend::FitWindow(uw, uh, w, h);
        SCOPED_TRACE(std::to_string(uw) + "x" + std::to_string(uh) + " -> " + std::to_string(w) +
                     "x" + std::to_string(h));
        EXPECT_LE(w, uw * 0.9);
        EXPECT_LE(h, uh * 0.9);
        EXPECT_NEAR(w * 16.0 / 9.0, h, 2.0);
        // Two more pixels of width would break one of the two limits.
        EXPECT_TRUE(w + 2 > uw * 0.9 || (w + 2) * 16.0 / 9.0 > uh * 0.9);  // no room to grow
    }
}

TEST(SdlWindowTest, RefusesToStartWithoutADisplay) {
    struct Case {
        // nullopt means the variable is not set, which is kept apart from being set to an empty
        // text.
        std::optional<std::string> display, wayland, driver;
        bool refused;
    };
    // An empty DISPLAY counts as none, and asking for x11 does not help without one. The offscreen
    // and dummy drivers need no display, so they may start.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, true},
        {std::nullopt, std::nullopt, "x11", true},
        {"", std::nullopt, std::nullopt, true},
        {std::nullopt, std::nullopt, "offscreen", false},
        {std::nullopt, std::nullopt, "dummy", false},
        {":99", std::nullopt, std::nullopt, false},
        {std::nullopt, "wayland-0", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The overrides end with each round of the loop, so no case sees the values of the one
        // before.
        EnvOverride d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland),
            v("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(!SdlBackend::MissingDisplayReason().empty(), c.refused)
            << c.display.value_or("-") << " " << c.wayland.value_or("-") << " "
            << c.driver.value_or("-");
    }

    // Earlier tests may have left the offscreen driver set, and with it Init would succeed.
    EnvOverride d("DISPLAY", std::nullopt), w("WAYLAND_DISPLAY", std::nullopt),
        v("SDL_VIDEODRIVER", std::nullopt);
    // Quiet mode keeps the expected error out of the output, while LastError must still return it
    // below.
    Log::SetQuiet(true);
    SdlBackend backend;
    EXPECT_FALSE(backend.Init(BackendConfig{}));
    Log::SetQuiet(false);
    EXPECT_NE(Log::LastError().find("no display"), std::string::npos) << Log::LastError();
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_FALSE(backend.CaptureFrame(rgba, width, height));  // and nothing else breaks
    std::vector<InputEvent> events;
    backend.PollEvents(events);
    backend.BeginFrame(Color::Black());
    backend.EndFrame();
    EXPECT_TRUE(events.empty());
}

// The window takes its icon from a PNG; a missing or broken one leaves the desktop's own
// and never stops the window from opening.
TEST(SdlBackendIcon, TheWindowOpensWithAGoodAMissingOrABrokenIcon) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("oden-icon-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Every byte is 0xC0, alpha included. The test does not look at the icon's colours; it needs a
    // file that can be decoded.
    const std::vector<uint8_t> red(16 * 16 * 4, 0xC0);
    ASSERT_TRUE(WritePng((dir / "good.png").string(), 16, 16, red.data(), 16 * 4));
    {
        std::FILE* f = std::fopen((dir / "broken.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        // Closing writes the text out before a backend tries to read it as a picture.
        std::fclose(f);
    }
    Log::SetQuiet(true);
    for (const char* name : {"good.png", "missing.png", "broken.png"}) {
        SdlBackend backend;
        BackendConfig config;
        config.iconPath = (dir / name).string();
        // A failed EXPECT lets the loop go on, so all three names are tried and the directory is
        // still removed at the end.
        EXPECT_TRUE(backend.Init(config)) << name;
        backend.Shutdown();
    }
    Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
