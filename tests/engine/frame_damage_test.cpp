// Which parts of the canvas a frame must draw again: those where what is drawn changed,
// unless an unchanged opaque picture above hides them; the whole canvas when most changed.
#include "frame_damage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.hpp"

namespace engine {
namespace {

// Canvas size in pixels; one canvas unit is one pixel, so Pixels only has to move the origin and
// flip y.
constexpr int kW = 720, kH = 1280;

// Measures texts as 10 units a character, one line; knows "opaque" pictures to be opaque.
class FakeMeasurer : public Renderer {
public:
    // These tests need the renderer for text sizes and opaque parts alone, so the drawing calls do
    // nothing.
    void DrawSprite(const Sprite&, const Affine2&, Rect, Color) override {}
    void FillRect(const Affine2&, Rect, Color) override {}
    void DrawText(const std::string&, const TextStyle&, const Affine2&, Rect, float) override {}
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float) override {
        // "hello" is 50 units wide, and the 29 characters of the longer text in the cases below
        // make 290.
        return {10.0f * static_cast<float>(utf8.size()), style.fontSize};
    }
    void PushClip(const Affine2&, Rect) override {}
    void PopClip() override {}
    PixelRect OpaquePart(const Texture& t) const override {
        // The name decides, not the pixels: "soft" is filled with solid white as well, but gets an
        // empty rectangle, meaning that it hides nothing.
        return t.Path() == "opaque" ? PixelRect{0, 0, t.Width(), t.Height()} : PixelRect{};
    }
};

// The name passed here is what OpaquePart later reads as the texture's path.
Sprite Picture(const char* name, int w, int h) {
    const std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 255);
    return *Sprite::FromTexture(Texture::FromPixels(w, h, px.data(), name));
}

// Canvas pixels (y down) of a rectangle given in canvas units (centre origin, y up).
PixelRect Pixels(Rect r) {
    // A rectangle's top edge in canvas units, y + h, becomes its first pixel row: {-200, 200, 50,
    // 50} starts at column 160 and row 640 - 200 - 50 = 390.
    return {static_cast<int>(kW / 2 + r.x), static_cast<int>(kH / 2 - r.y - r.h),
            static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool Covered(const std::vector<PixelRect>& regions, PixelRect area) {
    // Every pixel of the area lies in some region (checked on a coarse grid and the corners).
    for (int y = area.y; y < area.Bottom(); y += 3)
        for (int x = area.x; x < area.Right(); x += 3) {
            bool in = false;
            // Any one region will do for each pixel, so several regions may cover the area between
            // them.
            for (const PixelRect& r : regions) in = in || r.Contains(PixelRect{x, y, 1, 1});
            if (!in) return false;
        }
    return true;
}

// Pixels shared by overlapping regions count once for each, so the limits below also bound
// wasteful overlap.
int64_t Area(const std::vector<PixelRect>& regions) {
    int64_t a = 0;
    for (const PixelRect& r : regions) a += r.Area();
    return a;
}

// The scene of one frame, as the drawing walk would hand it over.
struct Scene {
    Sprite soft = Picture("soft", 50, 50);
    Sprite cover = Picture("opaque", 300, 300);
    Rect moving{-200, 200, 50, 50};
    Rect still{200, -400, 50, 50};
    Rect page{-150, -150, 300, 300};
    // Draws the opaque page last instead of first, so it hides what lies under it.
    bool pageOnTop = false;
    // Changes the order of the moving picture and the half-transparent rectangle, which overlap in
    // x -190 to -150 and y 210 to 250.
    bool swapped = false;
    // Covers the whole canvas at first. It applies only to the moving picture and the rectangle
    // overlapping it.
    Rect clip{-360, -640, 720, 1280};
    std::string text = "hello";
    Color clear = Color::Black();
    std::vector<Rect> extra;

    // Hands over one whole frame. Each call is followed by Compare, which sets that frame against
    // the one before.
    void Draw(FrameDamage& d) const {
        d.Begin(clear);
        const Affine2 at;
        if (!pageOnTop) d.DrawSprite(cover, at, page, Color::White());
        d.PushClip(at, clip);
        if (swapped) d.FillRect(at, Rect{-190, 210, 50, 50}, Color{1, 0, 0, 0.5f});
        d.DrawSprite(soft, at, moving, Color::White());
        if (!swapped) d.FillRect(at, Rect{-190, 210, 50, 50}, Color{1, 0, 0, 0.5f});
        d.PopClip();
        d.DrawSprite(soft, at, still, Color::White());
        TextStyle style;
        // Without wrapping the text stays on one line and can run past its box, which is only 20
        // units wide.
        style.wrap = false;
        d.DrawText(text, style, at, Rect{0, 500, 20, 30}, 1.0f);
        for (const Rect& r : extra) d.FillRect(at, r, Color::White());
        if (pageOnTop) d.DrawSprite(cover, at, page, Color::White());
    }
};

TEST(FrameDamageTest, TheFirstFrameIsWholeAndTheSameFrameAgainIsNothing) {
    FakeMeasurer m;
    FrameDamage d(m, kW, kH);
    Scene s;
    std::vector<PixelRect> regions;
    s.Draw(d);
    EXPECT_TRUE(d.Compare(regions));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], (PixelRect{0, 0, kW, kH}));
    s.Draw(d);
    EXPECT_FALSE(d.Compare(regions));
    EXPECT_TRUE(regions.empty());
    // Drops the remembered frame, so even an identical scene counts as a first one.
    d.Forget();
    s.Draw(d);
    EXPECT_TRUE(d.Compare(regions)) << "after someone else drew the canvas";
}

TEST(FrameDamageTest, OnlyWhatChangedIsDrawnAgainUnlessItIsHiddenOrMostOfTheCanvas) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // What Compare must return. When it is true the area limit is not checked.
        bool whole;
        std::vector<Rect> mustCover;  // canvas units
        int64_t mostArea;             // of all regions together
    };
    // oldPlace is where the scene starts. Both places fit in a square of 100 units, and a margin
    // of 10 on each side gives the 120 * 120 allowed below.
    const Rect oldPlace{-200, 200, 50, 50}, newPlace{-150, 150, 50, 50};
    // The moved clip still holds the whole picture, yet the picture must be drawn again: a
    // different clip counts as a change in itself. The last case adds 720 * 1000 of the canvas's
    // 720 * 1280 units, about 78 percent, which is enough for a whole redraw.
    const std::vector<Case> cases = {
        {"a picture moved",
         [&](Scene& s) { s.moving = newPlace; },
         false,
         {oldPlace, newPlace},
         // both places and their margins, not the still picture or the text
         120 * 120},
        {"two pictures changed places in the stack",
         [](Scene& s) { s.swapped = true; },
         false,
         {Rect{-190, 210, 40, 40}},
         70 * 70},
        {"a text grew out of its box",
         [](Scene& s) { s.text = "hello, and a long while since"; },
         false,
         {Rect{0, 500, 290, 30}},
         400 * 60},
        {"the clip moved",
         [](Scene& s) {
             s.clip = Rect{-360, 0, 720, 640};
         },
         false,
         {Rect{-200, 200, 50, 50}},
         100 * 100},
        {"another clear colour", [](Scene& s) { s.clear = Color::White(); }, true, {}, 0},
        {"most of the canvas",
         [](Scene& s) {
             s.extra.push_back({-360, -640, 720, 1000});
         },
         true,
         {},
         0},
    };
    FakeMeasurer m;
    for (const Case& c : cases) {
        // A new tracker and scene for each case, so that no change carries over into the next.
        FrameDamage d(m, kW, kH);
        Scene s;
        std::vector<PixelRect> regions;
        s.Draw(d);
        // Makes the unchanged scene the frame to compare with; the result, a whole canvas, is of
        // no interest.
        d.Compare(regions);
        c.change(s);
        s.Draw(d);
        EXPECT_EQ(d.Compare(regions), c.whole) << c.what;
        for (const Rect& r : c.mustCover) EXPECT_TRUE(Covered(regions, Pixels(r))) << c.what;
        if (!c.whole) {
            // Guards against a change that goes unnoticed, which would pass the upper limit.
            EXPECT_GT(Area(regions), 0) << c.what;
            EXPECT_LE(Area(regions), c.mostArea) << c.what;
        }
    }
}

TEST(FrameDamageTest, AnUnchangedOpaquePictureHidesChangesBelowItButNotAbove) {
    FakeMeasurer m;
    for (const bool pageOnTop : {true, false}) {
        FrameDamage d(m, kW, kH);
        Scene s;
        s.pageOnTop = pageOnTop;
        s.moving = {-100, -100, 50, 50};  // under the page
        std::vector<PixelRect> regions;
        s.Draw(d);
        d.Compare(regions);
        // Both places lie within the page, which spans -150 to 150. Together they fill the 100 by
        // 100 units that must be redrawn when the page is below.
        s.moving = {-50, -50, 50, 50};  // still under it
        s.Draw(d);
        EXPECT_FALSE(d.Compare(regions));
        if (pageOnTop)
            EXPECT_TRUE(regions.empty()) << "hidden in both frames";
        else
            EXPECT_TRUE(Covered(regions, Pixels({-100, -100, 100, 100}))) << "drawn over it";
    }
}

TEST(FrameDamageTest, APictureHalfUnderAnOpaqueOneIsDrawnAgainOnlyWhereItShows) {
    FakeMeasurer m;
    FrameDamage d(m, kW, kH);
    Scene s;
    s.pageOnTop = true;              // page: x -150..150, y -150..150 (canvas units)
    s.moving = {-100, 120, 50, 50};  // its top 20 units stand out above the page
    std::vector<PixelRect> regions;
    s.Draw(d);
    d.Compare(regions);
    // The top now reaches y 175. Above the page's edge at 150 the two places span x -100 to -40,
    // which gives the 60 by 25 strip checked below.
    s.moving = {-90, 125, 50, 50};
    s.Draw(d);
    EXPECT_FALSE(d.Compare(regions));
    EXPECT_TRUE(Covered(regions, Pixels({-100, 150, 60, 25})));
    // The page's top edge is pixel row 640 + 150 - 300 = 490; regions may reach two rows past it
    // as a margin.
    for (const PixelRect& r : regions)
        EXPECT_LE(r.Bottom(), Pixels({-150, -150, 300, 300}).y + 2) << "nothing under the page";
}

TEST(FrameDamageTest, ManyScatteredChangesBecomeAFewRegionsThatStillCoverThem) {
    FakeMeasurer m;
    FrameDamage d(m, kW, kH);
    Scene s;
    std::vector<PixelRect> regions;
    s.Draw(d);
    d.Compare(regions);
    // Twenty small squares along a diagonal, from (-350, -600) to (277, 483), none touching
    // another. They are drawn after the page, so those over it show and must be covered too.
    for (int i = 0; i < 20; ++i)
        s.extra.push_back({-350.0f + 33.0f * i, -600.0f + 57.0f * i, 10, 10});
    s.Draw(d);
    EXPECT_FALSE(d.Compare(regions));
    // Merging may take in unchanged pixels to stay within this limit, but it may not lose a
    // changed one.
    EXPECT_LE(regions.size(), FrameDamage::kMaxRegions);
    for (const Rect& r : s.extra) EXPECT_TRUE(Covered(regions, Pixels(r)));
}

}  // namespace
}  // namespace engine
