/*
 * Feeds amounts of money to CoinController and checks what follows: the amount is published
 * through CoinCount, foods whose threshold it reaches join the save's released list, and a popup
 * is announced for each of them. What has been released is kept in the save and not worked out
 * from the amount, so falling money takes nothing back.
 */
#include "main/coin/coin_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/coin/coin_screen.hpp"
#include "main/popup/popup_manager.hpp"
#include "oden_stall_fixture.hpp"
#include "ui/digits_container_controller.hpp"

using namespace Yorrel;
using Yorrel::Scene::Main::Event::Popup::PopupManager;
using Yorrel::Scene::Main::Systems::Coin::CoinController;

namespace {

class CoinControllerTest : public oden_test::StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        // File order is not id order nor threshold order on purpose.
        LoadFoods({{1, 0}, {7, 300}, {4, 200}, {9, 1000}, {3, 0}});
        // Foods 1 and 3 both have threshold 0 but only food 1 starts released, so food 3 can show
        // that zero does not mean free at once.
        save->ReleasedFoodIds = {1};
    }
    std::vector<int> AnnouncedIds() const {
        std::vector<int> ids;
        for (auto& f : announced.foods) ids.push_back(f.FoodId);
        return ids;
    }
};

TEST_F(CoinControllerTest, ThresholdsReachedByOnePaymentReleaseInTableOrderWithOnePopupEach) {
    // One short of the lowest threshold, 200.
    CoinController::UpdateCoinCount(199);
    EXPECT_TRUE(AnnouncedIds().empty());

    CoinController::UpdateCoinCount(300);  // exactly food 7's threshold, and past food 4's
    EXPECT_EQ(CoinController::CoinCount().Value(), 300);
    // Food 7 comes first because it stands earlier in the table, although its threshold of 300 is
    // higher than food 4's 200.
    EXPECT_EQ(AnnouncedIds(), std::vector<int>({7, 4}));
    EXPECT_EQ(save->ReleasedFoodIds, std::vector<int>({1, 7, 4}));
    const auto& popup = announced.foods.front();
    EXPECT_EQ(popup.Title, json->Foods().at(7).name());
    EXPECT_EQ(popup.Detail, json->Foods().at(7).detail());
    EXPECT_FALSE(popup.Title.empty());
}

TEST_F(CoinControllerTest, ReleasedFoodsStayReleasedAndAreNeverAnnouncedAgain) {
    CoinController::UpdateCoinCount(250);
    ASSERT_EQ(AnnouncedIds(), std::vector<int>({4}));
    // The same amount again, one short of food 7's 300, nothing at all, and a sum below food 4's
    // own threshold.
    for (int money : {250, 299, 0, 120})
        CoinController::UpdateCoinCount(money);  // a purchase drops it
    EXPECT_EQ(AnnouncedIds(), std::vector<int>({4}));
    EXPECT_EQ(save->ReleasedFoodIds, std::vector<int>({1, 4}));
    CoinController::UpdateCoinCount(5000);
    EXPECT_EQ(AnnouncedIds(), std::vector<int>({4, 7, 9}));
    EXPECT_EQ(std::count(save->ReleasedFoodIds.begin(), save->ReleasedFoodIds.end(), 3), 0)
        << "a food without threshold is never released by money";
}

TEST_F(CoinControllerTest, SceneStartShowsTheSavedMoneyAndTheDisplayFollows) {
    engine::Object& canvas = engine::Object::Create("Canvas");
    canvas.size = {720, 1280};
    // Built before any amount is set, so the later digits can only come from updates that reach
    // it.
    engine::Object& display = Scene::Main::Systems::Coin::BuildMoneyDisplay(canvas);
    auto* digits = display.GetComponentInChildren<UI::DigitsContainerController>();
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->CurrentNumber(), 0)
        << "the display shows the amount current when it is built";

    save->Money = 0;
    CoinController::Initialize();
    EXPECT_EQ(CoinController::CoinCount().Value(), 0);
    EXPECT_TRUE(AnnouncedIds().empty());

    save->Money = 1234;
    // Without an argument the amount is taken from the save. 1234 passes 300, 200 and 1000, so
    // three foods are released in table order.
    CoinController::UpdateCoinCount();
    EXPECT_EQ(digits->CurrentNumber(), 1234);
    EXPECT_EQ(digits->Digits().size(), 4u);
    EXPECT_EQ(AnnouncedIds(), std::vector<int>({7, 4, 9}));
}

TEST_F(CoinControllerTest, EmptyFoodTableReleasesNothing) {
    // Replaces the table from set-up; the amount must still be published when there is no food to
    // look through.
    LoadFoods({});
    CoinController::UpdateCoinCount(100000);
    EXPECT_EQ(CoinController::CoinCount().Value(), 100000);
    EXPECT_TRUE(AnnouncedIds().empty());
}

}  // namespace
