/*
 * Checks a coin's flight from the stall to the money display, up to the landing that publishes the
 * new amount and plays the coin clip. The fixture builds a canvas with a stall, a money object
 * under another parent and the coin layer, where the manager adds a child per coin. The tests step
 * whole frames and compare position, coin count, sounds and live children around the half-second
 * flight.
 */
#include "main/coin/coin_fly.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/coin/coin_controller.hpp"
#include "main/coin/coin_fly_manager.hpp"
#include "main/coin/coin_screen.hpp"
#include "main/fever/fever_manager.hpp"
#include "oden_stall_fixture.hpp"

using namespace Yorrel;
using Yorrel::Scene::Main::Systems::Coin::CoinController;
using Yorrel::Scene::Main::Systems::Coin::CoinFly;
using Yorrel::Scene::Main::Systems::Coin::CoinFlyManager;

namespace {

class CoinFlyTest : public oden_test::StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        canvas = &engine::Object::Create("Canvas");
        canvas->size = {720, 1280};
        stall = &engine::Object::Create("Stall", canvas);
        stall->position = {-100, -300};
        stall->size = {200, 100};
        // The landing object sits in another parent than the coins.
        engine::Object& top = engine::Object::Create("Top", canvas);
        top.position = {100, 500};
        target = &engine::Object::Create("Money", &top);
        target->position = {70, 70};
        target->size = {340, 84};
        layer = &Scene::Main::Systems::Coin::BuildCoinFly(*canvas, *stall, *target);
        manager = layer->GetComponent<CoinFlyManager>();
        // Only the save changes here, so a coin count of 500 later on can come from nothing but a
        // landing.
        save->Money = 500;
    }
    int Coins() const {
        int n = 0;
        // A landed coin can still hang in the child list while its destruction is pending, so it
        // is not counted.
        for (auto& c : layer->Children()) n += c->IsDestroying() ? 0 : 1;
        return n;
    }
    engine::Object* canvas = nullptr;
    engine::Object* stall = nullptr;
    engine::Object* target = nullptr;
    engine::Object* layer = nullptr;
    CoinFlyManager* manager = nullptr;
};

TEST_F(CoinFlyTest, CoinFliesHalfASecondThenLandsWithTheSoundAndTheNewAmount) {
    ASSERT_NE(manager, nullptr);
    manager->StartAnima();
    ASSERT_EQ(Coins(), 1);
    engine::Object* coin = layer->Child(0);
    // From the left edge of the stall, at its height.
    EXPECT_FLOAT_EQ(coin->position.x, -200);
    EXPECT_FLOAT_EQ(coin->position.y, -300);
    EXPECT_EQ(CoinController::CoinCount().Value(), 0) << "the display waits for the landing";

    Frames(27, 1.0f / 60);  // 0.45 s
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(CoinController::CoinCount().Value(), 0);
    EXPECT_TRUE(Played().empty());
    const engine::Vec2 nearEnd = coin->position;

    // 27 + 4 frames make 31/60 = 0.517 s, just past the half second, so the landing falls within
    // these four.
    Frames(4, 1.0f / 60);
    EXPECT_EQ(CoinController::CoinCount().Value(), 500);
    EXPECT_EQ(Played(), std::vector<std::string>({CoinClip()}));
    EXPECT_EQ(Coins(), 0);
    // Heading a little left of and above the money display's centre (170, 570), and still
    // speeding up: easeInSine has covered 1 - cos(0.9 × pi/2) of the way at 0.45 s.
    const engine::Vec2 end{170 - 0.4f * 340, 570 + 0.25f * 84};
    // About 0.844. With the end at (34, 591) the coin should be near x = -200 + 234 × 0.844 = -2.6
    // and y = 451.6.
    const float done = 1.0f - std::cos(0.9f * std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(nearEnd.x, -200 + (end.x + 200) * done, 1.0f);
    EXPECT_NEAR(nearEnd.y, -300 + (end.y + 300) * done, 1.0f);
}

TEST_F(CoinFlyTest, EveryCoinLandsOnTheMoneyCurrentAtItsLanding) {
    manager->StartAnima();
    // The second coin starts 0.25 s after the first; 16 frames later the first is 31 frames old
    // and has landed, the second is still flying.
    Frames(15, 1.0f / 60);
    Scene::Main::Event::Popup::Fever::FeverManager::OnFeverMoney();  // the fever reward sends one
                                                                     // too
    save->Money = 800;
    EXPECT_EQ(Coins(), 2);
    Frames(16, 1.0f / 60);
    EXPECT_EQ(CoinController::CoinCount().Value(), 800);
    EXPECT_EQ(Coins(), 1);
    // Changed while the second coin is in the air, so its landing has to read the money anew.
    save->Money = 900;
    Frames(15, 1.0f / 60);
    EXPECT_EQ(CoinController::CoinCount().Value(), 900);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(CoinFlyTest, CoinRemovedBeforeLandingRefreshesNothing) {
    manager->StartAnima();
    Frames(10, 1.0f / 60);
    // The coin is 10 frames (0.167 s) into its flight; the 40 frames that follow would have taken
    // it past its landing.
    layer->Destroy();
    Frames(40, 1.0f / 60);
    EXPECT_EQ(CoinController::CoinCount().Value(), 0);
    EXPECT_TRUE(Played().empty());
    Scene::Main::Event::Popup::Fever::FeverManager::OnFeverMoney();  // the manager is gone: no
                                                                     // coin, no crash
    Frames(40, 1.0f / 60);
    EXPECT_EQ(CoinController::CoinCount().Value(), 0);
}

}  // namespace
