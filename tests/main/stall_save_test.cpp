// The stall's seats and balloons as the save writes them from the scene objects and the
// next scene start brings them back.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/canvas.hpp"
#include "guest_stall_fixture.hpp"

using namespace stalltest;
using Yorrel::Json::Entity::PopLevel;
using Yorrel::SaveData::Entity::Balloon;

namespace {

// The tuple holds copies, so it can be compared after the seat itself is destroyed. A seat value
// that is not listed here is not covered by the round trip test.
auto Fields(const GuestSeat& s) {
    return std::tuple(s.Id, s.Energy, s.Pop, s.Collection, s.Charge, s.WaitingTime, s.StayTime,
                      s.IsFirstGuchiPop, s.ExitConversationGuchiId, s.FeelLv);
}

class StallSaveTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        BuildStall();
    }
    // Saves while the seats and balloons still exist, since the save reads them from the scene.
    // The frame lets the destruction finish, and the zero check proves that balloons found later
    // came from the save.
    void SaveAndRebuild() {
        save->Save(true);
        canvas->Destroy();
        Frames(1);
        ASSERT_EQ(Balloons(), 0);
        BuildStall();
    }
};

TEST_F(StallSaveTest, EverySeatAndBalloonComesBackAsItWas) {
    GuestSeat& left = Seat(0, 1, 4);
    left.Pop = 2;
    left.Charge = 30;
    left.WaitingTime = 3.5f;
    left.IsFirstGuchiPop = false;
    GuestSeat& centre = Seat(1, 2, 7);
    centre.StayTime = 120.0f;
    GuestSeat& right = Seat(2, 3, 1);
    right.FeelLv = PopLevel::LV2;

    BalloonController& plain = Launch(1, 1);
    plain.GetObject().position = {-200, 150};
    BalloonController& touched = Launch(3, 1);
    touched.GetObject().position = {100, -20};
    BalloonController& farewell = Launch(2, 2);
    ASSERT_TRUE(farewell.IsExitEventGuchi());
    ASSERT_EQ(centre.ExitConversationGuchiId, 2);
    Touch(touched);  // flying away when the save comes: saved all the same
    // The touch has already put the price on the bill, so the charge is part of what must come
    // back.
    ASSERT_EQ(right.Charge, 40);

    // Taken after the last change and before the rebuild, which destroys the seats that left,
    // centre and right refer to.
    const std::tuple seats{Fields(left), Fields(centre), Fields(right)};
    std::vector<Balloon> balloons;
    // Read in the layer's child order; the loop below pairs these records by index with
    // BalloonManager::All(), so the order must survive as well.
    for (auto& child : layer->Children())
        balloons.push_back(*child->GetComponent<BalloonController>()->GetSaveData());
    ASSERT_EQ(balloons.size(), 3u);

    SaveAndRebuild();

    EXPECT_EQ((std::tuple{Fields(SeatOf(0)), Fields(SeatOf(1)), Fields(SeatOf(2))}), seats);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Status(i), GuestStatus::ACTIVE) << "seat " << i;
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{1, 2, 3}));

    const auto back = BalloonManager::All();
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i]->Data()->GuestId, balloons[i].guestId);
        EXPECT_EQ(back[i]->Data()->GuchiId, balloons[i].guchiId);
        EXPECT_EQ(back[i]->Data()->Price, balloons[i].price);
        EXPECT_FLOAT_EQ(back[i]->TotalTime(), balloons[i].totalTime);
        // Positions may differ by up to 8 units, while the total time has to match: a balloon
        // saved at x = -200 passes from -208 to -192.
        EXPECT_NEAR(back[i]->GetObject().position.x, balloons[i].posX, 8.0f);
        EXPECT_NEAR(back[i]->GetObject().position.y, balloons[i].posY, 8.0f);
    }
    EXPECT_FALSE(back[1]->IsTapped) << "a balloon saved while flying away comes back untouched";
    EXPECT_TRUE(back[2]->IsExitEventGuchi());
    EXPECT_FLOAT_EQ(back[2]->GetObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f)
        << "still hidden";
    EXPECT_EQ(SeatOf(1).ExitConversationGuchiId, 2);
}

// One guest in the middle shows that a guest returns to the same seat and does not move up to the
// first. The saved list keeps three entries, empty seats included.
TEST_F(StallSaveTest, EmptySeatsAndNoBalloonsStayEmpty) {
    Seat(1, 4, 3);
    SaveAndRebuild();
    EXPECT_FALSE(Slot(0).GetGuestSeat());
    EXPECT_EQ(SeatOf(1).Id, 4);
    EXPECT_FALSE(Slot(2).GetGuestSeat());
    EXPECT_EQ(Balloons(), 0);
    EXPECT_EQ(save->GetSaveSeatGuests(save->PlayingScenarioId).size(), 3u);
}

TEST_F(StallSaveTest, TheSeatListFollowsTheGuestsBroughtBack) {
    // A seat list that disagrees with the saved guests: seat 0 names a guest that is not
    // there (it would stay taken for good), seat 1 forgets the guest sitting on it.
    Seat(1, 2, 3);
    Seat(2, 3, 3);
    save->Save(true);
    canvas->Destroy();
    Frames(1);
    // Changed after the save and before the build, so the list contradicts the saved guests. The
    // guests win: {4, -1, 3} becomes {-1, 2, 3}.
    save->SeatGuestIds = {4, -1, 3};
    BuildStall();
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, 2, 3}));
    // True with two guests seated, so it tells that a seat is free, not that the stall has no
    // guests.
    EXPECT_TRUE(manager->IsEmpty());

    // Makes an arrival due on the next tick. Seat 0 is the one free seat, so the new guest must
    // land there and the list must name the same guest.
    save->GuestApperCountup = 10.0f;
    Tick(0.1f);
    EXPECT_NE(save->SeatGuestIds[0], -1) << "the freed seat takes the next guest";
    ASSERT_TRUE(Slot(0).GetGuestSeat());
    EXPECT_EQ(Slot(0).GetGuestId(), save->SeatGuestIds[0]);
}

// The second save finds no seats or balloons to read. If it wrote that as an empty stall, the
// guest and the balloon from the first save would be lost.
TEST_F(StallSaveTest, WithoutTheStallObjectsTheLastSnapshotIsKept) {
    Seat(0, 1, 3);
    Launch(1, 1);
    save->Save(true);
    canvas->Destroy();
    Frames(1);
    save->Save(true);  // e.g. saving from a scene without the stall
    BuildStall();
    EXPECT_EQ(SeatOf(0).Id, 1);
    EXPECT_EQ(Balloons(), 1);
}

}  // namespace
