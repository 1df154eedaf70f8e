/*
 * Steps a headless engine through frames of a given length and checks what timers and tweens have
 * done by then, so results depend on summed frame time and not on how fast the test runs. Timers
 * and tweens are tied to an Object and end with it. The ease curves and DeviceClock are tested
 * without the engine, the clock both as a settable static and as a conversion from Unix seconds to
 * ticks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/ease.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

using TimeTweenTest = testsupport::HeadlessEngineTest;

TEST_F(TimeTweenTest, TimeScaleZeroStopsScaledTimeWhileUnscaledGoesOn) {
    Object& o = Object::Create("o");
    int scaledFired = 0, unscaledFired = 0;
    Timers::After(&o, 0.5f, [&] { ++scaledFired; });
    Timers::After(
        &o, 0.5f, [&] { ++unscaledFired; }, true);
    Tweens::LocalMoveX(o, 100, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Object& p = Object::Create("p");
    Tweens::LocalMoveX(p, 100, 1.0f).SetEase(Ease::Linear);

    Time::SetTimeScale(0);
    // Thirty frames of 1/30 s make one second, enough for the 0.5 s timers and the 1 s tweens, so
    // whatever has not moved was held by the scale.
    Frames(30, 1.0f / 30);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 30, 1e-6);
    EXPECT_EQ(scaledFired, 0);
    EXPECT_EQ(unscaledFired, 1);
    EXPECT_NEAR(o.position.x, 100, 1e-3) << "the unscaled tween finished";
    EXPECT_FLOAT_EQ(p.position.x, 0) << "the scaled tween did not move";

    // The scaled timer and tween still have their full time ahead of them, and one more second
    // finishes both.
    Time::SetTimeScale(1);
    Frames(30, 1.0f / 30);
    EXPECT_EQ(scaledFired, 1);
    EXPECT_NEAR(p.position.x, 100, 1e-3);
}

TEST(EaseTest, CurvesAtAFewPoints) {
    // The values follow the usual formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and OutExpo
    // at 0.5 is 1 - 2^-5 = 0.96875.
    struct Case {
        Ease ease;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InSine, 0.5f, 0.29289f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-4) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        // The end must be exact. The OutExpo formula 1 - 2^(-10t) gives about 0.99902 at 1, so
        // that point needs its own case, or a tween would stop short of its target.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    }
}

TEST_F(TimeTweenTest, TweenCompletesOnceAfterItsDelayAndStopsWithItsObject) {
    Object& o = Object::Create("o");
    int done = 0;
    Tweens::Scale(o, 2.0f, 0.5f).SetDelay(0.5f).OnComplete([&] { ++done; });
    Frames(20, 0.05f);  // 1.0 s: delay + duration
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o.scale.x, 2.0f);

    Object& gone = Object::Create("gone");
    int goneDone = 0;
    Tweens::LocalMove(gone, {50, 50}, 1.0f).OnComplete([&] { ++goneDone; });
    gone.Destroy();
    // Two seconds is twice the tween's length, so a tween that outlived its object would have
    // completed by now.
    Frames(40, 0.05f);
    EXPECT_EQ(goneDone, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TimeTweenTest, KillStopsTweensOfAnObjectAndItsChildren) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent);
    Object& other = Object::Create("other");
    int completed = 0;
    Tweens::LocalMoveY(parent, 10, 1).OnComplete([&] { ++completed; });
    Tweens::Rotate(child, 90, 1).OnComplete([&] { ++completed; });
    Tweens::LocalMoveY(other, 10, 1);
    // Completing puts each killed tween at its end value and runs its callback within the call.
    // The result counts the child's tween too, but not the one on other.
    EXPECT_EQ(Tweens::Kill(parent, /*complete=*/true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(child.rotation, 90);
    Frames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TimeTweenTest, RepeatingTimerEndsWithItsOwner) {
    Object& o = Object::Create("o");
    int ticks = 0;
    Timers::Every(&o, 0.1f, [&] { ++ticks; });
    // Ten frames of one period each must give ten ticks, so rounding in the summed float times may
    // not lose one.
    Frames(10, 0.1f);
    EXPECT_EQ(ticks, 10);
    o.Destroy();
    Frames(1, 0.1f);  // the owner lives until this frame ends
    const int atRemoval = ticks;
    Frames(10, 0.1f);
    EXPECT_EQ(ticks, atRemoval);
}

TEST(DeviceClockTest, ManualClockMovesOnlyWhenTold) {
    DeviceClock::Set(DeviceClock::kUnixEpochTicks);
    DeviceClock::Advance(1.5);
    EXPECT_EQ(DeviceClock::NowTicks(), DeviceClock::kUnixEpochTicks + 15'000'000);
    // The manual clock is static and would otherwise stay in force for later tests.
    DeviceClock::UseRealClock();
    EXPECT_GT(DeviceClock::NowTicks(), DeviceClock::kUnixEpochTicks);
}

TEST(DeviceClockTest, RealClockReadingsCoverYearsOneToNineThousand) {
    struct Case {
        const char* what;
        int64_t seconds, nanoseconds, offset, ticks;
    };
    // A tick is 100 ns, counted from 0001-01-01 in local time, so the offset is added: 1601 gives
    // (62,135,596,800 - 11,644,473,600) * 10,000,000. Both 1601 and 2262-04-12 lie outside what
    // int64 nanoseconds since 1970 can hold, so the conversion can't go through that unit.
    const Case cases[] = {
        {"1970 at UTC", 0, 0, 0, DeviceClock::kUnixEpochTicks},
        {"1970 nine hours east", 0, 0, 9 * 3600,
         DeviceClock::kUnixEpochTicks + 9 * 3600 * DeviceClock::kTicksPerSecond},
        {"nanoseconds truncated to ticks", 0, 999'999'999, 0,
         DeviceClock::kUnixEpochTicks + 9'999'999},
        {"0001-01-01", -62'135'596'800, 0, 0, 0},
        {"1601-01-01", -11'644'473'600, 0, 0, 504'911'232'000'000'000},
        {"2262-04-12", 9'223'372'800, 0, 0, 713'589'696'000'000'000},
        {"9999-12-31 23:59:59.9999999", 253'402'300'799, 999'999'900, 0, DeviceClock::kMaxTicks},
        {"1601 read in a zone west of UTC", -11'644'473'600 + 5 * 3600, 0, -5 * 3600,
         504'911'232'000'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceClock::TicksFromUnixTime(c.seconds, c.nanoseconds, c.offset), c.ticks)
            << c.what;
}

TEST(DeviceClockTest, ClockOutsideTheStoredRangeIsClampedAndLogged) {
    Log::SetQuiet(true);
    struct Case {
        const char* what;
        int64_t seconds, offset, ticks;
    };
    // Adding the offsets below to these limits would overflow int64, which is undefined for signed
    // integers, so such seconds have to be caught before the sum is formed.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(),
                      kMin = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {"year 10000", 253'402'300'800, 0, DeviceClock::kMaxTicks},
        {"9999 pushed over by the zone", 253'402'300'799, 3600, DeviceClock::kMaxTicks},
        {"before year 1", -62'135'596'801, 0, 0},
        {"before year 1 by the zone", -62'135'596'800, -60, 0},
        {"largest time_t", kMax, 3600, DeviceClock::kMaxTicks},
        {"smallest time_t", kMin, -3600, 0},
    };
    for (const Case& c : cases) {
        Log::SetQuiet(true);
        EXPECT_EQ(DeviceClock::TicksFromUnixTime(c.seconds, 0, c.offset), c.ticks) << c.what;
        EXPECT_NE(Log::LastError().find("outside years 1 to 9999"), std::string::npos) << c.what;
    }
    Log::SetQuiet(false);
}
