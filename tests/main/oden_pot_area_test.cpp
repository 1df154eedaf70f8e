/*
 * Follows the stock seconds in the save through to what the player sees: slot pictures, gauge
 * slider, empty notice, badge and steam. SetUp builds the pot and gauge but leaves the controller
 * alone, so a test can first change the stock or the foods. StartScene then initializes the
 * controller and runs one frame of no length, after which the starting state is on screen. Slots
 * and Puffs read the result back from the object tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "main/oden/oden_gauge_controller.hpp"
#include "main/oden/oden_screen.hpp"
#include "main/oden/pot_steam.hpp"
#include "oden_stall_fixture.hpp"

using namespace Yorrel;
using Yorrel::Scene::Main::GameTimer;
using Yorrel::Scene::Main::Systems::OdenGauge::OdenGaugeController;

namespace {

/// The stall's pot, gauge and steam as the main scene builds them, over a running clock.
class OdenPotAreaTest : public oden_test::StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        // Has to come before the pot is built and started, since the slots find their pictures
        // under the asset roots set here.
        AddPotPictures();
        save->ServedFoodIds = {1, 2, 3};
        save->ServedFoodsAvailableTime = 10800;
        engine::World::BuildScope scope;
        canvas = &engine::Object::Create("Canvas");
        canvas->size = {720, 1280};
        canvas->AddComponent<GameTimer>();
        pot = &Scene::Main::Oden::BuildPotArea(*canvas);
        gauge = &Scene::Main::Oden::BuildStockGauge(*canvas);
    }
    void StartScene() {
        OdenGaugeController::Initialize();
        Frames(1, 0.0f);
    }
    /// Resource path of each slot's picture, "" for a hidden slot.
    std::vector<std::string> Slots() const {
        std::vector<std::string> out;
        engine::Object* slots = pot->Find("Pot/Slots");
        for (auto& s : slots->Children()) {
            auto* img = s->GetComponent<engine::Image>();
            out.push_back(img->Enabled() && img->sprite ? img->sprite->texture->Path() : "");
        }
        return out;
    }
    // Leaves out puffs already marked for removal, because a destroyed object stays among the
    // children until its frame ends.
    std::vector<engine::Object*> Puffs() const {
        std::vector<engine::Object*> out;
        for (auto& c : pot->Find("Steam")->Children())
            if (!c->IsDestroying()) out.push_back(c.get());
        return out;
    }
    engine::Object* canvas = nullptr;
    engine::Object* pot = nullptr;
    engine::Object* gauge = nullptr;
};

const std::string kOden = "Common/Textures/oden/";

TEST_F(OdenPotAreaTest, FullPotShowsTheServedFoodsFreshInTurn) {
    StartScene();
    // Three foods go round eight slots, so slot 3 shows food 1 again and slot 7 ends on food 2.
    // The ending _01 is the fresh look, _02 the sinking one.
    EXPECT_EQ(Slots(), std::vector<std::string>({kOden + "od1_01_01", kOden + "od1_02_01",
                                                 kOden + "od1_03_01", kOden + "od1_01_01",
                                                 kOden + "od1_02_01", kOden + "od1_03_01",
                                                 kOden + "od1_01_01", kOden + "od1_02_01"}));
    auto* slider = gauge->GetComponentInChildren<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value.Value(), 1.0f);
    EXPECT_NE(gauge->FindInChildren("OdenGaugeFill"), nullptr);
}

TEST_F(OdenPotAreaTest, LastSecondOfStockThenAnEmptyPot) {
    save->ServedFoodsAvailableTime = 1;
    StartScene();
    // One second of stock leaves slot 0 fresh and slot 1 sinking. The other six have sunk, and a
    // sunk slot shows no picture.
    EXPECT_EQ(Slots(), std::vector<std::string>(
                           {kOden + "od1_01_01", kOden + "od1_02_02", "", "", "", "", "", ""}));
    Frames(4, 0.25f);  // the stock runs out, and the one-second refresh follows
    EXPECT_EQ(save->ServedFoodsAvailableTime, 0.0f);
    EXPECT_EQ(Slots(), std::vector<std::string>(8, ""));
    EXPECT_FLOAT_EQ(gauge->GetComponentInChildren<engine::Slider>()->value.Value(), 0.0f);
}

// A returning player finds an empty pot saying so: a line in the gauge and a badge on the
// menu row's stocking entry, both gone again once there is stock.
TEST_F(OdenPotAreaTest, AnEmptyPotAsksForARestockInTheGaugeAndOnTheStockEntry) {
    // SetUp builds no menu, so the test supplies the stocking entry itself. It is created before
    // StartScene because the badge is looked up beneath it right afterwards.
    engine::Object& stock = engine::Object::Create("MenuPurchase", canvas);
    save->ServedFoodsAvailableTime = 1;
    StartScene();
    engine::Object* notice = gauge->FindInChildren("OdenEmptyNotice");
    ASSERT_NE(notice, nullptr);
    engine::Object* badge = stock.FindInChildren("EmptyPotBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());

    Frames(4, 0.25f);  // the stock runs out
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_FALSE(notice->GetComponent<engine::Text>()->text.empty());
    EXPECT_TRUE(badge->ActiveSelf());

    save->ServedFoodsAvailableTime = 10800;  // restocked
    OdenGaugeController::Initialize();
    // Only half a second runs here, so notice and badge must be gone before a full second has
    // passed since the restart.
    Frames(2, 0.25f);
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(OdenPotAreaTest, MissingFoodPictureHidesItsSlot) {
    // AddPotPictures writes foods 1 to 3 only. Slot 1 gets food 17 and has to be hidden, while
    // slot 0 keeps its picture.
    save->ServedFoodIds = {1, 17};
    StartScene();
    const auto slots = Slots();
    EXPECT_EQ(slots[0], kOden + "od1_01_01");
    EXPECT_EQ(slots[1], "");
}

TEST_F(OdenPotAreaTest, TwoPuffsEveryFourSecondsWhileStockIsLeft) {
    StartScene();
    // Count, then x and y of each puff.
    engine::Random::Shared().Script({2, -135, -190, 134, -156});
    Frames(16, 0.25f);  // 4 s
    auto puffs = Puffs();
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_EQ(puffs[0]->position, engine::Vec2(-135, -190 - 80)) << "starts 80 below its place";
    EXPECT_EQ(puffs[1]->position, engine::Vec2(134, -156 - 80));
    EXPECT_EQ(puffs[0]->scale, engine::Vec2(0.25f, 0.25f));
    EXPECT_FLOAT_EQ(puffs[0]->GetComponent<engine::Image>()->color.a, 0.0f);

    // The Ref turns null once the puff is removed, so the test can still ask about it at the end
    // of its life, when the raw pointer could no longer be used.
    engine::Ref<engine::Object> first(puffs[0]);
    Frames(10, 0.25f);  // 2.5 s: faded in, starting to fade out
    EXPECT_NEAR(first->GetComponent<engine::Image>()->color.a, 1.0f, 0.01f);
    // Thirty-nine frames since the start of the puff: it has risen the 80 units from -270 to -190
    // and grown from a quarter to full size.
    Frames(29, 0.25f);  // 9.75 s
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->position.y, -190, 1.0f);
    EXPECT_NEAR(first->scale.x, 1.0f, 0.01f);
    Frames(2, 0.25f);  // 10.25 s
    EXPECT_FALSE(first) << "a puff lives ten seconds";
    EXPECT_EQ(Puffs().size(), 4u) << "the rounds at 8 and 12 s are in the air";

    // Fifteen seconds outlast the ten-second life of every puff already in the air, so anything
    // left would have started after the stock was gone.
    save->ServedFoodsAvailableTime = 0;
    Frames(60, 0.25f);
    EXPECT_TRUE(Puffs().empty()) << "no steam from an empty pot";
}

}  // namespace
