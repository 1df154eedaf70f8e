// The rules that hold the stall's events apart: a guest's departure waits for the popups
// about it and for another guest's advice, no one arrives during a story completion, and
// no balloon rises after a stay of three hours.
#include <gtest/gtest.h>

#include "app/game_manager.hpp"
#include "guest_stall_fixture.hpp"
#include "main/main_scene.hpp"
#include "main/popup/popup_controller.hpp"
#include "main/popup/popup_scene_part.hpp"

using namespace stalltest;

namespace {

class StallRulesTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        save->IsFirstLaunched = true;  // no first-launch help
        save->IsSaveInited = true;
        BuildStall();
    }
    /// The popup part as the main scene builds it, so that popups are made and queued.
    void BuildPopups() {
        using engine::Object;
        {
            engine::World::BuildScope scope;
            Object& tabs = Object::Create("TabCanvasLayer", canvas);
            tabs.size = canvas->size;
            Object& view = Object::Create("MainView", &tabs);
            view.size = canvas->size;
            Object& top = Object::Create("TopCanvas");
            top.size = canvas->size;
            Object& popups = Object::Create("PopupLayer", &top);
            popups.size = canvas->size;
            Object& gm = Object::Create("GameManager");
            auto& game = gm.AddComponent<Yorrel::GameManager>();
            game._tabCanvasLayerTransform = engine::Ref<Object>(&tabs);
            game._popupLayer = engine::Ref<Object>(&popups);
            Yorrel::Scene::Main::Event::Popup::BuildPopupScenePart({view, top, gm});
        }
        Frames(1);
    }
    /// A guest on seat 0 whose stay is over: nothing in flight, no energy, quiet for 5 s.
    void ReadyToLeave(int guestId) {
        GuestSeat& s = Seat(0, guestId, 0);
        s.StayTime = 10800.0f;
        s.IsFirstGuchiPop = false;
        GameTimer::GuchiDuration = 5.0f;
    }
};

TEST_F(StallRulesTest, AGuestWaitsToLeaveWhileAPopupAboutItIsQueued) {
    BuildPopups();
    ReadyToLeave(4);
    PopupManager::OnLevelUpPopup({4, 2});
    ASSERT_TRUE(PopupManager::HasGuestAllPopup(4));
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "its level-up popup is still to be seen";

    for (auto* p :
         engine::World::Get().FindObjectsOfType<Yorrel::Scene::Main::Event::Popup::PopupController>(
             true))
        p->GetObject().Destroy();
    Frames(1);
    ASSERT_FALSE(PopupManager::HasGuestAllPopup(4));
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::FADEOUT);
}

TEST_F(StallRulesTest, NoOtherGuestLeavesWhileAnAdviceRuns) {
    ReadyToLeave(4);
    GuestEventManager::IsAdvise = true;  // another guest's advice is on screen
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE);
    GuestEventManager::IsAdvise = false;
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::FADEOUT);
}

TEST_F(StallRulesTest, NoGuestArrivesDuringAStoryCompletion) {
    GuestEventManager::IsSpecialEventDoing = true;
    save->GuestApperCountup = 9.9f;
    Tick(0.5f);
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, -1, -1}));
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(Slot(seat).GetGuestSeat(), nullptr) << seat;
    GuestEventManager::IsSpecialEventDoing = false;
    save->GuestApperCountup = 9.9f;
    Tick(0.5f);
    EXPECT_EQ(std::count_if(save->SeatGuestIds.begin(), save->SeatGuestIds.end(),
                            [](int id) { return id != -1; }),
              1)
        << "once it is over, arrivals go on";
}

TEST_F(StallRulesTest, NoBalloonRisesOnceAGuestHasStayedThreeHours) {
    BlockArrivals();
    struct Case {
        float stayed;
        int balloons;
    } const cases[] = {{10799.0f, 1}, {10800.0f, 0}, {20000.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stayed);
        GuestSeat& s = Seat(1, 1, 5);
        s.StayTime = c.stayed;
        s.IsFirstGuchiPop = false;
        s.WaitingTime = 100.0f;  // long past the next balloon
        Tick(0.1f);
        EXPECT_EQ(Balloons(), c.balloons);
        for (BalloonController* b : BalloonManager::All()) BalloonManager::DestroyBalloon(*b);
        Frames(1);
    }
}

}  // namespace
