/*
 * Checks how a fill level and the served food ids become a state and a food for each pot slot, and
 * which slots are published as changed. Show stores the stock and hands its share of
 * GameDef::ODEN_MAX to UpdateOdenPot. The outcome is read through StateAt and FoodIdAt or
 * collected from OnOdenPotChanged. The controller is class-wide, so SetUp initializes it before
 * each test.
 */
#include "main/oden/oden_pot_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_def.hpp"
#include "oden_stall_fixture.hpp"

using namespace Yorrel;
using Yorrel::Scene::Main::Oden::OdenPotController;
using Yorrel::Scene::Main::Oden::OdenPotInfo;
using Yorrel::Scene::Main::Oden::OdenState;

namespace {

class OdenPotControllerTest : public oden_test::StallTest {
protected:
    void SetUp() override {
        StallTest::SetUp();
        save->ServedFoodIds = {11, 12, 13};
        OdenPotController::Initialize(GameDef::POT_NUM);
        sub = OdenPotController::OnOdenPotChanged().Subscribe(
            [this](OdenPotInfo i) { published.push_back(i); });
    }
    void Show(float stock) {
        save->ServedFoodsAvailableTime = stock;
        OdenPotController::UpdateOdenPot(stock / GameDef::ODEN_MAX);
    }
    /// Slots 0..7 as letters: F fresh, S sinking, X sunk, E empty.
    static std::string Pot() {
        std::string s;
        // The state's number picks the letter, so this string must keep the order of the OdenState
        // values.
        for (int i = 0; i < OdenPotController::OdenPotCount(); ++i)
            s += "EFSX"[static_cast<int>(OdenPotController::StateAt(i))];
        return s;
    }
    std::vector<int> PublishedSlots() const {
        std::vector<int> out;
        for (auto& p : published) out.push_back(p.Idx);
        return out;
    }
    engine::Subscription sub;
    std::vector<OdenPotInfo> published;
};

TEST_F(OdenPotControllerTest, FillLevelDecidesEverySlot) {
    struct Case {
        float stock;
        const char* pot;
    } cases[] = {
        {10800, "FFFFFFFF"},
        {8100, "FFFFFFFS"},
        {5400, "FFFFFSSS"},
        {4050, "FFFFSSSX"},
        // The slot count rounds up: a level just above one sixteenth still shows two fresh.
        {2700, "FFFSSXXX"},
        {1350, "FFSXXXXX"},
        {676, "FFSXXXXX"},
        {675, "FSXXXXXX"},
        {1, "FSXXXXXX"},
        {0.25f, "FSXXXXXX"},
        {0, "EEEEEEEE"},
    };
    // The cases share one controller, so each starts from the pot the previous one left. Any stock
    // above 0, even 0.25, keeps a fresh and a sinking slot.
    for (const Case& c : cases) {
        Show(c.stock);
        EXPECT_EQ(Pot(), c.pot) << "stock " << c.stock;
    }
}

TEST_F(OdenPotControllerTest, ServedFoodsRepeatAroundThePotAndOnlyChangesArePublished) {
    Show(10800);
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i) ids.push_back(OdenPotController::FoodIdAt(i));
    EXPECT_EQ(ids, std::vector<int>({11, 12, 13, 11, 12, 13, 11, 12}));
    EXPECT_EQ(PublishedSlots(), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}))
        << "the first update after start shows all";

    published.clear();
    Show(10800);
    EXPECT_TRUE(published.empty());

    // A purchase: other foods, the stock full again; every slot whose food changed is sent,
    // although all stay fresh.
    save->ServedFoodIds = {11, 15};
    Show(10800);
    // The foods now alternate 11, 15, 11, 15 and so on. Slots 0 and 6 held 11 before and still do,
    // so they are not sent.
    EXPECT_EQ(PublishedSlots(), std::vector<int>({1, 2, 3, 4, 5, 7}));
    for (auto& p : published) EXPECT_EQ(p.State, OdenState::Fresh);
    EXPECT_EQ(published[0].FoodId, 15);

    published.clear();
    Show(5400);
    // At half stock the first five slots stay fresh and only the last three start sinking.
    EXPECT_EQ(PublishedSlots(), std::vector<int>({5, 6, 7}));
}

TEST_F(OdenPotControllerTest, NothingServedLeavesThePotAlone) {
    Show(10800);
    published.clear();
    save->ServedFoodIds.clear();
    // A stock of 0 would normally empty all slots, but without served foods the update changes and
    // publishes nothing.
    Show(0);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(Pot(), "FFFFFFFF");
}

}  // namespace
