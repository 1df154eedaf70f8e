// Balloons in the air: hearing a complaint, spoiling, sliding a finger across, drifting
// inside the layer, the fly-away, and taps on balloons whose guest is not seated.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input.hpp"
#include "engine/physics.hpp"
#include "guest_stall_fixture.hpp"
#include "main/balloon/balloon_mover.hpp"
#include "main/balloon/balloon_viewer.hpp"

using namespace stalltest;

namespace {

class BalloonFlightTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        BuildStall();
        BlockArrivals();
    }
    // Makes a balloon the way a save brings one back, at price 40 and with its age in seconds
    // already run up. An age of 43000 leaves 200 seconds before it spoils.
    BalloonController& Restored(int guestId, int guchiId, float age, engine::Vec2 at = {0, 0}) {
        BalloonController* c =
            BalloonManager::GenerateBalloon(at, guestId, guchiId, -1, 40, age, true);
        EXPECT_NE(c, nullptr);
        return *c;
    }
};

TEST_F(BalloonFlightTest, HearingAComplaintTheFirstTimeAndAgain) {
    GuestSeat& s = Seat(0, 1);
    // 48 lies just short of level 2, so the +3 of this one complaint (48 + 3 = 51) has to bring
    // the level-up.
    save->Guests.Find(1)->catchedCount = 48;
    BalloonController& first = Launch(1, 2);  // important: +3 familiarity
    SilenceAll();
    // A quiet time that is not zero makes the reset visible: hearing a complaint brings it back to
    // 0.
    GameTimer::GuchiDuration = 9.0f;
    Touch(first);
    EXPECT_FLOAT_EQ(GameTimer::GuchiDuration, 0.0f);
    EXPECT_TRUE(Played(SoundManager::SE::Talk));
    // A reference into the save, so the second catch further down shows through it without another
    // lookup.
    const auto& caught = *save->Guchies.Find(1);
    ASSERT_TRUE(caught.Contains(2));
    EXPECT_EQ(caught.Find(2)->catchedCount, 1);
    EXPECT_FALSE(caught.Find(2)->isReadOnDiary) << "a diary complaint starts unread";
    ASSERT_EQ(announced.guchies.size(), 1u);
    const auto& popup = announced.guchies[0];
    EXPECT_EQ(popup.GuestId, 1);
    EXPECT_EQ(popup.Type1, 6);
    EXPECT_EQ(popup.Type2, 2) << "the lowest mood it comes at";
    EXPECT_EQ(popup.Title,
              Yorrel::Json::JsonManager::Instance()->Guchies().at(1).at(2).guchi_title());
    // The price goes into the seat's charge, where it waits to be collected, because this guest is
    // seated.
    EXPECT_EQ(s.Charge, 40);
    EXPECT_EQ(s.Collection, 1);
    EXPECT_EQ(save->Guests.Find(1)->catchedCount, 51);
    ASSERT_EQ(announced.levelUps.size(), 1u);
    EXPECT_EQ(announced.levelUps[0].Level, 2);

    Touch(first);
    EXPECT_EQ(s.Charge, 40) << "a balloon is taken once";
    BalloonController& again = Launch(1, 2);
    Touch(again);
    EXPECT_EQ(caught.Find(2)->catchedCount, 2);
    EXPECT_EQ(announced.guchies.size(), 1u) << "no second announcement";
    EXPECT_EQ(announced.levelUps.size(), 1u);
    EXPECT_EQ(s.Charge, 80);

    // Complaint 4 of character 1 depends on complaint 1 of character 2, so that entry is put into
    // the save before the launch.
    save->Guchies[2][1] = {};
    Touch(Launch(1, 4));
    EXPECT_TRUE(save->Guchies.Find(1)->Find(4)->isReadOnDiary) << "no diary entry: counts as read";
}

TEST_F(BalloonFlightTest, TwelveHoursSpoilABalloonIntoAFlatTen) {
    GuestSeat& s = Seat(0, 3);
    BalloonController& b = Launch(3, 1);
    // Twelve hours are 43200 seconds. One second short the balloon is still good and shows its
    // text; the next tick lands exactly on the limit, which already counts as spoiled.
    Tick(43199.0f);
    EXPECT_FALSE(b.IsSpoiled);
    EXPECT_FALSE(b.Viewer()->CurrentText().empty());
    Tick(1.0f);
    EXPECT_TRUE(b.IsSpoiled);
    EXPECT_TRUE(b.Viewer()->CurrentText().empty());
    // Read before the touch, so the check below can show that a spoiled balloon adds no
    // familiarity.
    const int familiarity = save->Guests.Find(3)->catchedCount;
    GameTimer::GuchiDuration = 3.0f;
    Touch(b);
    // The balloon's own price no longer matters once it has spoiled, but it still counts as one
    // collection.
    EXPECT_EQ(s.Charge, 10);
    EXPECT_EQ(s.Collection, 1);
    EXPECT_FALSE(save->Guchies.Find(3)->Contains(1)) << "not counted as heard";
    EXPECT_EQ(save->Guests.Find(3)->catchedCount, familiarity);
    EXPECT_FLOAT_EQ(GameTimer::GuchiDuration, 3.0f) << "the quiet time goes on";
    EXPECT_TRUE(announced.guchies.empty());

    BalloonController& old = Restored(3, 1, 43000.0f);
    EXPECT_FALSE(old.IsSpoiled);
    // One step takes the age from 43000 to 43400, past the limit, so the catch-up path has to test
    // for spoiling as well as the ordinary tick.
    CatchUp(400.0f);
    EXPECT_TRUE(old.IsSpoiled) << "spoils on the catch-up tick";
}

TEST_F(BalloonFlightTest, SlidingAPressedFingerAcrossCollectsEveryBalloonItReaches) {
    Seat(0, 3);
    // Three balloons stand in a row 240 apart and a fourth sits 250 above the middle one, out of
    // the finger's path.
    BalloonController& a = Restored(3, 1, 0.0f, {-240, 0});
    BalloonController& b = Restored(3, 1, 0.0f, {0, 0});
    BalloonController& c = Restored(3, 1, 0.0f, {240, 0});
    BalloonController& away = Restored(3, 1, 0.0f, {0, 250});
    // Balloon positions are relative to the layer while the pointer works in world coordinates, so
    // every point is shifted by the layer's origin.
    const engine::Vec2 origin = layer->WorldPosition();
    engine::Input::InjectPointerMove(origin + engine::Vec2{-240, 0});
    Frames(1);
    EXPECT_FALSE(a.IsTapped) << "hovering without a press takes nothing";
    // Press, both moves and release are all injected before a single frame. The events must be
    // handled one by one: looking only at the last pointer position would miss the first two
    // balloons.
    engine::Input::InjectPointerDown(origin + engine::Vec2{-240, 0});
    engine::Input::InjectPointerMove(origin + engine::Vec2{0, 0});
    engine::Input::InjectPointerMove(origin + engine::Vec2{240, 0});
    engine::Input::InjectPointerUp(origin + engine::Vec2{240, 0});
    Frames(1);
    EXPECT_TRUE(a.IsTapped);
    EXPECT_TRUE(b.IsTapped);
    EXPECT_TRUE(c.IsTapped);
    EXPECT_FALSE(away.IsTapped);
    // Three balloons at 40 each.
    EXPECT_EQ(SeatOf(0).Charge, 120);
}

TEST_F(BalloonFlightTest, HiddenBalloonsCannotBeTouched) {
    Seat(0, 3);
    BalloonController& b = Restored(3, 1, 0.0f, {0, 0});
    const engine::Vec2 at = layer->WorldPosition();
    manager->HideBalloons();  // while an event has the stall
    engine::Input::InjectTap(at);
    Frames(1);
    EXPECT_FALSE(b.IsTapped);
    manager->ReleaseGlayoutGuest();
    // The position is read again because the balloon may have moved during the frame before.
    engine::Input::InjectTap(b.GetObject().WorldPosition());
    Frames(1);
    EXPECT_TRUE(b.IsTapped);
}

TEST_F(BalloonFlightTest, DriftsGoUpSeventyOneTimesInAHundredAndNeverLeaveTheLayer) {
    Seat(0, 3);
    BalloonController& b = Launch(3, 1);
    auto& mover = *b.Mover();
    int up = 0;
    for (int r = 0; r < 100; ++r) {
        // Only the second draw varies, and it takes each whole number from 0 to 99 once. The share
        // of upward moves is therefore counted exactly and does not depend on chance.
        engine::Random::Shared().Script(
            {5, static_cast<double>(r), 10});  // vertical clamps into its range
        mover.Move();
        if (mover.Direction().y > 0) ++up;
    }
    EXPECT_EQ(up, 71);

    // Positions are centres measured from the middle of the layer, so the farthest a centre may go
    // is half of what the layer's size leaves after the balloon's own.
    const float hx = (layer->size.x - b.GetObject().size.x) / 2,
                hy = (layer->size.y - b.GetObject().size.y) / 2;
    for (engine::Vec2 p : {engine::Vec2{5000, 5000}, engine::Vec2{-5000, -5000}}) {
        // Puts the balloon far outside by hand; a single short tick must bring it back to the edge
        // on both axes.
        b.GetObject().position = p;
        Tick(0.01f);
        EXPECT_FLOAT_EQ(std::abs(b.GetObject().position.x), hx);
        EXPECT_FLOAT_EQ(std::abs(b.GetObject().position.y), hy);
    }
    for (int i = 0; i < 600; ++i) {
        Frames(1, 1.0f / 60.0f);
        // The game tick is a little longer and a little shorter than the 1/60 s physics frame in
        // turn, so the two clocks do not run in step over these 600 frames.
        Tick(i % 2 ? 0.016f : 0.017f);
        ASSERT_LE(std::abs(b.GetObject().position.x), hx + 0.01f) << "frame " << i;
        ASSERT_LE(std::abs(b.GetObject().position.y), hy + 0.01f) << "frame " << i;
    }
}

TEST_F(BalloonFlightTest, BalloonsThatMeetBounceApart) {
    Seat(0, 3);
    // Both launched straight up (a 0, b 10), drifting held back for 2 s.
    engine::Random::Shared().Script({0, 10, 2.0, 0, 10, 2.0});
    BalloonController& a = Restored(3, 1, 0.0f, {-160, 0});
    BalloonController& b = Restored(3, 1, 0.0f, {160, 0});
    // Both balloons have made their draws by now. Clearing keeps leftover scripted values away
    // from later draws.
    engine::Random::Shared().ClearScript();
    auto* bodyA = a.GetObject().GetComponent<engine::Rigidbody2D>();
    auto* bodyB = b.GetObject().GetComponent<engine::Rigidbody2D>();
    Frames(1, 1.0f / 60.0f);
    // They start 320 apart and close at 1200 a second, so they would cover the gap in about 0.27
    // s; the half second run below is long enough for them to meet.
    bodyA->SetVelocity({600, 0});
    bodyB->SetVelocity({-600, 0});
    Frames(30, 1.0f / 60.0f);
    // The mover's stored direction must turn along with the body's velocity. The run ends well
    // inside the 2 s hold, so a new drift is not what turned it.
    EXPECT_LT(a.Mover()->Direction().x, 0.0f) << "pushed away from the other";
    EXPECT_GT(b.Mover()->Direction().x, 0.0f);
    EXPECT_LT(bodyA->Velocity().x, 0.0f);
    EXPECT_GT(bodyB->Velocity().x, 0.0f);
    EXPECT_LT(a.GetObject().position.x, b.GetObject().position.x)
        << "they do not pass through each other";
}

TEST_F(BalloonFlightTest, AFullLayerDriftsInsideItsWallsAndRestsOnceTheDriftingStops) {
    Seat(0, 3);
    // Thirty balloons brought back across the layer, frames overlapping their neighbours.
    std::vector<BalloonController*> all;
    // Five columns 110 apart and six rows 90 apart, each place nudged a little so that the grid is
    // uneven. Balloon 7 sits in column 2, row 1: x is 0 + 7 and y is -135 + 15, giving (7, -120).
    for (int i = 0; i < 30; ++i)
        all.push_back(&Restored(3, 1, 0.0f,
                                {float(i % 5) * 110 - 220 + float(i % 3) * 7,
                                 float(i / 5) * 90 - 225 + float(i % 4) * 5}));
    const float hx = (layer->size.x - all[0]->GetObject().size.x) / 2,
                hy = (layer->size.y - all[0]->GetObject().size.y) / 2;
    // Physics and game time advance by the same step here, 45 frames to the second.
    auto frame = [&] {
        Frames(1, 1.0f / 45);
        Tick(1.0f / 45);
    };
    float fastest = 0;
    // Thirty seconds of drifting. The bounds carry no tolerance, and the first balloon to cross
    // one ends the test.
    for (int i = 0; i < 45 * 30; ++i) {
        frame();
        for (BalloonController* b : all) {
            // The walls hold them where the clamp would: it never has to step in.
            ASSERT_LE(std::abs(b->GetObject().position.x), hx) << "frame " << i;
            ASSERT_LE(std::abs(b->GetObject().position.y), hy) << "frame " << i;
            fastest = std::max(
                fastest, b->GetObject().GetComponent<engine::Rigidbody2D>()->Velocity().Length());
        }
    }
    EXPECT_GT(fastest, 100.0f) << "they drifted";
    // The flag is set directly and not through a touch, so the balloons stay in the layer and
    // their bodies can still be looked at afterwards.
    for (BalloonController* b : all) b->IsTapped = true;  // no more drifts
    // Twelve seconds for the bodies to come to rest.
    for (int i = 0; i < 45 * 12; ++i) frame();
    int awake = 0;
    for (BalloonController* b : all)
        awake += b->GetObject().GetComponent<engine::Rigidbody2D>()->IsAwake() ? 1 : 0;
    EXPECT_EQ(awake, 0) << "thirty boxes fit the layer side by side";
}

TEST_F(BalloonFlightTest, ATouchedBalloonHopsFliesOffAndIsGoneAfterAboutTwoSeconds) {
    Seat(0, 3);
    BalloonController& b = Launch(3, 1);
    Touch(b);
    EXPECT_FALSE(b.GetObject().Find("Zone")->ActiveSelf()) << "no second touch";
    // 90 frames make 1.5 s and the 30 after them bring it to 2 s, so removal has to fall between
    // the two counts.
    Frames(90, 1.0f / 60.0f);
    EXPECT_EQ(Balloons(), 1) << "still in flight at 1.5 s";
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(Balloons(), 0);
}

TEST_F(BalloonFlightTest, ABalloonWhoseGuestIsNotSeatedPaysStraightIntoTheMoney) {
    // Seats and balloons from a save that disagree: character 4 is not seated.
    BalloonController& b = Launch(4, 1);
    Touch(b);
    EXPECT_EQ(save->Money, 40) << "paid at once rather than lost";
    EXPECT_EQ(coins, 1);
    EXPECT_TRUE(save->Guchies.Find(4)->Contains(1)) << "still heard";
    EXPECT_EQ(save->Guests.Find(4)->catchedCount, 1) << "and it still counts toward familiarity";
    // Starts a tenth of a second short of 43200, and the 0.2 s tick carries it over. The flat 10
    // then takes the money from 40 to 50.
    BalloonController& spoiled = Restored(4, 2, 43199.9f);
    Tick(0.2f);
    ASSERT_TRUE(spoiled.IsSpoiled);
    Touch(spoiled);
    EXPECT_EQ(save->Money, 50);
    EXPECT_EQ(coins, 2);
}

TEST_F(BalloonFlightTest, ASavedFarewellLineWithoutItsGuestIsDroppedAndItsConversationKept) {
    Launch(3, 1).GetObject().position = {10, 20};
    // The second row repeats the balloon launched above, position included. The first is a
    // farewell line of character 2, who has not been given a seat.
    save->SaveBalloons({{2, 2, 100.0f, 10, 0, 0}, {3, 1, 50.0f, 40, 10, 20}},
                       save->PlayingScenarioId);
    // The old stall must be gone before the new one is built from the save, or its balloons would
    // be counted too.
    canvas->Destroy();
    Frames(1);
    BuildStall();
    ASSERT_EQ(Balloons(), 1) << "only the ordinary balloon comes back";
    EXPECT_EQ(BalloonManager::All()[0]->Data()->GuestId, 3);
    // Having no entry for the character at all also counts as unheard, so the lookup is tested
    // before it is used.
    EXPECT_FALSE(save->Guchies.Find(2) && save->Guchies.Find(2)->Contains(2))
        << "its complaint stays unheard";
}

}  // namespace
