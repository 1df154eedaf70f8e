/*
 * Checks fades of an object's CanvasGroup alpha by starting them with CanvasFader::Begin and
 * stepping frames of 1/60 s. Begin takes the target, the direction (true fades out), the duration,
 * whether to use the unscaled clock, and a callback for the end. The tests stop, speed up or
 * restart the fade and then compare the alpha with the time passed.
 */
#include "ui/canvas_fader.hpp"

#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "support/headless_engine.hpp"

using namespace engine;
using Yorrel::UI::CanvasFader;

namespace {

class CanvasFaderTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        target = &Object::Create("Page");
    }
    // Use only after Begin: SetUp adds no CanvasGroup, so before that there may be none to read.
    float Alpha() const { return target->GetComponent<CanvasGroup>()->alpha; }
    Object* target = nullptr;
    int finished = 0;
};

TEST_F(CanvasFaderTest, FadeOnTheUnscaledClockFollowsRealTimeWhateverTheTimeScale) {
    // The second pass reuses the target and restarts a fader that has already finished and
    // disabled itself.
    for (float scale : {0.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        finished = 0;
        Time::SetTimeScale(scale);
        auto& fader = CanvasFader::Begin(*target, false, 0.25f, true, [this] { ++finished; });
        Frames(12);  // 0.2 s
        EXPECT_EQ(finished, 0);
        // 0.2 s of 0.25 s is 0.8 of the way in.
        EXPECT_NEAR(Alpha(), 0.8f, 0.02f);
        Frames(6);  // 0.3 s
        EXPECT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        EXPECT_EQ(fader.State(), CanvasFader::FadeState::None);
        EXPECT_FALSE(fader.Enabled());
    }
}

TEST_F(CanvasFaderTest, FadeOnTheScaledClockStandsStillWhileTheClockIsStopped) {
    CanvasFader::Begin(*target, true, 0.5f, false, [this] { ++finished; });
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(finished, 0);
    Time::SetTimeScale(1.0f);
    // Half a second is 30 frames; one more leaves room for rounding.
    Frames(31);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(CanvasFaderTest, SecondBeginRestartsWithTheNewDirectionDurationAndCallback) {
    int first = 0, second = 0;
    auto& a = CanvasFader::Begin(*target, true, 1.0f, true, [&] { ++first; });
    Frames(30);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    auto& b = CanvasFader::Begin(*target, false, 0.1f, true, [&] { ++second; });
    EXPECT_EQ(&a, &b) << "the target keeps one fader";
    // A restart takes the start value of its own direction at once and does not go on from the 0.5
    // reached before.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Frames(7);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(CanvasFaderTest, ZeroDurationEndsOnTheFirstFrameEvenWithTheClockStopped) {
    Time::SetTimeScale(0.0f);
    // On the stopped clock both the elapsed time and the duration are 0, so a plain division for
    // the progress would be 0 / 0.
    CanvasFader::Begin(*target, false, 0.0f, false, [this] { ++finished; });
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "never NaN";
}

TEST_F(CanvasFaderTest, CallbackMayChainTheNextFadeOnTheSameTarget) {
    auto& fader = CanvasFader::Begin(*target, false, 0.1f, true, [this] {
        CanvasFader::Begin(*target, true, 0.1f, true, [this] { ++finished; });
    });
    Frames(7);
    EXPECT_EQ(fader.State(), CanvasFader::FadeState::FadeOut);
    EXPECT_TRUE(fader.Enabled()) << "finishing the first fade must not switch off the chained one";
    Frames(7);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

}  // namespace
