// A guest's stay: the departure rules, the farewell conversation, story completion with
// and without advice, paying the bill once, familiarity and mood.
#include <gtest/gtest.h>

#include <climits>

#include "guest_stall_fixture.hpp"
#include "main/ending/ending_manager.hpp"
#include "main/guest/guest_feel_controller.hpp"

using namespace stalltest;
using Yorrel::Json::Entity::PopLevel;

namespace {

// Puts guests on a stall where nobody else arrives, moves the game clock by hand and checks when
// each one leaves and what lands in the purse. Seat overwrites a blocked seat id with the wanted
// guest, and Launch, or a long enough Tick, gives that guest a balloon. Tick delivers game time
// and is where departures are decided; Frames then lets fades, fly-aways and events finish, so a
// status is read after a Tick and the payment after the frames that follow. A tap sets the quiet
// time back to 0, so tests raise GuchiDuration by hand before they expect a departure.
class GuestStayTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        BuildStall();
        // Needs the manager that BuildStall finds. It turns the free seats' -1 into 99, which
        // keeps random arrivals from adding balloons or coins to the counts.
        BlockArrivals();
    }
    /// Lets tapped balloons finish their fly-away and events their frame.
    void Settle() { Frames(130, 1.0f / 60.0f); }
    void CatchAll(int guestId, std::initializer_list<int> ids) {
        for (int id : ids) save->Guchies[guestId][id].catchedCount = 1;
    }
};

// The stay starts at 10799 s, so the first 1 s tick reaches 10800 s, three hours. Energy stays
// above 0, which leaves time as the only reason to go. The holds are then lifted one by one: first
// the balloon in flight, then the special event.
TEST_F(GuestStayTest, TimeUpLeavesWithEnergyLeftOnceNothingIsInFlightAndPaysEvenANilBill) {
    GuestSeat& s = Seat(0, 4, 5);
    s.StayTime = 10799.0f;
    s.IsFirstGuchiPop = false;
    BalloonController& b = Launch(4, 1);
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "a balloon of its own is still in flight";
    Touch(b);
    // The tap has just zeroed the quiet time. Lifting it past the 1.4 s pause makes the special
    // event the only thing that can still hold the guest.
    GameTimer::GuchiDuration = 5.0f;
    Settle();
    GuestEventManager::IsSpecialEventDoing = true;
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE)
        << "another guest's story completion holds departures";
    GuestEventManager::IsSpecialEventDoing = false;
    EXPECT_EQ(Balloons(), 0);
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::FADEOUT) << "no balloon after three hours, and it leaves";
    // Read after the fade has begun, so the 40 must arrive with the step to TERM and not with the
    // decision to leave.
    const int money = save->Money;
    Frames(1);
    EXPECT_EQ(Status(0), GuestStatus::TERM);
    EXPECT_EQ(save->SeatGuestIds[0], -1);
    EXPECT_EQ(save->Money, money + 40);
    EXPECT_EQ(coins, 1);

    Seat(1, 1, 5).StayTime = 10800.0f;
    Tick(1.0f);
    Frames(1);
    EXPECT_EQ(Status(1), GuestStatus::TERM);
    EXPECT_EQ(save->Money, money + 40) << "a bill of 0 is paid as 0";
    EXPECT_EQ(coins, 2) << "and a coin still flies";
}

// The purse has room for 100 and the bill is 5000, so a plain int addition would overflow by 4900.
// The payment has to stop at INT_MAX.
TEST_F(GuestStayTest, ABillOverAFullPurseLeavesThePurseFull) {
    Seat(0, 4, 0).Charge = 5000;
    SeatOf(0).StayTime = 10800.0f;
    save->Money = INT_MAX - 100;
    Tick(1.0f);
    Frames(1);
    EXPECT_EQ(Status(0), GuestStatus::TERM);
    EXPECT_EQ(save->Money, INT_MAX);
}

// Energy 3 and a short stay rule out the other reasons to leave, so only the empty pot can send
// this guest off.
TEST_F(GuestStayTest, AnEmptyPotSendsTheGuestOffOnceTheLastBalloonIsInAndTheTapsPause) {
    Seat(0, 4, 3);
    BalloonController& b = Launch(4, 1);
    save->ServedFoodsAvailableTime = 0.0f;
    Tick(0.5f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE);
    Touch(b);
    EXPECT_FLOAT_EQ(GameTimer::GuchiDuration, 0.0f) << "a tap restarts the quiet time";
    Settle();
    // Settle has run 130 frames, about 2.2 s, yet the guest must still wait: those frames do not
    // count towards the quiet time, which is why the test sets it itself.
    Tick(0.5f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "within 1.4 s of the last tap";
    GameTimer::GuchiDuration = 1.41f;
    Tick(0.5f);
    EXPECT_EQ(Status(0), GuestStatus::FADEOUT);
    Frames(1);
    EXPECT_EQ(save->Money, 40);
}

TEST_F(GuestStayTest, EveryReleasedBalloonMustBeCollectedSpoiledOnesIncluded) {
    GuestSeat& s = Seat(0, 4, 0);
    // The counters are set by hand: five balloons released, four collected. The one generated
    // below stands for the fifth and must not raise Pop again, or Collection could not catch up
    // with a single tap.
    s.Pop = 5;
    s.Collection = 4;
    s.IsFirstGuchiPop = false;
    // Launched at an age of 43199.5 s, so the 1 s tick takes it to 43200.5 s, past twelve hours,
    // and it spoils in flight. Its price of 40 then no longer counts.
    BalloonController* b = BalloonManager::GenerateBalloon({0, 0}, 4, 1, -1, 40, 43199.5f, true);
    ASSERT_NE(b, nullptr);
    Tick(1.0f);
    ASSERT_TRUE(b->IsSpoiled);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "Pop 5, Collection 4: waits";
    Touch(*b);
    EXPECT_EQ(s.Collection, 5);
    EXPECT_EQ(s.Charge, 10) << "a spoiled balloon pays the flat 10";
    Settle();
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::FADEOUT);
}

// One energy is left, so the balloon released by the 7 s tick is the last and brings energy to 0.
// Its id is kept in ExitConversationGuchiId until the conversation starts; clearing it to -1 lets
// the later departure check take the ordinary way out.
TEST_F(GuestStayTest, AHiddenFarewellLineBringsTheConversationFirstAndTheGuestStays) {
    Seat(0, 2, 1);
    engine::Object& notice = engine::Object::Create("Notice", canvas);
    notice.SetTag(GuestExiter::TAG_GUEST_NOTICE);
    engine::Random::Shared().Script(
        {1});  // char 2 at LV1: complaints [1, 2]; 2 opens a conversation
    Tick(7.0f);
    ASSERT_EQ(Balloons(), 1);
    BalloonController& line = *BalloonManager::All()[0];
    EXPECT_TRUE(line.IsExitEventGuchi());
    EXPECT_EQ(SeatOf(0).ExitConversationGuchiId, 2);
    EXPECT_EQ(SeatOf(0).Energy, 0);
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "a notice on screen holds the conversation";
    notice.SetActive(false);
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::EXIT_CONVERSATION);
    EXPECT_TRUE(GuestEventManager::IsExitConversationing);
    EXPECT_EQ(layer->GetComponent<engine::CanvasGroup>()->alpha, 0.0f) << "balloons hidden";
    EXPECT_TRUE(Slot(1).IsWaitingEvent) << "the others are greyed out";
    EXPECT_EQ(SeatOf(0).ExitConversationGuchiId, -1);

    // SkipEvents is set by the fixture, so no speech window waits for input and a single frame is
    // enough.
    Frames(1);  // the conversation ends
    EXPECT_EQ(Status(0), GuestStatus::ACTIVE) << "it stays after the conversation";
    EXPECT_FALSE(GuestEventManager::IsExitConversationing);
    EXPECT_EQ(layer->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FALSE(Slot(1).IsWaitingEvent);
    EXPECT_EQ(SeatOf(0).Charge, 10) << "the farewell line is paid into the bill";
    ASSERT_TRUE(save->Guchies.Find(2)->Contains(2)) << "and caught";
    Settle();
    GameTimer::GuchiDuration = 5.0f;
    Tick(1.0f);
    EXPECT_EQ(Status(0), GuestStatus::FADEOUT) << "then the ordinary departure";
}

TEST_F(GuestStayTest, StoryCompletion) {
    struct Case {
        const char* what;
        int guestId;
        std::vector<int> caughtBefore;
        // scriptIndex is the scripted draw and not a complaint id: in the first case a draw of 2
        // yields complaint 4. The assertion on GuchiId below catches a draw that no longer matches
        // the master data.
        int lastGuchi, scriptIndex;
        bool completedBefore;
        GuestStatus afterDeparture;
    };
    const Case cases[] = {
        {"with advice texts: the advice first", 1, {1, 2, 3}, 4, 2, false, GuestStatus::ADVISE},
        {"without advice texts: straight to the ending", 4, {1}, 2, 1, false, GuestStatus::EVENT},
        {"a completed character leaves as usual", 2, {1, 2}, 1, 0, true, GuestStatus::FADEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that catches and completions from the case before cannot
        // decide this one.
        save->Guchies = {};
        save->Guests.Clear();
        CatchAll(2, {1});  // opens complaint 4 of character 1
        CatchAll(c.guestId, {});
        for (int id : c.caughtBefore) save->Guchies[c.guestId][id].catchedCount = 1;
        // Must come before Seat, which adds a blank record only where none exists and so keeps
        // this completed one.
        if (c.completedBefore) save->Guests.Add(c.guestId, {0, false, true, false});
        Seat(0, c.guestId, 1).Charge = 100;
        const int money = save->Money;
        engine::Random::Shared().Script({static_cast<double>(c.scriptIndex)});
        Tick(7.0f);
        ASSERT_EQ(Balloons(), 1);
        ASSERT_EQ(BalloonManager::All()[0]->Data()->GuchiId, c.lastGuchi);
        Touch(*BalloonManager::All()[0]);
        Settle();
        GameTimer::GuchiDuration = 5.0f;
        Tick(1.0f);
        EXPECT_EQ(Status(0), c.afterDeparture);
        Frames(60, 1.0f / 60.0f);  // events end, the 0.65 s fade-out ends
        EXPECT_EQ(Status(0), GuestStatus::TERM);
        EXPECT_TRUE(save->Guests.Find(c.guestId)->isCompleted);
        EXPECT_FALSE(GuestEventManager::IsAdvise);
        // Its ending is due now; a completion just made holds the stall until the ending
        // has been shown (no ending manager here: ended by hand for the next case).
        EXPECT_TRUE(Yorrel::Scene::Main::Ending::EndingManager::IsEndingGuest(c.guestId));
        EXPECT_EQ(GuestEventManager::IsSpecialEventDoing, !c.completedBefore);
        Yorrel::Scene::Main::Ending::EndingManager::ResetState();
        GuestEventManager::IsSpecialEventDoing = false;
        // The opening charge of 100 plus 10 for the last balloon gives 110, also on the advice
        // route, where the guest passes through more states before it leaves.
        EXPECT_EQ(save->Money, money + 100 + 10) << "paid exactly once";
        EXPECT_EQ(save->SeatGuestIds[0], -1);
    }
}

// Mood is the lower of two levels: one reached at 10, 20 and 30 balloons, the other a ceiling set
// by catchedCount. With 60 caught the ceiling is LV2, so 25 balloons, worth LV3 alone, still give
// LV2.
TEST_F(GuestStayTest, MoodFollowsTheBalloonsButNotAboveFamiliarity) {
    auto& feel =
        *Slot(0).GetObject().GetComponent<Yorrel::Scene::Main::Guest::GuestFeelController>();
    struct Case {
        int catched;
        std::vector<std::pair<int, PopLevel>> popToMood;
    };
    const Case cases[] = {
        {0, {{9, PopLevel::LV1}, {10, PopLevel::LV1}, {35, PopLevel::LV1}}},
        {300,
         {{9, PopLevel::LV1},
          {10, PopLevel::LV2},
          {20, PopLevel::LV3},
          {30, PopLevel::LV4},
          {45, PopLevel::LV4}}},
        {60, {{25, PopLevel::LV2}, {35, PopLevel::LV2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catched);
        GuestSeat& s = Seat(0, 1);
        // Seat has to run first, because it creates the record that Find returns here.
        save->Guests.Find(1)->catchedCount = c.catched;
        // One balloon at a time, as the guest releases them.
        for (auto [pop, mood] : c.popToMood) {
            // Pop carries over from one row to the next, so the rows of a case must be listed in
            // rising order.
            while (s.Pop < pop) {
                ++s.Pop;
                feel.UpdateFeelLv(s);
            }
            EXPECT_EQ(s.FeelLv, mood) << "pop " << pop;
        }
        // Zero balloons alone would mean LV1, so an unchanged level shows that UpdateFeelLv only
        // raises the mood.
        s.Pop = 0;
        feel.UpdateFeelLv(s);
        EXPECT_EQ(s.FeelLv, c.popToMood.back().second) << "never falls during a visit";
    }
}

}  // namespace
