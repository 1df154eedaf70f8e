// Subtrees composed once into a picture: they look as if drawn directly, and are composed
// again only when what they hold changes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "sdl/sdl_backend.hpp"
#include "support/headless_engine.hpp"
#include "support/sdl_engine.hpp"

namespace engine {
namespace {

// The canvas in units. A captured frame has one pixel per unit, which the index sum in Channel
// depends on.
constexpr int kW = 720, kH = 1280;

class CachedLayerTest : public testsupport::SdlEngineTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since the next line already uses _engine.
        SdlEngineTest::SetUp();
        _engine->clearColor = Color::Hex(0x808080);
    }

    // Draws a frame and keeps its pixels.
    std::vector<uint8_t> Frame() {
        _engine->Render();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(_backend->CaptureFrame(px, w, h));
        EXPECT_EQ(w * h, kW * kH);
        return px;
    }
    // Canvas points have their origin in the centre and y up, while pixel rows run down from the
    // top, so y is flipped. Point (0, 0) is row 640, column 360, byte (640 * 720 + 360) * 4. x may
    // run from -360 to 359 and y from -639 to 640; nothing checks this.
    static int Channel(const std::vector<uint8_t>& px, int x, int y, int c) {
        return px[(static_cast<size_t>(kH / 2 - y) * kW + static_cast<size_t>(kW / 2 + x)) * 4 + c];
    }
    // Largest difference of any colour channel inside a canvas rectangle.
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Rect r) {
        // The right and top edges of r are left out, and so is alpha (c = 3).
        int most = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x)
                for (int c = 0; c < 3; ++c)
                    most = std::max(most, std::abs(Channel(a, x, y, c) - Channel(b, x, y, c)));
        return most;
    }

    // A balloon-like subtree: a picture with soft, see-through edges, a box, a clipped box.
    Object& Subtree(Vec2 at) {
        std::vector<uint8_t> px(64 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &px[(y * 64 + x) * 4];
                p[0] = 240, p[1] = 120, p[2] = 40;
                // Steps to the nearest border decide the alpha: 3 steps in gives 120, 5 gives 200,
                // and from 6 on the picture is solid.
                const int edge = std::min({x, y, 63 - x, 31 - y});
                p[3] = static_cast<uint8_t>(edge >= 6 ? 255 : edge * 40);
            }
        Object& o = Object::Create("layer");
        o.position = at;
        o.size = {128, 64};
        auto& image = o.AddComponent<Image>();
        image.sprite = Sprite::FromTexture(Texture::FromPixels(64, 32, px.data(), "soft"));
        // The order of creation matters: box becomes Children()[0] and mask Children()[1], and the
        // recompose test picks them by index.
        Object& box = Object::Create("box", &o);
        box.position = {20, 0};
        box.size = {30, 30};
        box.AddComponent<ColorRect>().color = Color{0, 0, 1, 0.5f};
        Object& mask = Object::Create("mask", &o);
        mask.position = {-40, 0};
        mask.size = {20, 20};
        mask.AddComponent<RectMask>();
        Object& inside = Object::Create("inside", &mask);
        // Larger than its 20 by 20 mask, so green outside the mask would show that the clip was
        // lost.
        inside.size = {60, 60};
        inside.AddComponent<ColorRect>().color = Color::Hex(0x00ff00);
        return o;
    }
};

// Draws one scene twice, through the layer and then with the layer disabled. The compared
// rectangle reaches a little past the layer, which covers x -164 to -36 and y 168 to 232, so a
// wrong edge shows too.
TEST_F(CachedLayerTest, LooksLikeTheSubtreeDrawnDirectly) {
    Object& o = Subtree({-100, 200});
    auto& layer = o.AddComponent<CachedLayer>();
    const auto cached = Frame();
    layer.SetEnabled(false);
    const auto direct = Frame();
    // One compose after both frames means the first used the layer and the second did not;
    // otherwise the comparison would prove nothing.
    ASSERT_EQ(layer.Composes(), 1);
    // Soft edges go through one multiply and divide by their cover: a step or two at most.
    EXPECT_LE(MaxDifference(cached, direct, Rect{-170, 160, 140, 80}), 2);
    // The clip inside the layer still held: green only within the mask.
    EXPECT_EQ(Channel(cached, -140, 200, 1), 255);
    // The mask ends at y 210 and the green box at 230, so only the clip keeps green away from y
    // 215.
    EXPECT_EQ(Channel(cached, -140, 215, 1), Channel(direct, -140, 215, 1));
    EXPECT_NE(Channel(cached, -140, 215, 1), 255);
}

TEST_F(CachedLayerTest, ComposedAgainOnlyWhenWhatItHoldsChanges) {
    Object& o = Subtree({0, 0});
    // The group sits on the layer's own object, so its alpha can be applied to the finished
    // picture without composing again.
    o.AddComponent<CanvasGroup>();
    auto& layer = o.AddComponent<CachedLayer>();
    // A reference to the component's plain field: the colour is changed with no call that could
    // tell the layer.
    auto& box = o.Children()[0]->GetComponent<ColorRect>()->color;
    struct Case {
        const char* what;
        std::function<void()> change;
        // The running total of Composes(), not the step of this case. The changes pile up on one
        // object, so the order of the cases matters.
        int composes;
    };
    const std::vector<Case> cases = {
        {"first frame", [] {}, 1},
        {"nothing changed", [] {}, 1},
        {"moved",
         [&] {
             o.position = {-200, -300};
         },
         1},
        {"turned", [&] { o.rotation = 30; }, 1},
        {"faded", [&] { o.GetComponent<CanvasGroup>()->alpha = 0.5f; }, 1},
        {"a child's colour", [&] { box = Color::Hex(0xff0000); }, 2},
        {"a child hidden", [&] { o.Children()[1]->SetActive(false); }, 3},
        {"resized",
         [&] {
             o.size = {100, 64};
         },
         4},
    };
    for (const Case& c : cases) {
        c.change();
        Frame();
        EXPECT_EQ(layer.Composes(), c.composes) << c.what;
    }
}

TEST_F(CachedLayerTest, AMovedPictureLandsWhereTheObjectIs) {
    Object& o = Subtree({0, 0});
    o.AddComponent<CachedLayer>();
    // Composes the picture at the origin, so that the move below acts on a picture already kept.
    Frame();
    o.position = {-200, -300};
    const auto moved = Frame();
    EXPECT_EQ(Channel(moved, -200 - 40, -300, 1), 255);  // the clipped green box came along
    // 128 is the green of the grey clear colour 0x808080.
    EXPECT_EQ(Channel(moved, -40, 0, 1), 128);           // and left nothing behind
}

TEST_F(CachedLayerTest, AnOpaqueLayerIsCopiedOverWhatLiesBehind) {
    Object& back = Object::Create("back");
    back.size = {400, 400};
    back.AddComponent<ColorRect>().color = Color::Hex(0xff0000);
    Object& o = Object::Create("front");
    o.size = {100, 100};
    o.AddComponent<ColorRect>().color = Color::Hex(0x2040ff);
    o.AddComponent<CachedLayer>().opaque = true;
    const auto px = Frame();
    EXPECT_EQ(Channel(px, 0, 0, 0), 0x20);
    EXPECT_EQ(Channel(px, 0, 0, 2), 0xff);
    // x 100 is past the front's edge at 50 but within the back's, which ends at 200.
    EXPECT_EQ(Channel(px, 100, 0, 0), 0xff);  // outside it, the red
}

class CachedLayerHeadlessTest : public testsupport::HeadlessEngineTest {};

// The fallback when no picture can be composed: both rectangles, parent and child, reach the
// renderer directly and the compose count stays at zero.
TEST_F(CachedLayerHeadlessTest, ARendererWithoutPicturesDrawsTheSubtree) {
    Object& o = Object::Create("layer");
    o.size = {50, 50};
    o.AddComponent<ColorRect>();
    Object::Create("child", &o).AddComponent<ColorRect>();
    auto& layer = o.AddComponent<CachedLayer>();
    eng->Render();
    EXPECT_EQ(backend->renderer.rectsDrawn, 2);
    EXPECT_EQ(layer.Composes(), 0);
}

}  // namespace
}  // namespace engine
