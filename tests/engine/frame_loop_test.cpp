// The desktop frame loop: pacing, and frames left out when nothing on screen changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/time.hpp"
#include "engine/ui/graphic.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
class FrameLoopTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // With this flag off the loop may leave out a frame that would look like the last one,
        // which the draw counts below rely on. The base SetUp comes first because this line writes
        // through backend.
        backend->drawEveryFrame = false;
    }
};
}  // namespace

TEST_F(FrameLoopTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    Object& box = Object::Create("box");
    auto& rect = box.AddComponent<ColorRect>();
    Object& label = Object::Create("label");
    auto& text = label.AddComponent<Text>();
    text.text = "hello";
    Object& picture = Object::Create("picture");
    auto& image = picture.AddComponent<Image>();
    // 64 bytes, four for each of the 16 pixels. The replacement picture below is built from the
    // same buffer, so only its texture object is new.
    const std::vector<unsigned char> px(4 * 4 * 4, 255);
    image.sprite = Sprite::FromTexture(Texture::FromPixels(4, 4, px.data(), "a"));

    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The cases build on one another and must stay in this order: "still hidden" expects no draw
    // only because the case before it hid the label. The two cases with drawn set to false account
    // for the two skipped frames checked after the loop.
    const std::vector<Case> cases = {
        {"first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"moved", [&] { box.position.x += 0.25f; }, true},
        {"parent-less object turned", [&] { box.rotation = 10; }, true},
        {"colour", [&] { rect.color.g = 0.5f; }, true},
        {"text", [&] { text.text = "hullo"; }, true},
        {"a new picture with the same size and name",
         [&] { image.sprite = Sprite::FromTexture(Texture::FromPixels(4, 4, px.data(), "a")); },
         true},
        {"hidden", [&] { label.SetActive(false); }, true},
        {"still hidden", [] {}, false},
        {"clear colour", [&] { eng->clearColor = Color::Hex(0x204060); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        const int64_t before = eng->FramesDrawn();
        Frames(1);
        EXPECT_EQ(eng->FramesDrawn() - before, c.drawn ? 1 : 0) << c.what;
    }
    EXPECT_EQ(eng->FramesSkipped(), 2);

    backend->drawEveryFrame = true;  // e.g. the window was uncovered
    const int64_t before = eng->FramesDrawn();
    // Nothing has changed since the last frame, so this draw can come only from the flag.
    Frames(1);
    EXPECT_EQ(eng->FramesDrawn() - before, 1);
}

TEST_F(FrameLoopTest, EveryLoopRoundWaitsForTheRestOfItsFrame) {
    struct Case {
        int fps;
        double wait;
    };
    // 0 is "no target": the loop still waits rather than spinning.
    for (const Case c : {Case{45, 1.0 / 45}, Case{60, 1.0 / 60}, Case{0, 1.0 / 60}}) {
        Time::SetTargetFrameRate(c.fps);
        backend->waits.clear();
        ASSERT_TRUE(eng->Iterate());
        ASSERT_EQ(backend->waits.size(), 1u) << c.fps;
        // 45 fps gives a wait of 1/45, about 0.0222 s, and 0 falls back to 1/60.
        EXPECT_NEAR(backend->waits[0], c.wait, 1e-9) << c.fps;
    }
    // A frame that took longer than its share does not wait at all.
    class Slow : public Component {
    public:
        HeadlessBackend* clock = nullptr;
        // 0.05 s is more than the 1/45 s share set below, so no time is left to wait for.
        void Update() override { clock->SleepSeconds(0.05); }
    };
    Object::Create("slow").AddComponent<Slow>().clock = backend;
    backend->waits.clear();
    Time::SetTargetFrameRate(45);
    ASSERT_TRUE(eng->Iterate());
    EXPECT_TRUE(backend->waits.empty());
}

TEST_F(FrameLoopTest, UntouchedForAWhileTheLoopDrawsAtTheIdleRateAndATouchRestoresIt) {
    Time::SetTargetFrameRate(45);
    Object& box = Object::Create("box");
    box.AddComponent<ColorRect>();
    // Something moves every frame, as balloons drift.
    auto frames = [&](int n) {
        const int64_t drawn = eng->FramesDrawn();
        for (int i = 0; i < n; ++i) {
            // x climbs to 101 and then returns to 0, so it differs from the frame before every
            // time and no frame is left out as unchanged.
            box.position.x = box.position.x > 100 ? 0.0f : box.position.x + 1;
            EXPECT_TRUE(eng->Iterate());
        }
        return eng->FramesDrawn() - drawn;
    };
    EXPECT_EQ(frames(45 * 4), 45 * 4) << "touched a moment ago (start)";
    // With the 180 rounds above this makes 270, or 6 s at 45 fps without a touch. The next 45
    // rounds then draw one in three.
    frames(45 * 2);
    EXPECT_EQ(frames(45), 15) << "idle: 15 frames a second";
    EXPECT_EQ(eng->FramesHeldIdle() % 15, 0);
    Input::InjectTap({0, 0});
    EXPECT_EQ(frames(45), 45) << "touched";
    frames(45 * 6);
    // No round runs between these two calls, so returning from the background must by itself end
    // the idle rate.
    eng->SetBackground(true);
    eng->SetBackground(false);
    EXPECT_EQ(frames(45), 45) << "back from the background";
    eng->idleDrawRate = 0;
    // Another 6 s without a touch, long enough to go idle above, must now change nothing.
    frames(45 * 6);
    EXPECT_EQ(frames(45), 45) << "no idle rate";
}
