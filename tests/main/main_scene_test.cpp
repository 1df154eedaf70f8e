// The whole "Main" scene: what the save writes when the app goes to the background is
// read from the scene's own seats and balloon layer, a restart brings it all back, and a
// return after time away is caught up in one step.
#include "main/main_scene.hpp"

#include <gtest/gtest.h>

#include "app/main_app_event_handler.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "guest_stall_fixture.hpp"
#include "main/event/guest_event_screen.hpp"
#include "services/local_notification.hpp"

using namespace stalltest;

namespace {

// Loads the real Main scene and sends it the app's inactive and active events, then checks what
// was saved, what a restart restores and how time away is made up. Going inactive writes the
// scene's seats and balloons to the save and schedules the notification; becoming active applies
// the elapsed device time in one step and cancels the notification. SetUp prepares a save already
// in play and registers the scenes, so LoadMain can load by name. Seats are filled after LoadMain,
// because the guest objects belong to the scene.
class MainSceneTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        StallGameTest::SetUp();
        engine::Resources::SetRoots({StallAssetRoot()});
        StartServices();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        GuestEventManager::SkipEvents = true;
        engine::Random::Shared().ClearScript();
        engine::Random::Shared().Seed(20261223);
        // A scenario already under way: no help window, no starting stock.
        save->IsFirstLaunched = true;
        save->IsSaveInited = true;
        save->ServedFoodIds = {1};
        save->ServedFoodsAvailableTime = 7200.0f;
        Yorrel::Scene::Main::RegisterMainScene();
        Yorrel::Scene::Main::Event::RegisterEventScreen();
    }
    // SkipEvents is static and outlives the test, so it is put back for tests that show the speech
    // windows.
    void TearDown() override {
        GuestEventManager::SkipEvents = false;
        StallGameTest::TearDown();
    }
    // Single mode replaces the loaded scene, so a manager or guest reference from an earlier call
    // must not be used after the next one. Two frames run before the manager is looked up.
    GuestViewManager& LoadMain() {
        engine::World::Get().LoadScene("Main", engine::LoadSceneMode::Single, true);
        Frames(2);
        GuestViewManager* m = GuestViewManager::Find();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    SaveManager* save = nullptr;
};

TEST_F(MainSceneTest, SeatsAndBalloonsOfTheSceneSurviveARestart) {
    GuestViewManager& m = LoadMain();
    for (int id : {1, 3}) {
        save->Guests.Add(id, {});
        save->Guchies.Add(id, {});
    }
    GuestSeat first(1);
    first.Energy = 5;
    first.Charge = 70;
    first.Pop = 2;
    GuestSeat third(3);
    third.Energy = 2;
    third.StayTime = 900.0f;
    // Who sits where is kept apart from the seat data given to Init, so both must agree. -1 marks
    // the free middle seat.
    save->SeatGuestIds = {1, -1, 3};
    m._guests[0]->Init(first, -1, false);
    m._guests[2]->Init(third, -1, false);
    BalloonManager::GenerateBalloon({-150, 60}, 1, 2, -1, 40, 300.0f, true);
    BalloonManager::GenerateBalloon({120, -40}, 3, 1, -1, 60, 20.0f, true);
    Frames(1);
    // Places are noted after the last frame and just before the save. No frame may come between,
    // because the balloons drift and the positions are compared exactly.
    std::vector<engine::Vec2> places;
    for (const BalloonController* b : BalloonManager::All())
        places.push_back(b->GetObject().position);

    Yorrel::MainAppEventHandler::OnAppInactiveEvent().OnNext();  // the app goes to the background
    // Held as a copy, so it remains available for comparison after the scenario data is loaded
    // again.
    const auto saved = save->GetSaveBalloons(save->PlayingScenarioId);
    ASSERT_EQ(saved.size(), 2u);
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ((engine::Vec2{saved[i].posX, saved[i].posY}), places[i])
            << "where balloon " << i << " was";
    // Replaces the values in memory with the stored ones. Without it the checks below could pass
    // on data that was never written.
    save->LoadScenarioData(save->PlayingScenarioId);  // and is started again
    GuestViewManager& back = LoadMain();

    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{1, -1, 3}));
    ASSERT_TRUE(back._guests[0]->GetGuestSeat());
    EXPECT_EQ(back._guests[0]->GetGuestSeat()->Id, 1);
    EXPECT_EQ(back._guests[0]->GetGuestSeat()->Energy, 5);
    EXPECT_EQ(back._guests[0]->GetGuestSeat()->Charge, 70);
    EXPECT_EQ(back._guests[0]->GetGuestSeat()->Pop, 2);
    EXPECT_FALSE(back._guests[1]->GetGuestSeat());
    ASSERT_TRUE(back._guests[2]->GetGuestSeat());
    EXPECT_EQ(back._guests[2]->GetGuestSeat()->Id, 3);
    // At least 900 and not exactly, since the frames run by LoadMain already add to the stay. The
    // balloon ages below are compared in the same way.
    EXPECT_GE(back._guests[2]->GetGuestSeat()->StayTime, 900.0f);

    const auto balloons = BalloonManager::All();
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[0]->Data()->GuestId, 1);
    EXPECT_EQ(balloons[0]->Data()->GuchiId, 2);
    EXPECT_EQ(balloons[0]->Data()->Price, 40);
    EXPECT_GE(balloons[0]->TotalTime(), 300.0f);
    EXPECT_EQ(balloons[1]->Data()->GuestId, 3);
    EXPECT_EQ(balloons[1]->Data()->Price, 60);
    for (size_t i = 0; i < balloons.size(); ++i) {
        // Launched from its place: two frames of the push move it a little.
        EXPECT_NEAR(balloons[i]->GetObject().position.x, saved[i].posX, 20.0f);
        EXPECT_NEAR(balloons[i]->GetObject().position.y, saved[i].posY, 20.0f);
    }
}

// By time alone, 3600 s would allow 106 balloons: one at 14 s and 105 more at 34 s intervals.
// Energy 10 stops them at ten, the last due at 14 + 9 × 34 = 320 s.
TEST_F(MainSceneTest, AnHourAwayIsCaughtUpInOneStep) {
    // One known guest alone at the stall, its first complaint still to come; nobody else
    // likes what is served.
    save->ServedFoodIds = {2};
    save->Guests.Add(3, {});
    save->Guchies.Add(3, {});
    GuestViewManager& m = LoadMain();
    GuestSeat seat(3);
    seat.Energy = 10;
    save->SeatGuestIds = {-1, 3, -1};
    m._guests[1]->Init(seat, -1, false);
    Frames(1);
    const float stayBefore = m._guests[1]->GetGuestSeat()->StayTime;

    Yorrel::MainAppEventHandler::OnAppInactiveEvent().OnNext();
    // The clock has to move between the two events, because the time away is the difference
    // between leaving and returning.
    engine::DeviceClock::Advance(3600.0);
    Yorrel::MainAppEventHandler::OnAppActiveEvent().OnNext();

    // Read again from the guest after the catch-up, which has changed the seat's counters.
    const GuestSeat& s = *m._guests[1]->GetGuestSeat();
    EXPECT_EQ(BalloonManager::GetAllBalloonCount(), 10)
        << "first after 14 s, then one per 34 s, up to the guest's energy";
    EXPECT_EQ(s.Energy, 0);
    EXPECT_EQ(s.Pop, 10);
    EXPECT_FALSE(s.IsFirstGuchiPop);
    // Once energy is used up, the remaining time is not saved towards another balloon.
    EXPECT_FLOAT_EQ(s.WaitingTime, 0.0f);
    EXPECT_NEAR(s.StayTime, stayBefore + 3600.0f, 0.1f);
    EXPECT_NEAR(save->ServedFoodsAvailableTime, 7200.0f - 3600.0f, 1.0f)
        << "the stock fell by the time away";
    for (const BalloonController* b : BalloonManager::All()) {
        EXPECT_EQ(b->Data()->Price, 20) << "the price of what is served";
        EXPECT_LT(b->TotalTime(), 1.0f) << "born in the step, not aged by it";
    }
    // The guest has no energy left but keeps its seat, as its ten balloons are still uncollected
    // and an hour is well short of the three-hour limit.
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, 3, -1}));
}

// The stock is cut to whole seconds before it is compared: 181.9 becomes 181 and is scheduled,
// while 180.9 becomes 180 and is not.
TEST_F(MainSceneTest, LeavingSchedulesTheEmptyPotAndComingBackCancelsIt) {
    using Halvo::Notification::LocalNotification;
    auto notices = std::make_shared<Halvo::Notification::RecordingScheduler>();
    LocalNotification::SetScheduler(notices);
    LoadMain();
    // Sets the stock right before the event, so no frame can use some of it up and shift the
    // seconds being tested.
    auto leaveWith = [&](float stock) {
        save->ServedFoodsAvailableTime = stock;
        Yorrel::MainAppEventHandler::OnAppInactiveEvent().OnNext();
    };

    leaveWith(181.9f);
    ASSERT_EQ(notices->scheduled.size(), 1u);
    EXPECT_EQ(notices->scheduled[0].seconds, 181) << "when the pot runs empty, whole seconds";
    // The app has not become active in between, so nothing has cancelled the first notification
    // when this second leave is handled.
    leaveWith(180.9f);
    EXPECT_EQ(notices->scheduled.size(), 1u) << "180 s of stock schedule nothing";
    EXPECT_TRUE(notices->cancelled.empty()) << "and leave the earlier one pending";

    Yorrel::MainAppEventHandler::OnAppActiveEvent().OnNext();
    EXPECT_EQ(notices->cancelled, std::vector<std::string>{notices->scheduled[0].pending})
        << "back in the game, it would only fire during play";
    // The scheduler is shared beyond this test, so the recorder is taken out again and later tests
    // do not write into it.
    LocalNotification::SetScheduler(nullptr);
}

}  // namespace
