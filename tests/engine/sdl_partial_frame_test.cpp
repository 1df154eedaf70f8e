// A frame drawn only where it changed gives the canvas a whole frame would, and the window
// shows it without seams at whatever size it is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "sdl/canvas_scaler.hpp"
#include "support/sdl_engine.hpp"

namespace engine {
namespace {

constexpr int kW = 720, kH = 1280;

// RGBA rows from the top. Red grows with x and blue with y, so a part drawn one pixel off differs
// from the right one. The casts wrap past 255: at x = 719 a red of 30 becomes 749, stored as 237.
std::vector<uint8_t> Pixels(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool softEdge) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Distance to the nearest side, 0 on the border itself. A soft edge therefore has
            // alpha 0, 30, 60 and so on up to 210 at distance 7, and 255 from 8 inwards.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[0] = static_cast<uint8_t>(r + x), p[1] = g, p[2] = static_cast<uint8_t>(b + y);
            p[3] = static_cast<uint8_t>(!softEdge || edge >= 8 ? 255 : edge * 30);
        }
    return px;
}

using SdlPartialFrameTest = testsupport::SdlEngineTest;

// Step draws the changed scene in part and Render then draws the same scene whole, with no step
// between, so a difference between the two captures comes from the partial drawing.
TEST_F(SdlPartialFrameTest, AFrameDrawnWhereItChangedEqualsTheWholeFrame) {
    // A stall in small: an opaque background, a page-like opaque panel, soft pictures that
    // move, grow and fade, a cached layer, a clipped box and a text.
    const auto bg = Pixels(kW, kH, 30, 60, 90, false);
    Object& back = Object::Create("back");
    back.size = {kW, kH};
    back.AddComponent<Image>().sprite =
        Sprite::FromTexture(Texture::FromPixels(kW, kH, bg.data(), "bg"));
    // A small picture stretched over most of the canvas: parts drawn again cut it anywhere.
    const auto grain = Pixels(37, 53, 0, 90, 0, false);
    Object& stretched = Object::Create("stretched");
    stretched.size = {610, 1130};
    auto& stretchedImage = stretched.AddComponent<Image>();
    stretchedImage.sprite = Sprite::FromTexture(Texture::FromPixels(37, 53, grain.data(), "grain"));
    // Being translucent, it would change colour if a part were blended over its own old pixels and
    // not over what lies beneath.
    stretchedImage.color.a = 0.8f;
    const auto soft = Pixels(80, 60, 200, 100, 20, true);
    Object& puff = Object::Create("puff");
    puff.size = {80, 60};
    auto& puffImage = puff.AddComponent<Image>();
    puffImage.sprite = Sprite::FromTexture(Texture::FromPixels(80, 60, soft.data(), "soft"));
    Object& layer = Object::Create("layer");
    layer.size = {160, 100};
    layer.position = {100, 300};
    // The bubble and the words are children of this layer, so a new text has to get through the
    // layer's cache to reach the canvas.
    layer.AddComponent<CachedLayer>();
    Object& bubble = Object::Create("bubble", &layer);
    bubble.size = {160, 100};
    bubble.AddComponent<Image>().sprite = puffImage.sprite;
    Object& words = Object::Create("words", &layer);
    words.size = {140, 80};
    auto& text = words.AddComponent<Text>();
    text.text = "drift";
    Object& mask = Object::Create("mask");
    mask.size = {100, 100};
    mask.position = {-200, -300};
    // The box inside is 150 wide and the mask 100, so part of the box is cut off wherever it
    // moves.
    mask.AddComponent<RectMask>();
    Object& boxed = Object::Create("boxed", &mask);
    boxed.size = {150, 40};
    boxed.AddComponent<ColorRect>().color = Color{0.9f, 0.2f, 0.2f, 0.7f};
    Object& under = Object::Create("under");  // drawn before the panel, hidden by it
    under.size = {40, 40};
    under.position = {0, -500};
    under.AddComponent<ColorRect>().color = Color::White();
    const auto panelPx = Pixels(200, 200, 10, 200, 10, false);
    Object& panel = Object::Create("panel");
    panel.size = {200, 200};
    panel.position = {0, -500};
    panel.AddComponent<Image>().sprite =
        Sprite::FromTexture(Texture::FromPixels(200, 200, panelPx.data(), "panel"));

    // Each change sets values from the step number, 1 to 4, and leaves the last ones standing for
    // the changes after it: the puff is at (-70.8, 62.4) when it starts to grow.
    const std::vector<std::function<void(int)>> changes = {
        [&](int i) {
            puff.position = {-100.0f + 7.3f * i, 50.0f + 3.1f * i};
        },
        [&](int i) {
            puff.scale = {0.5f + 0.05f * i, 0.5f + 0.05f * i};
        },
        [&](int i) { puffImage.color.a = 1.0f - 0.07f * i; },
        [&](int i) {
            layer.position = {100.0f - 9.0f * i, 300.0f + 4.5f * i};
        },
        [&](int i) { text.text = i % 2 ? "drift" : "drift away"; },
        [&](int i) {
            boxed.position = {-60.0f + 11.0f * i, 0};
        },
        [&](int i) {
            // From (-105, -405) at step 1 to (-45, -390) at step 4, while the panel that covers it
            // stays at (0, -500).
            under.position = {-125.0f + 20.0f * i, -410.0f + 5.0f * i};  // in and out of hiding
        },
        [&](int i) { layer.rotation = 4.0f * i; },
    };
    const int64_t partsBefore = _engine->FramesDrawnInPart();
    int checked = 0;
    for (size_t c = 0; c < changes.size(); ++c)
        for (int i = 1; i <= 4; ++i) {
            _engine->Step(1.0f / 45);  // whole: the last frame was drawn by Render
            changes[c](i);
            // Read after the whole frame and before the next step, so a higher count afterwards
            // can only come from that step.
            const int64_t parts = _engine->FramesDrawnInPart();
            _engine->Step(1.0f / 45);
            // The first text step, for one, sets the text that is already there.
            if (_engine->FramesDrawnInPart() == parts) continue;  // nothing showed a change
            const auto inPart = Capture();
            _engine->Render();
            ASSERT_EQ(inPart, Capture()) << "change " << c << ", step " << i;
            ++checked;
        }
    // Eight changes of four steps make 32 tries. Without this floor the test could pass with every
    // one of them skipped.
    EXPECT_GE(checked, 20);
    EXPECT_GT(_engine->FramesDrawnInPart(), partsBefore);
}

// One window image is patched after each canvas change and another is scaled whole at the end; the
// two must be equal in every pixel.
TEST(CanvasScalerTest, WindowPartsRedrawnFromAChangedCanvasMatchTheWholeWindow) {
    struct Case {
        int windowWidth, windowHeight;
    };
    // The fixed seed gives the same noise on each run, and with noise a sample taken from the
    // wrong place is very unlikely to match.
    std::mt19937 random(7);
    std::vector<uint32_t> canvas(static_cast<size_t>(kW) * kH);
    for (uint32_t& p : canvas) p = random();
    // These take in smaller, equal and larger scales as well as windows wider than the canvas
    // shape, such as 1920 by 1080.
    for (const Case c : {Case{648, 1152}, Case{405, 720}, Case{1920, 1080}, Case{720, 1280},
                         Case{1000, 1500}, Case{1440, 2560}}) {
        const PixelRect box = CanvasScaler::Letterbox(c.windowWidth, c.windowHeight, kW, kH);
        ASSERT_FALSE(box.Empty());
        EXPECT_TRUE((PixelRect{0, 0, c.windowWidth, c.windowHeight}).Contains(box));
        // The two ratios are compared by cross-multiplying, and kH allows one pixel of width. For
        // a height of 1080 the ideal width is 607.5; 608 gives a difference of 640, within 1280.
        EXPECT_LE(std::abs(box.w * kH - box.h * kW), kH) << "keeps the canvas shape";
        CanvasScaler scaler;
        scaler.Resize(kW, kH, box);
        std::vector<uint32_t> shown(static_cast<size_t>(c.windowWidth) * c.windowHeight);
        // Copied while still all zero, so the bars outside the box match unless one of the
        // scalings writes there.
        std::vector<uint32_t> fresh = shown;
        scaler.Scale(canvas.data(), kW * 4, shown.data(), c.windowWidth * 4, box);
        std::vector<uint32_t> changed = canvas;
        // One part in the inside and one in each of two opposite corners, the last ending exactly
        // at 720 and 1280. Their changes add up in the same canvas.
        for (const PixelRect r :
             {PixelRect{101, 203, 57, 31}, PixelRect{0, 0, 13, 7}, PixelRect{700, 1270, 20, 10}}) {
            for (int y = r.y; y < r.Bottom(); ++y)
                for (int x = r.x; x < r.Right(); ++x)
                    changed[static_cast<size_t>(y) * kW + x] = random();
            // The part has to take in each window pixel whose colour depends on a changed canvas
            // pixel; one left out keeps its old colour and differs from the fresh image.
            scaler.Scale(changed.data(), kW * 4, shown.data(), c.windowWidth * 4,
                         scaler.WindowPart(r));
        }
        scaler.Scale(changed.data(), kW * 4, fresh.data(), c.windowWidth * 4, box);
        EXPECT_EQ(shown, fresh) << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
}  // namespace engine
