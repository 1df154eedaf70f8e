/*
 * Checks how the main clock turns engine frames and time away into published game time, real time
 * and catch-up time, and what the play-time count and the auto-save make of them. The fixture
 * subscribes to the three published values and records them in lists, which the tests clear before
 * the step they measure. A return to the app is made by moving the device clock and then raising
 * the app-active event.
 */
#include "main/clock/game_timer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_app_event_handler.hpp"
#include "engine/kv_store.hpp"
#include "save/save_manager.hpp"
#include "support/stall_fixture.hpp"

using namespace Yorrel;
using Yorrel::Scene::Main::GamePlayTimer;
using Yorrel::Scene::Main::GameTimer;

namespace {
class GameTimerTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        StallGameTest::SetUp();
        StartServices();
        save = SaveManager::Instance();
        {
            engine::World::BuildScope scope;
            timer = &engine::Object::Create("GameTimer").AddComponent<GameTimer>();
        }
        subs.push_back(
            GameTimer::DeltaTime().SubscribeChanges([this](float v) { delta.push_back(v); }));
        subs.push_back(
            GameTimer::RealTime().SubscribeChanges([this](float v) { real.push_back(v); }));
        subs.push_back(GameTimer::ComeBackDeltaTime().SubscribeChanges(
            [this](float v) { comeBack.push_back(v); }));
    }
    /// Time away as the clock sees it: the device clock moves, then the app returns.
    void ReturnAfter(double seconds) {
        // The clock has to move first, because the time away is worked out while the event is
        // being handled.
        engine::DeviceClock::Advance(seconds);
        MainAppEventHandler::OnAppActiveEvent().OnNext();
    }
    SaveManager* save = nullptr;
    GameTimer* timer = nullptr;
    std::vector<engine::Subscription> subs;
    std::vector<float> delta, real, comeBack;
};
}  // namespace

TEST_F(GameTimerTest, FramesPublishGameAndRealTimeByPlaySpeed) {
    struct Case {
        // A speed above 1 multiplies the frame (100 × 0.02 = 2.0), but 0.5 still gives the full
        // 0.02: game time never runs slower than real time here.
        float speed, want;
    } cases[] = {{1, 0.02f}, {100, 2.0f}, {0.5f, 0.02f}};
    Frames(1, 0.01f);  // first frame: Start
    for (const Case& c : cases) {
        GameTimer::SetPlaySpeed(c.speed);
        delta.clear();
        real.clear();
        Frames(1, 0.02f);
        ASSERT_EQ(delta.size(), 1u);
        EXPECT_FLOAT_EQ(delta[0], c.want) << c.speed;
        EXPECT_FLOAT_EQ(real[0], 0.02f);
    }
}

TEST_F(GameTimerTest, EqualFramesStillCountButAStoppedClockIsQuiet) {
    Frames(1, 0.02f);
    delta.clear();
    const float tapsBefore = GameTimer::GuchiDuration;
    Frames(3, 0.02f);
    // A value that notified only on change would report none of these three, as each frame repeats
    // the 0.02 before it.
    EXPECT_EQ(delta.size(), 3u) << "frames of equal length are not lost";
    EXPECT_NEAR(GameTimer::GuchiDuration - tapsBefore, 0.06f, 1e-5);

    engine::Time::SetTimeScale(0);  // a popup stops the engine clock
    delta.clear();
    Frames(5, 0.02f);
    // The step from 0.02 to 0 is passed on so that listeners see the stop; the four zeros after it
    // are not repeated.
    EXPECT_EQ(delta, (std::vector<float>{0.0f})) << "one zero, then nothing";
    EXPECT_NEAR(GameTimer::GuchiDuration - tapsBefore, 0.06f, 1e-5);
    engine::Time::SetTimeScale(1);
}

TEST_F(GameTimerTest, TimeAwayIsAppliedOnceFromSixWholeSeconds) {
    Frames(1, 0.02f);
    save->ServedFoodsAvailableTime = 300;
    save->Time = engine::DeviceClock::NowTicks();
    delta.clear();
    ReturnAfter(5.9);
    EXPECT_TRUE(delta.empty()) << "under six seconds nothing is applied";
    EXPECT_EQ(save->Time, engine::DeviceClock::NowTicks()) << "but the reference moves";

    // Measured from the return before it. Had the reference stayed put, this would come to 5.9 +
    // 6.0 = 11.9 s.
    ReturnAfter(6.0);
    ASSERT_EQ(delta.size(), 1u);
    // The catch-up adds the time away to the last published value. No frame runs in between, so
    // the next return builds on 6.02 in turn.
    EXPECT_FLOAT_EQ(delta[0], 0.02f + 6.0f);

    delta.clear();
    real.clear();
    ReturnAfter(1000);
    // The catch-up value is cut to the 300 s of stock, while the game time below still gets the
    // full 1000 s.
    EXPECT_EQ(comeBack.back(), 300.0f) << "limited to the stock left";
    EXPECT_FLOAT_EQ(delta.back(), 6.02f + 1000.0f);

    save->ServedFoodsAvailableTime = 2000;
    ReturnAfter(1000);
    EXPECT_EQ(comeBack.back(), 1000.0f);

    MainAppEventHandler::OnAppInactiveEvent().OnNext();
    // Going inactive puts the value back to -1, which marks that no catch-up is under way.
    EXPECT_EQ(comeBack.back(), -1.0f);
}

TEST_F(GameTimerTest, AClockSetBackAppliesNothing) {
    Frames(1, 0.02f);
    save->Time = engine::DeviceClock::NowTicks();
    delta.clear();
    // An hour backwards. The negative difference must not reach the listeners, and the reference
    // follows the clock back.
    engine::DeviceClock::Advance(-3600);
    MainAppEventHandler::OnAppActiveEvent().OnNext();
    EXPECT_TRUE(delta.empty());
    EXPECT_EQ(save->Time, engine::DeviceClock::NowTicks());
}

TEST_F(GameTimerTest, PlayTimeCountsWholeSecondsOfGameTime) {
    {
        engine::World::BuildScope scope;
        engine::Object::Create("GamePlayTimer").AddComponent<GamePlayTimer>();
    }
    const int64_t before = save->PlayTimeSum;
    // Publishes directly, without frames: 0.4 + 0.5 = 0.9 is no whole second yet, and the 0.3
    // below makes 1.2, which counts one.
    for (float v : {0.4f, 0.5f}) GameTimer::DeltaTime().SetValueAndForceNotify(v);
    EXPECT_EQ(save->PlayTimeSum, before);
    GameTimer::DeltaTime().SetValueAndForceNotify(0.3f);
    EXPECT_EQ(save->PlayTimeSum, before + 1);

    save->PlayTimeSum = INT64_MAX - 1;
    // A day on top of INT64_MAX - 1 would overflow the signed count, so it has to stop at the
    // maximum.
    GameTimer::DeltaTime().SetValueAndForceNotify(86400.0f);
    EXPECT_EQ(save->PlayTimeSum, INT64_MAX) << "a full count stays full";
}

TEST_F(GameTimerTest, TheSaveAtAReturnHoldsTheTimeAwayApplied) {
    {
        engine::World::BuildScope scope;
        engine::Object::Create("GamePlayTimer").AddComponent<GamePlayTimer>();
    }
    Frames(1, 0.02f);
    // Starts from a written save, so that the stored numbers read below can be told from what the
    // return adds.
    save->Save(true);
    auto& store = engine::KvStore::Shared();
    const int64_t played = save->PlayTimeSum;

    ReturnAfter(1000);  // long enough for the auto-save to fall due at once
    ASSERT_GE(save->PlayTimeSum, played + 1000);
    // The auto-save fell due while the time away was published, and ran once it was applied.
    EXPECT_EQ(std::stoll(store.GetString("PREF_KEY_PLAY_TIME_SUM_0")), save->PlayTimeSum);
    EXPECT_EQ(std::stoll(store.GetString("PREF_KEY_GAME_TIME_0")), engine::DeviceClock::NowTicks());
    EXPECT_EQ(save->AutoSaveTime(), 0.0f);

    // A crash now: the next start finds the time away already spent, not lost.
    const int64_t inMemory = save->PlayTimeSum;
    // Reloads the scenario from the store, as a fresh start would; an equal sum shows that nothing
    // lived in memory alone.
    save->LoadScenarioData(0);
    EXPECT_EQ(save->PlayTimeSum, inMemory);

    // A short return saves nothing and leaves the auto-save count running.
    Frames(1, 0.02f);
    ReturnAfter(60);
    EXPECT_EQ(std::stoll(store.GetString("PREF_KEY_PLAY_TIME_SUM_0")), inMemory);
    // The frame adds 0.02 and the return 60.02, its 60 s plus the last frame's value.
    EXPECT_NEAR(save->AutoSaveTime(), 0.02f + 60.02f, 1e-3);
}

TEST_F(GameTimerTest, AMinimisedWindowGivesNoDoubleProgress) {
    {
        engine::World::BuildScope scope;
        engine::Object::Create("AppEvents").AddComponent<MainAppEventHandler>();
    }
    Frames(2, 0.02f);
    // More than the hundred seconds away, so the stock does not cut the catch-up value.
    save->ServedFoodsAvailableTime = 5000;
    delta.clear();
    comeBack.clear();

    eng->SetBackground(true);  // minimised: the app is paused and runs no frames
    engine::DeviceClock::Advance(100);
    // 4500 calls of 1/45 s would also make 100 s. Were they counted besides the catch-up, the
    // total would be near 200.
    Frames(45 * 100, 1.0f / 45);  // the loop goes on calling meanwhile
    EXPECT_TRUE(delta.empty()) << "no frames in the background";
    eng->SetBackground(false);
    Frames(1, 0.02f);

    // The hundred seconds come once, by the catch-up step, not also as frames.
    float total = 0;
    for (float d : delta) total += d;
    EXPECT_NEAR(total, 100.0f + 0.02f, 0.05f);
    ASSERT_FALSE(comeBack.empty());
    EXPECT_NEAR(comeBack.back(), 100.0f, 0.05f);
}
