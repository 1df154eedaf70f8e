// When complaints rise and which: the 7 and 27 second pace, the cap of 30, energy, mood
// and prerequisites, hidden farewell lines, the catch-up step, price and sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics.hpp"
#include "guest_stall_fixture.hpp"
#include "main/balloon/balloon_generator.hpp"
#include "main/balloon/balloon_layer_builder.hpp"
#include "main/guest/guest_balloon_controller.hpp"

using namespace stalltest;
using Yorrel::Json::Entity::PopLevel;

namespace {

// Arrivals are not blocked in set-up; a test that lets time pass blocks them itself or serves food
// that draws nobody else.
class BalloonGenerationTest : public StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        BuildStall();
    }
    /// The complaints seat 0's guest may voice now, in order (scripted index per draw).
    std::vector<int> Choices() {
        // Asks for a complaint with the scripted index 0, 1, 2 and so on, and gathers the answers.
        // An id equal to the one before is dropped, so two candidates give two entries even over
        // six draws. With six draws, a seventh candidate would not be seen.
        std::vector<int> out;
        for (int i = 0; i < 6; ++i) {
            engine::Random::Shared().Script({static_cast<double>(i)});
            const int id = Slot(0).BalloonController()->GetRandomizedGuchiId();
            // -1 means the guest has nothing to voice, so there is no point in trying higher
            // indices.
            if (id == -1) break;
            if (out.empty() || out.back() != id) out.push_back(id);
        }
        engine::Random::Shared().ClearScript();
        return out;
    }
};

TEST_F(BalloonGenerationTest, FirstAfterSevenSecondsThenEveryTwentySevenWhileEnergyLasts) {
    save->ServedFoodIds = {1, 1, 3};  // sells for 50
    // The third argument is the guest's energy: two balloons use it up.
    Seat(0, 4, 2);
    BlockArrivals();
    // Just short of the 7 seconds; the 0.1 s tick below completes them.
    Tick(6.9f);
    EXPECT_EQ(Balloons(), 0);
    SilenceAll();
    engine::Random::Shared().Script({0});  // complaint 1 (kind 0)
    Tick(0.1f);
    ASSERT_EQ(Balloons(), 1);
    EXPECT_EQ(BalloonManager::All()[0]->Data()->Price, 50)
        << "the served foods' price when it rises";
    EXPECT_TRUE(Played(SoundManager::SE::Balloon1));
    EXPECT_FALSE(Played(SoundManager::SE::Balloon2));
    // The wait starts again from zero when a balloon rises, so the next 27 seconds count from
    // here.
    EXPECT_FLOAT_EQ(SeatOf(0).WaitingTime, 0.0f);
    Tick(26.9f);
    EXPECT_EQ(Balloons(), 1);
    SilenceAll();
    engine::Random::Shared().Script({1});  // complaint 2 (kind 6)
    Tick(0.1f);
    EXPECT_EQ(Balloons(), 2);
    EXPECT_TRUE(Played(SoundManager::SE::Balloon2));
    EXPECT_EQ(SeatOf(0).Energy, 0);
    EXPECT_EQ(SeatOf(0).Pop, 2);
    // Long enough for three more balloons at 27 seconds each, which leaves missing energy as the
    // reason none comes.
    Tick(100.0f);
    EXPECT_EQ(Balloons(), 2) << "no energy, no balloon";

    SilenceAll();
    BalloonManager::GenerateBalloon({0, 0}, 4, 2, -1, 50, 10.0f, true);
    EXPECT_FALSE(Played(SoundManager::SE::Balloon2)) << "a balloon from the save is silent";
}

TEST_F(BalloonGenerationTest, ThirtyInFlightHoldTheNextUntilOneHasFlownAway) {
    // All thirty belong to character 3, while the guest held back is character 4: the cap counts
    // the whole layer and not each guest.
    for (int i = 0; i < 30; ++i) Launch(3, 1);
    Seat(0, 4, 5);
    BlockArrivals();
    // Well past the first 7 seconds, so from here on only the cap holds the balloon back.
    Tick(40.0f);
    EXPECT_EQ(Balloons(), 30);
    Touch(*BalloonManager::All()[0]);
    Tick(0.1f);
    EXPECT_EQ(Balloons(), 30) << "a tapped balloon counts until its fly-away ends";
    // Two seconds of frames finish the fly-away, but they do not move the guests' clock: the count
    // stays at 29 until the next tick.
    Frames(120, 1.0f / 60.0f);
    EXPECT_EQ(Balloons(), 29);
    Tick(0.1f);
    EXPECT_EQ(Balloons(), 30) << "released at once: the wait was over long ago";
    // By now 40.2 seconds have run against a wait of 7. Carrying the other 33.2 over would make a
    // second balloon due at once.
    EXPECT_FLOAT_EQ(SeatOf(0).WaitingTime, 0.0f) << "blocked time is not made up";
}

TEST_F(BalloonGenerationTest, WhichComplaintMayCome) {
    struct Case {
        const char* what;
        int guestId;
        PopLevel mood;
        std::vector<std::pair<int, int>> caught;  // (character, complaint)
        // The complaint id of a farewell line already waiting for this guest, or -1 for none.
        int pendingFarewell;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"mood 1, nothing caught", 1, PopLevel::LV1, {}, -1, {1}},
        {"own prerequisite caught", 1, PopLevel::LV1, {{1, 1}}, -1, {1, 3}},
        {"another character's prerequisite caught", 1, PopLevel::LV1, {{2, 1}}, -1, {1, 4}},
        {"mood 2 opens the important one", 1, PopLevel::LV2, {{1, 1}, {2, 1}}, -1, {1, 2, 3, 4}},
        {"a farewell line may come", 2, PopLevel::LV1, {}, -1, {1, 2}},
        {"but not a second while one is pending", 2, PopLevel::LV1, {}, 2, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Catches from the row before would open complaints that this row expects to stay closed.
        save->Guchies = {};
        // An entry with default values is enough to satisfy a prerequisite.
        for (auto [who, id] : c.caught) save->Guchies[who][id] = {};
        GuestSeat& s = Seat(0, c.guestId);
        // For character 1 with both prerequisites met, mood is what lets complaint 2 in: the
        // choices at level 2 are 1, 2, 3 and 4.
        s.FeelLv = c.mood;
        s.ExitConversationGuchiId = c.pendingFarewell;
        EXPECT_EQ(Choices(), c.expected);
    }
}

TEST_F(BalloonGenerationTest, AFarewellLineRisesHiddenSilentAndStillUntilCaught) {
    Seat(0, 2, 5);
    BlockArrivals();
    SilenceAll();
    // Character 2 can voice complaints 1 and 2, so index 1 picks the farewell line.
    engine::Random::Shared().Script({1});
    Tick(7.0f);
    ASSERT_EQ(Balloons(), 1);
    BalloonController& line = *BalloonManager::All()[0];
    EXPECT_TRUE(line.IsExitEventGuchi());
    // Being unseen, being left out of the physics and refusing touches are checked one by one,
    // since none of them follows from another.
    EXPECT_EQ(line.GetObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(line.GetObject().GetComponent<engine::Rigidbody2D>()->Simulated());
    EXPECT_FALSE(line.GetObject().GetComponent<BalloonTapReceiver>()->AcceptsTouch());
    EXPECT_FALSE(Played(SoundManager::SE::Balloon1));
    EXPECT_EQ(SeatOf(0).ExitConversationGuchiId, 2);
    const float age = line.TotalTime();
    // Beyond the 43200 seconds that spoil an ordinary balloon. The age still grows by the full
    // amount; only the spoiling is left out.
    Tick(50000.0f);
    EXPECT_FALSE(line.IsSpoiled) << "a farewell line never spoils";
    EXPECT_FLOAT_EQ(line.TotalTime(), age + 50000.0f);

    // The count in the save is looked at when a balloon is made: the same complaint launched after
    // this line is visible and no longer a farewell line.
    save->Guchies[2][2].catchedCount = 1;  // heard through its conversation
    BalloonController& again = Launch(2, 2);
    EXPECT_FALSE(again.IsExitEventGuchi()) << "once caught it is an ordinary balloon";
    EXPECT_EQ(again.GetObject().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(BalloonGenerationTest, CatchUpReleasesWhatTheTimeAwayAllows) {
    struct Case {
        const char* what;
        bool firstPending;
        int energy;
        // Both in seconds: how long the served food lasts, and how long the player was away.
        float pot, away;
        int balloons;
        float stayAfter;
    };
    // In the first row energy sets the limit and not time: 14 + 9 × 34 is 320 seconds out of 3600,
    // and ten balloons use up ten energy. The fourth row is cut short by the stock.
    const Case cases[] = {
        {"an hour with a fresh guest: 14 + 9 × 34 s", true, 10, 7200, 3600, 10, 3600},
        {"100 s, first pending: 14, 34, 34 → 3", true, 10, 7200, 100, 3, 100},
        {"100 s after the first: 54 each → 2", false, 10, 7200, 100, 2, 100},
        {"40 s of stock: the stock runs out after 2", true, 10, 40, 100, 2, 100},
        {"no energy: nothing, and no stay time either", true, 0, 7200, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walks a copy of the list, because destroying a balloon takes it out of the original
        // during the loop.
        for (auto* b : std::vector<BalloonController*>(BalloonManager::All()))
            BalloonManager::DestroyBalloon(*b);
        save->ServedFoodIds = {2};  // only character 3 likes it, and it is seated
        save->ServedFoodsAvailableTime = c.pot;
        GuestSeat& s = Seat(0, 3, c.energy);
        s.IsFirstGuchiPop = c.firstPending;
        CatchUp(c.away);
        EXPECT_EQ(Balloons(), c.balloons);
        EXPECT_EQ(s.Energy, std::max(0, c.energy - c.balloons));
        EXPECT_FLOAT_EQ(s.StayTime, c.stayAfter);
        // If a balloon was released the wait ends at zero; otherwise the whole time away is added
        // to it.
        EXPECT_FLOAT_EQ(s.WaitingTime, c.balloons > 0 ? 0.0f : c.away);
        EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{3, -1, -1})) << "nobody else came";
    }
}

TEST(BalloonSpreadTest, AFreeSpotIsKeptACoveredOneGivesWayAboveTheFaces) {
    using Yorrel::Scene::Main::Balloon::BALLOON_FACES_TOP;
    using Yorrel::Scene::Main::Balloon::BALLOON_LAYER_SIZE;
    using Yorrel::Scene::Main::Balloon::BALLOON_SIZE;
    using Yorrel::Scene::Main::Balloon::BalloonGenerator;
    const engine::Vec2 low{-176, -400};  // below the layer, as a guest's head is
    // The lowest centre at which a balloon still lies fully inside the layer. Only the height is
    // corrected; x stays at the guest's -176.
    const engine::Vec2 kept{-176, (BALLOON_SIZE.y - BALLOON_LAYER_SIZE.y) / 2};
    EXPECT_EQ(BalloonGenerator::SpreadPosition(low, {}, BALLOON_LAYER_SIZE, BALLOON_SIZE), kept);
    EXPECT_EQ(BalloonGenerator::SpreadPosition(low, {{300, 200}}, BALLOON_LAYER_SIZE, BALLOON_SIZE),
              kept)
        << "a balloon elsewhere leaves the guest's spot free";

    // Seven rising from one spot, each placed before the next: the six above the first
    // cover no other balloon and no face.
    std::vector<engine::Vec2> placed;
    // Each result joins the list handed to the next call, so every balloon sees all those placed
    // before it.
    for (int i = 0; i < 7; ++i)
        placed.push_back(
            BalloonGenerator::SpreadPosition(low, placed, BALLOON_LAYER_SIZE, BALLOON_SIZE));
    EXPECT_EQ(placed[0], kept);
    for (size_t i = 1; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // The lower edge must clear the faces. The loop starts at 1 because the first balloon
        // keeps the low spot.
        EXPECT_GE(placed[i].y - BALLOON_SIZE.y / 2, BALLOON_FACES_TOP);
        // Two boxes are apart once the gap on either axis reaches the full size; touching edges
        // are allowed.
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(std::abs(placed[i].x - placed[j].x) >= BALLOON_SIZE.x ||
                        std::abs(placed[i].y - placed[j].y) >= BALLOON_SIZE.y)
                << "overlaps balloon " << j;
    }
}

TEST_F(BalloonGenerationTest, ACatchUpSpreadsItsBalloonsOverTheLayer) {
    using Yorrel::Scene::Main::Balloon::BALLOON_SIZE;
    save->ServedFoodIds = {2};
    save->ServedFoodsAvailableTime = 7200;
    // Ten energy, a first balloon still pending and stock for longer than the time away: enough
    // for ten balloons in one step.
    Seat(0, 3, 10).IsFirstGuchiPop = true;
    CatchUp(3600);
    const auto& all = BalloonManager::All();
    ASSERT_EQ(all.size(), 10u);
    // No tower: no two share more than half a balloon.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const engine::Vec2 a = all[i]->GetObject().position, b = all[j]->GetObject().position;
            // Width and height of the shared area, cut off at zero so that boxes apart on one axis
            // share nothing. Two balloons level with each other and half a width apart share
            // exactly half, which still passes.
            const float w = std::max(0.0f, BALLOON_SIZE.x - std::abs(a.x - b.x));
            const float h = std::max(0.0f, BALLOON_SIZE.y - std::abs(a.y - b.y));
            EXPECT_LE(w * h, 0.5f * BALLOON_SIZE.x * BALLOON_SIZE.y) << i << " and " << j;
        }
}

TEST_F(BalloonGenerationTest, ABalloonRemovedBeforeItWokeLeavesTheListToo) {
    // Made under a hidden layer it never wakes, so it never hears of its own removal: the
    // list lets it go as soon as its handle reads empty.
    BalloonManager::GenerateBalloon({0, 0}, 4, 2, -1, 40, 0.0f, true);
    // From here on new balloons are made inactive; the one made above came before and is the one
    // that must remain.
    layer->SetActive(false);
    BalloonController* hidden = BalloonManager::GenerateBalloon({0, 0}, 4, 1, -1, 40, 0.0f, true);
    ASSERT_NE(hidden, nullptr);
    ASSERT_EQ(Balloons(), 2);
    hidden->GetObject().Destroy();
    Frames(1);
    EXPECT_EQ(Balloons(), 1);
    ASSERT_EQ(BalloonManager::All().size(), 1u);
    EXPECT_EQ(BalloonManager::All()[0]->Data()->GuchiId, 2);
    int all = 0, farewell = 0;
    // Counting and listing by guest must agree with the full list and leave the removed balloon
    // out too.
    BalloonManager::CountBalloons(4, all, farewell);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(BalloonManager::GetBalloons(4).size(), 1u);
}

}  // namespace
