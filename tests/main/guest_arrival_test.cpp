// Arrivals: countdown, the seat and character draws, who may come, first visits, energy,
// the catch-up step's arrivals and balloon limits, placement, and restoring from a save.
#include <gtest/gtest.h>

#include <set>

#include "guest_stall_fixture.hpp"
#include "main/guest/guest_viewer.hpp"
#include "save/save_manager.hpp"

using namespace stalltest;

namespace {

// Drives arrivals through Tick and CatchUp on a built stall and scripts the random draws wherever
// the outcome depends on them. Most checks read the save, where -1 in SeatGuestIds means a free
// seat.
class GuestArrivalTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        BuildStall();
    }
    /// The candidate list in order: one scripted index per call, clamped to the last.
    std::vector<int> Candidates() {
        std::vector<int> out;
        // Six indexes are more than the longest list expected here. Past the end the last
        // candidate is returned again, and the comparison with out.back() drops those repeats.
        for (int i = 0; i < 6; ++i) {
            engine::Random::Shared().Script({static_cast<double>(i)});
            const int id = manager->GetAppearGuestNumber();
            // Nobody is eligible, so no further index can give a candidate either.
            if (id == -1) break;
            if (out.empty() || out.back() != id) out.push_back(id);
        }
        // A scripted number left over would otherwise steer a later draw in the same test.
        engine::Random::Shared().ClearScript();
        return out;
    }
};

TEST_F(GuestArrivalTest, CountdownReachingTenSeatsOneGuestAndStartsAgainFromZero) {
    save->GuestApperCountup = 9.5f;
    Tick(0.25f);
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, -1, -1})) << "9.75 s: not yet";
    // Brings the countdown to exactly 10.0, which is already enough.
    Tick(0.25f);
    EXPECT_EQ(std::count_if(save->SeatGuestIds.begin(), save->SeatGuestIds.end(),
                            [](int id) { return id != -1; }),
              1);
    EXPECT_FLOAT_EQ(save->GuestApperCountup, 0.0f);
}

// Two different stops: without stock the time itself does not advance, while without an eligible
// character it does advance and the attempt fails without using it up.
TEST_F(GuestArrivalTest, NoStockOrNothingServedStopsTheCountdownOrTheArrival) {
    save->ServedFoodsAvailableTime = 0.0f;
    Tick(30.0f);
    EXPECT_FLOAT_EQ(save->GuestApperCountup, 0.0f) << "no stock: the countdown stands";
    save->ServedFoodsAvailableTime = 100.0f;
    save->ServedFoodIds = {3};  // only character 4 likes it, and it is NG for nobody
    save->SeatGuestIds = {-1, 4, -1};
    Tick(12.0f);
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, 4, -1})) << "no eligible character";
    EXPECT_FLOAT_EQ(save->GuestApperCountup, 12.0f)
        << "a failed attempt keeps the time and retries";
}

TEST_F(GuestArrivalTest, AFullStallKeepsFallingBackAndADepartureRestartsTheWait) {
    // With 1 and 4 seated, 3 is the one left to come: 2 is kept away by the seated 1.
    save->ServedFoodIds = {1, 2};  // 3 may come back once it has left
    Seat(0, 1);
    Seat(1, 4);
    Seat(2, 3);
    save->GuestApperCountup = 9.0f;
    // 9.0 + 1.5 = 10.5, and the attempt takes off ten. A free seat with no eligible character
    // would have kept the 10.5.
    Tick(1.5f);
    EXPECT_FLOAT_EQ(save->GuestApperCountup, 0.5f) << "an attempt on a full stall counts as done";
    manager->ExitSeat(2);
    Slot(2).ResetSeat();
    // The 0.5 s already gathered is dropped, so the next guest needs the full 9.9 + 0.1 s.
    EXPECT_FLOAT_EQ(save->GuestApperCountup, 0.0f);
    Tick(9.9f);
    EXPECT_EQ(save->SeatGuestIds[2], -1);
    Tick(0.1f);
    EXPECT_NE(save->SeatGuestIds[2], -1) << "ten seconds after the departure";
}

TEST_F(GuestArrivalTest, TheSeatIsDrawnBeforeTheCharacterEvenWithOneSeatFree) {
    save->SeatGuestIds = {3, -1, 2};  // 2 likes food 1 but is seated; 1 and 4 are left
    save->ServedFoodIds = {1};
    save->GuestApperCountup = 10.0f;
    // If the single free seat were taken without a draw, the 0 would go to the character and seat
    // 1 instead of 4.
    engine::Random::Shared().Script({0, 1});  // seat index 0 of [1], then candidate index 1
    // The countdown already stands at ten, so a tick of no length is enough for the attempt.
    Tick(0.0f);
    EXPECT_EQ(save->SeatGuestIds[1], 4) << "the second draw picked the character";
}

// Each row sets the seats, the food and the completed characters, then compares the whole list in
// order. A character comes if it likes something served, is not seated, is not on the NG list of a
// seated guest and, once completed, may revisit or the game is cleared.
TEST_F(GuestArrivalTest, WhoMayCome) {
    struct Case {
        const char* what;
        std::vector<int> seated, served;
        std::vector<int> completed;
        bool cleared;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"favourites of food 1, master-data order", {-1, -1, -1}, {1}, {}, false, {1, 2, 4}},
        {"a favourite among several served", {-1, -1, -1}, {2, 3}, {}, false, {3, 4}},
        {"seated 1 keeps its NG 2 away", {1, -1, -1}, {1}, {}, false, {4}},
        {"seated 4 lists 1 as NG: 1 stays away, 2 may come", {-1, 4, -1}, {1}, {}, false, {2}},
        {"completed without revisit stays away before the clear",
         {-1, -1, -1},
         {1},
         {1},
         false,
         {2, 4}},
        {"completed with revisit comes", {-1, -1, -1}, {1}, {2}, false, {1, 2, 4}},
        {"after the clear the completed come back", {-1, -1, -1}, {1}, {1}, true, {1, 2, 4}},
        {"nothing served", {-1, -1, -1}, {}, {}, false, {}},
        {"everyone eligible is seated", {2, 1, 4}, {1}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save->SeatGuestIds = c.seated;
        save->ServedFoodIds = c.served;
        save->IsGameClear = c.cleared;
        save->Guests.Clear();
        // The third value marks the character as completed.
        for (int id : c.completed) save->Guests.Add(id, {0, false, true, false});
        EXPECT_EQ(Candidates(), c.expected);
    }
}

// A first visit leaves its traces before the guest becomes active: the announcement, an empty
// record and an empty balloon list. The guest then waits in READY, and its waiting time stands
// still until the entrance is over.
TEST_F(GuestArrivalTest, AFirstVisitIsAnnouncedRecordedAndPlaysItsEntrance) {
    save->GuestApperCountup = 10.0f;
    engine::Random::Shared().Script({1, 0, 4});  // seat 1, character 1, energy draw 4
    Tick(0.0f);
    ASSERT_EQ(save->SeatGuestIds[1], 1);
    ASSERT_EQ(announced.guests.size(), 1u);
    EXPECT_EQ(announced.guests[0].GuestId, 1);
    ASSERT_TRUE(save->Guests.Contains(1));
    EXPECT_EQ(*save->Guests.Find(1), Yorrel::SaveData::Entity::Guest{});
    ASSERT_TRUE(save->Guchies.Contains(1));
    EXPECT_TRUE(save->Guchies.Find(1)->empty());
    EXPECT_EQ(SeatOf(1).Energy, 4);
    EXPECT_EQ(Status(1), GuestStatus::READY) << "waits for its entrance";
    Tick(20.0f);
    EXPECT_EQ(Balloons(), 0) << "no balloon before the entrance ends";
    EXPECT_FLOAT_EQ(SeatOf(1).WaitingTime, 0.0f);
    // 160 frames are 2.67 s, a little more than the entrance needs.
    Frames(160, 1.0f / 60.0f);  // the entrance lasts 2.5 s
    EXPECT_EQ(Status(1), GuestStatus::ACTIVE);
}

// The hold shows in IsEmpty alone: the saved ids go on saying -1 for the free seats. It has to be
// released explicitly once the event is over.
TEST_F(GuestArrivalTest, ASeatHeldDuringAnEventIsFreeAgainWhenItEnds) {
    Seat(0, 1);
    manager->GrayoutOthers(1);
    GuestEventManager::IsExitConversationing = true;
    save->GuestApperCountup = 10.0f;
    Tick(0.1f);  // the attempt meanwhile seats nobody
    EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{1, -1, -1}));
    EXPECT_FALSE(manager->IsEmpty()) << "free seats are held for the event";
    GuestEventManager::IsExitConversationing = false;
    manager->ReleaseGlayoutGuest();
    EXPECT_TRUE(manager->IsEmpty());
}

TEST_F(GuestArrivalTest, InTheCatchUpAKnownCharacterSitsAtOnceAndANewOneStillEnters) {
    save->Guests.Add(4, {});
    save->ServedFoodIds = {3};  // only 4
    // Seat index 0, candidate index 0 and an energy draw of 7, which at the first level gives an
    // energy of 7.
    engine::Random::Shared().Script({0, 0, 7});
    CatchUp(12.0f);
    ASSERT_EQ(save->SeatGuestIds[0], 4);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "known: no entrance";
    // A rising balloon moves one from Energy to Pop, so the sum still shows what was drawn.
    EXPECT_EQ(SeatOf(0).Energy + SeatOf(0).Pop, 7)
        << "fresh energy (one balloon already rose in the step)";
    EXPECT_TRUE(announced.guests.empty());

    save->ServedFoodIds = {2};  // only 3, never met
    save->GuestApperCountup = 0.0f;
    engine::Random::Shared().Script({0, 0, 3});
    CatchUp(12.0f);
    // Either of the two free seats is accepted; the check is about who came and how.
    const int seat = save->SeatGuestIds[1] == 3 ? 1 : 2;
    ASSERT_EQ(save->SeatGuestIds[seat], 3);
    EXPECT_EQ(Status(seat), GuestStatus::READY) << "a first visit plays its entrance";
    EXPECT_EQ(announced.guests.size(), 1u);
}

// The energy is (level - 1) × 10 + draw, with at least 1: level 3 and draw 5 give 25, while level
// 1 and draw 0 would give 0 and are raised to 1.
TEST_F(GuestArrivalTest, EnergyDependsOnFamiliarityAndIsNeverZero) {
    struct Case {
        int level, draw, energy;
    };
    for (const Case& c :
         {Case{1, 0, 1}, Case{1, 9, 9}, Case{2, 0, 10}, Case{3, 5, 25}, Case{4, 9, 39}}) {
        Seat(0, 1);
        engine::Random::Shared().Script({static_cast<double>(c.draw)});
        Slot(0).InitEnergy(c.level);
        EXPECT_EQ(SeatOf(0).Energy, c.energy) << "level " << c.level << " draw " << c.draw;
    }
}

// Each arrival uses ten seconds. 25 s seat two guests and leave 5; 60 s would pay for six, but the
// third fills the stall and 60 - 30 = 30 s remain.
TEST_F(GuestArrivalTest, CatchUpSeatsAtMostThreeAndKeepsTheRest) {
    struct Case {
        float away;
        int seated;
        float left;
    };
    for (const Case& c : {Case{25.0f, 2, 5.0f}, Case{60.0f, 3, 30.0f}}) {
        SCOPED_TRACE(c.away);
        for (int i = 0; i < 3; ++i) {
            // Seats filled by the previous case are emptied first; a free one has no guest to
            // reset.
            if (Slot(i).GetGuestSeat()) Slot(i).ResetSeat();
        }
        save->SeatGuestIds = {-1, -1, -1};
        // The ids were written past the manager, so its own view of the free seats has to be
        // brought in line.
        manager->UpdateEmptySeat();
        save->GuestApperCountup = 0.0f;
        save->ServedFoodIds = {1, 2};  // enough eligible characters whatever is drawn
        CatchUp(c.away);
        EXPECT_EQ(std::count_if(save->SeatGuestIds.begin(), save->SeatGuestIds.end(),
                                [](int id) { return id != -1; }),
                  c.seated);
        EXPECT_FLOAT_EQ(save->GuestApperCountup, c.left);
    }
}

TEST_F(GuestArrivalTest, CatchUpShareOfBalloonsRespectsTheCapAndEachEnergy) {
    // Many balloons are already up, so that the limit on their total comes into play when the
    // shares are worked out.
    for (int i = 0; i < 28; ++i) Launch(3, 1);
    Seat(0, 1, 5);
    Seat(1, 4, 0);
    Seat(2, 2, 3);
    EXPECT_EQ(manager->GetGuestBalloonMaxCounts(), (std::array<int, 3>{1, 1, 1})) << "normal play";
    // A positive value here is what tells the manager that a catch-up is running. The guest with
    // no energy then stays at 1, while those with 5 and 3 get 2 each.
    GameTimer::ComeBackDeltaTime().SetValueAndForceNotify(100.0f);
    EXPECT_EQ(manager->GetGuestBalloonMaxCounts(), (std::array<int, 3>{2, 1, 2}));
}

TEST_F(GuestArrivalTest, APictureStandsOnTheCounter) {
    using Yorrel::Scene::Main::Guest::GuestViewer;
    Seat(0, 1);
    // A picture is raised by half of what it exceeds 368: (400 - 368) / 2 = 16, so its lower edge
    // stays on the same line.
    EXPECT_FLOAT_EQ(Slot(0).GetObject().position.y, 16.0f) << "height 400";
    EXPECT_FLOAT_EQ(Slot(0).GetObject().position.x, -176.0f);
    Seat(2, 2);
    EXPECT_FLOAT_EQ(Slot(2).GetObject().position.y, 0.0f) << "height 368";
    Seat(1, 4);
    EXPECT_FLOAT_EQ(Slot(1).GetObject().size.y, GuestViewer::FALLBACK_SIZE.y)
        << "missing picture: the flat stand-in";
}

TEST_F(GuestArrivalTest, SeatsAndBalloonsComeBackFromTheSave) {
    GuestSeat& s = Seat(2, 4, 6);
    // These values differ from those of a newly seated guest, so that a restore which merely seats
    // the character again would be noticed.
    s.Pop = 3;
    s.Collection = 1;
    s.Charge = 70;
    s.WaitingTime = 2.5f;
    s.StayTime = 300.0f;
    s.IsFirstGuchiPop = false;
    s.FeelLv = Yorrel::Json::Entity::PopLevel::LV2;
    BalloonController& b = Launch(4, 2);
    b.GetObject().position = {-120.0f, 80.0f};
    BlockArrivals();
    Tick(20.0f);  // the balloon ages; no new one is due yet
    save->Save(true);
    const auto savedBalloons = save->GetSaveBalloons(save->PlayingScenarioId);
    ASSERT_EQ(savedBalloons.size(), 1u);
    EXPECT_EQ(savedBalloons[0].posX, -120.0f);
    EXPECT_EQ(savedBalloons[0].posY, 80.0f);

    // The old stall has to be gone before the new one is built; otherwise its balloon would be
    // counted together with the restored one.
    canvas->Destroy();
    Frames(1);
    ASSERT_EQ(Balloons(), 0);
    // The free seats were only blocked by a stand-in id, which the restore clears; with
    // nothing served nobody takes them on the first tick.
    save->ServedFoodIds.clear();
    BuildStall();
    EXPECT_EQ(Status(2), GuestStatus::ACTIVE);
    const GuestSeat& r = SeatOf(2);
    EXPECT_EQ(r.Id, 4);
    EXPECT_EQ(r.Energy, 6);
    EXPECT_EQ(r.Pop, 3);
    EXPECT_EQ(r.Collection, 1);
    EXPECT_EQ(r.Charge, 70);
    EXPECT_FALSE(r.IsFirstGuchiPop);
    EXPECT_EQ(r.FeelLv, Yorrel::Json::Entity::PopLevel::LV2);
    EXPECT_FALSE(Slot(0).GetGuestSeat()) << "an empty saved seat stays empty";
    ASSERT_EQ(Balloons(), 1);
    const BalloonController& back = *BalloonManager::All()[0];
    EXPECT_EQ(back.Data()->GuestId, 4);
    EXPECT_EQ(back.Data()->GuchiId, 2);
    EXPECT_EQ(back.Data()->Price, 40);
    // The age comes back too, so a reload does not give the balloon a fresh life.
    EXPECT_FLOAT_EQ(back.TotalTime(), 20.0f);
    // Brought back where it was saved, then launched like a new one: the first frame has
    // already pushed it a little.
    EXPECT_NEAR(back.GetObject().position.x, -120.0f, 8.0f);
    EXPECT_NEAR(back.GetObject().position.y, 80.0f, 8.0f);
}

}  // namespace
