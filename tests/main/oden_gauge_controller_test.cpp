/*
 * Runs the stock countdown behind the oden gauge and checks the seconds left in the save, the
 * gauge value taken from them and the notification planned when the app goes inactive. SetUp fills
 * the save, builds a GameTimer, initializes the controller and swaps its scheduling callback, so
 * that plans land in a list. Tests then move time with Frames or ReturnAfter and read the result
 * through Stock.
 */
#include "main/oden/oden_gauge_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_app_event_handler.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "oden_stall_fixture.hpp"

using namespace Yorrel;
using Yorrel::Scene::Main::GameTimer;
using Yorrel::Scene::Main::Systems::OdenGauge::OdenGaugeController;

namespace {

class OdenGaugeTest : public oden_test::StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        save->ServedFoodIds = {1, 2, 3};
        save->ServedFoodsAvailableTime = 10800;
        save->Time = engine::DeviceClock::NowTicks();
        {
            engine::World::BuildScope scope;
            timer = &engine::Object::Create("GameTimer").AddComponent<GameTimer>();
        }
        OdenGaugeController::Initialize();
        // The callback is class-wide and captures this fixture, so every SetUp has to set it anew.
        OdenGaugeController::scheduleNotification = [this](const std::string& m, int64_t s) {
            planned.push_back({m, s});
        };
        Frames(1, 0.0f);
    }
    float Stock() const { return save->ServedFoodsAvailableTime; }
    // Moves the device clock without running a frame, so the active event alone tells the
    // countdown about the time away.
    void ReturnAfter(double seconds) {
        engine::DeviceClock::Advance(seconds);
        MainAppEventHandler::OnAppActiveEvent().OnNext();
    }
    struct Plan {
        std::string message;
        int64_t seconds;
    };
    GameTimer* timer = nullptr;
    std::vector<Plan> planned;
};

TEST_F(OdenGaugeTest, StockFallsByRealTimeEvenOverFramesOfEqualLength) {
    Frames(120, 1.0f / 60);
    EXPECT_NEAR(Stock(), 10798.0f, 0.01f);
}

TEST_F(OdenGaugeTest, FeverSpeedDoesNotSpeedUpTheStock) {
    // Sixty frames make one second. If the countdown followed the play speed, 100 seconds would be
    // gone and the stock would read 10700.
    GameTimer::SetPlaySpeed(100);
    Frames(60, 1.0f / 60);
    EXPECT_NEAR(Stock(), 10799.0f, 0.01f);
    EXPECT_NEAR(GameTimer::DeltaTime().Value(), 100.0f / 60, 1e-3f)
        << "while the game itself runs fast";
}

TEST_F(OdenGaugeTest, AFrameLongerThanTheStockEmptiesItExactly) {
    save->ServedFoodsAvailableTime = 0.1f;
    Frames(1, 0.25f);
    EXPECT_EQ(Stock(), 0.0f);
    Frames(3, 0.25f);
    EXPECT_EQ(Stock(), 0.0f);
}

TEST_F(OdenGaugeTest, TimeAwayIsTakenFromTheStockOnce) {
    struct Case {
        float stock, left;
    } cases[] = {{10800, 3600}, {1800, 0}};
    // Two hours are 7200 s: 10800 leaves 3600, and 1800 stops at 0. The extra frame costs about
    // 0.02 s, which the tolerance covers, while a second deduction would not fit.
    for (const Case& c : cases) {
        save->ServedFoodsAvailableTime = c.stock;
        ReturnAfter(2 * 3600);
        Frames(1, 1.0f / 60);
        EXPECT_NEAR(Stock(), c.left, 0.05f) << "from " << c.stock;
    }
}

TEST_F(OdenGaugeTest, EnteringTheSceneAgainKeepsOneCountdown) {
    // With SetUp's call this makes three. Three running countdowns would leave 10797 after one
    // second.
    OdenGaugeController::Initialize();
    OdenGaugeController::Initialize();
    Frames(60, 1.0f / 60);
    EXPECT_NEAR(Stock(), 10799.0f, 0.01f);
}

TEST_F(OdenGaugeTest, GaugeFollowsTheStockOncePerSecond) {
    EXPECT_FLOAT_EQ(OdenGaugeController::OdenGaugeValue().Value(), 1.0f);
    // Thirty frames are half a second, so the gauge still shows its old value; 61 frames pass the
    // tick, with about 5399.5 of 10800 left.
    save->ServedFoodsAvailableTime = 5400.5f;
    Frames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(OdenGaugeController::OdenGaugeValue().Value(), 1.0f) << "not before the tick";
    Frames(31, 1.0f / 60);
    EXPECT_NEAR(OdenGaugeController::OdenGaugeValue().Value(), 0.5f, 1e-4f);
}

TEST_F(OdenGaugeTest, LeavingTheAppPlansTheNotificationOnlyWithMoreThan180Seconds) {
    struct Case {
        float stock;
        // The stock is cut to whole seconds before the comparison: 180.9 counts as 180 and plans
        // nothing, 181.9 counts as 181.
        bool plans;
    } cases[] = {{181, true}, {181.9f, true}, {180.9f, false}, {180, false}, {0, false}};
    for (const Case& c : cases) {
        planned.clear();
        save->ServedFoodsAvailableTime = c.stock;
        EXPECT_EQ(OdenGaugeController::IsLocalNotification(), c.plans) << c.stock;
        MainAppEventHandler::OnAppInactiveEvent().OnNext();
        ASSERT_EQ(planned.size(), c.plans ? 1u : 0u) << c.stock;
        if (c.plans) {
            EXPECT_EQ(planned[0].seconds, 181) << "whole seconds until the pot runs empty";
        }
    }
}

TEST_F(OdenGaugeTest, NotificationTextIsDrawnFromTheTableInItsOrder) {
    save->ServedFoodsAvailableTime = 3000;
    std::vector<std::string> messages;
    for (const auto& [id, n] : json->Notifications()) messages.push_back(n.message());
    ASSERT_EQ(messages.size(), 2u);
    // The scripted draws serve as positions in the table, so the second message comes first.
    engine::Random::Shared().Script({1, 0});
    OdenGaugeController::AddLocalNotification();
    OdenGaugeController::AddLocalNotification();
    ASSERT_EQ(planned.size(), 2u);
    EXPECT_EQ(planned[0].message, messages[1]);
    EXPECT_EQ(planned[1].message, messages[0]);
    EXPECT_EQ(planned[0].seconds, 3000);
}

}  // namespace
