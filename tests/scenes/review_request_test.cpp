// The review request: who qualifies (a fifth of the complaints heard, or the scenario
// cleared; never with no complaints at all), the countdown of five starts, the three
// answers with what they store, and the back key answering "not now".
#include <gtest/gtest.h>

#include "app/game_manager.hpp"
#include "engine/device.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "menu_page_fixture.hpp"
#include "scenes/review/review_manager.hpp"
#include "scenes/review/ui_controller.hpp"

using namespace engine;
using Yorrel::Scene::Review::ReviewManager;
using Prompt = Yorrel::Scene::Review::UIController;

namespace {

class ReviewRequestTest : public menu_page_test::MenuPageTest {
protected:
    void SetUp() override {
        MenuPageTest::SetUp();
        // Records the command line instead of starting a process, and reports success to the
        // caller. The lambda holds this fixture's pointer, so TearDown has to take it out again.
        Device::SetSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        Device::SetSpawner(nullptr);
        MenuPageTest::TearDown();
    }
    /// Master data with `count` complaints in all (character 1 gets the extra ones).
    void LoadComplaints(int count) {
        const nlohmann::json pattern = data["guchi"][0]["guchi"][0];
        // Counts the complaints of all characters first, then fills up to the total. A count at or
        // below what the data already has adds nothing.
        int have = 0;
        for (auto& c : data["guchi"]) have += static_cast<int>(c["guchi"].size());
        for (auto& c : data["guchi"])
            if (c["id"] == 1)
                for (int id = 4; have < count; ++id, ++have) {
                    nlohmann::json g = pattern;
                    g["id"] = id;
                    c["guchi"].push_back(g);
                }
        Load();
    }
    void Hear(int count) {
        // Ids always start at 1000, so repeated calls overlap instead of adding up: Hear(19)
        // followed by Hear(20) leaves 20 heard, not 39.
        for (int i = 0; i < count; ++i) save->Guchies[1].Add(1000 + i, {1, false, false});
    }
    /// One start of the stall: a review manager comes up and runs its start.
    Prompt* StartStall() {
        Object* o = nullptr;
        {
            World::BuildScope scope;
            o = &Object::Create("ReviewManager");
            auto& manager = o->AddComponent<ReviewManager>();
            // Both fields are set before a frame runs, because the manager uses them in its start.
            manager._reviewPrefb = &Prompt::Create;
            manager._promptParent = layer->GetRef();
        }
        Frames(1);
        o->Destroy();
        Frames(1);
        return layer->GetComponentInChildren<Prompt>();
    }
    void Answer(const char* button) {
        layer->FindInChildren(button)->GetComponent<Button>()->Click();
        Frames(1);
    }
    // The default of -99 is a count the rule does not produce, so a value that was never stored
    // cannot pass for a real one.
    int StoredCount() const { return KvStore::Shared().GetInt("PREF_KEY_REVIEW_COUNT", -99); }
    std::string StoredIsReview() const { return KvStore::Shared().GetString("PREF_KEY_IS_REVEW"); }

    std::vector<std::vector<std::string>> spawned;
};

TEST(ReviewRuleTest, AFifthOfTheComplaintsHeardOrAClearedScenarioQualifies) {
    // A fifth is reached when heard * 5 is at least all: 19 * 5 = 95 falls short of 100, 20 * 5 =
    // 100 meets it, and 1 of 5 is exactly enough. A cleared scenario qualifies with nothing heard,
    // but only if there are complaints at all.
    const struct {
        long long heard, all;
        bool cleared, qualifies;
    } cases[] = {
        {19, 100, false, false},
        {20, 100, false, true},
        {0, 100, true, true},
        {1, 5, false, true},
        {0, 1, false, false},
        {0, 0, true, false},  // nothing to hear: never, and no division by
                              // zero
        {0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.heard) + " of " + std::to_string(c.all));
        EXPECT_EQ(ReviewManager::Qualifies(c.heard, c.all, c.cleared), c.qualifies);
    }
}

TEST_F(ReviewRequestTest, NineteenOfAHundredHeardAsksNothingAndTwentyAsksWithTheCountReset) {
    LoadComplaints(100);
    ASSERT_EQ(json->Guchies().get(1)->size() + json->Guchies().get(2)->size() +
                  json->Guchies().get(3)->size(),
              100u);
    Hear(19);
    EXPECT_EQ(StartStall(), nullptr);
    EXPECT_EQ(save->ReviewCount, 0) << "not counted down";
    Hear(20);  // one more: the ids overlap but the twentieth is new
    ASSERT_EQ(save->Guchies.Find(1)->size(), 20u);
    EXPECT_NE(StartStall(), nullptr);
    EXPECT_EQ(save->ReviewCount, 5) << "from 0 to -1, then reset";
}

TEST_F(ReviewRequestTest, ThePromptShowsTheTextAndPictureOfTheScenariosState) {
    SetSystemText("REVIEW_TEXT1", "how is the stall?");
    SetSystemText("REVIEW_TEXT2", "thanks for staying to the end");
    LoadComplaints(10);
    // Two of ten is exactly a fifth, the least that qualifies.
    Hear(2);
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared);
        save->IsGameClear = cleared;
        // The first prompt resets the count to 5, so without this the second pass would only count
        // down and show nothing.
        save->ReviewCount = 0;
        Prompt* prompt = StartStall();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->_message->text,
                  cleared ? "thanks for staying to the end" : "how is the stall?");
        Image* chara = prompt->_chara.Get();
        // Compares whether a picture is present on both sides, so the check holds with and without
        // the image assets.
        EXPECT_EQ(chara->sprite != nullptr,
                  Prompt::GetCharaTexture(cleared ? "ch3_00" : "ch1_06_01") != nullptr);
        // Otherwise the next start would find this prompt and the check would pass on the old one.
        prompt->GetObject().Destroy();
        Frames(1);
    }
}

TEST_F(ReviewRequestTest, NotNowAsksAgainOnTheFifthQualifyingStartAfter) {
    LoadComplaints(10);
    Hear(2);
    ASSERT_NE(StartStall(), nullptr);
    Answer(Prompt::NO_BUTTON);
    EXPECT_EQ(layer->GetComponentInChildren<Prompt>(), nullptr);
    EXPECT_EQ(StoredCount(), 5);
    EXPECT_EQ(StoredIsReview(), "True");
    // A start that does not qualify is not counted.
    save->Guchies = {};
    // Whether the player qualifies is decided before the countdown, so this start leaves the count
    // at 5.
    EXPECT_EQ(StartStall(), nullptr);
    EXPECT_EQ(save->ReviewCount, 5);
    Hear(2);
    // Four starts take the count from 5 to 1. The fifth brings it to 0, which asks again and
    // resets it to 5.
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(StartStall(), nullptr);
        EXPECT_EQ(save->ReviewCount, 5 - start);
    }
    EXPECT_NE(StartStall(), nullptr) << "the fifth";
    EXPECT_EQ(save->ReviewCount, 5);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(ReviewRequestTest, YesOpensTheStorePageAndYesOrNeverStopsTheAsking) {
    LoadComplaints(10);
    Hear(2);
    for (const char* answer : {Prompt::YES_BUTTON, Prompt::NEVER_BUTTON}) {
        SCOPED_TRACE(answer);
        spawned.clear();
        // The first answer switches the asking off, so the second pass has to put the state back
        // before it can get a prompt.
        save->IsReview = true;
        save->ReviewCount = 0;
        ASSERT_NE(StartStall(), nullptr);
        Answer(answer);
        EXPECT_FALSE(save->IsReview);
        EXPECT_EQ(StoredIsReview(), "False");
        if (std::string(answer) == Prompt::YES_BUTTON) {
            ASSERT_EQ(spawned.size(), 1u);
            // The address is the last argument; what comes before it belongs to the command that
            // opens links and is not checked.
            EXPECT_EQ(spawned[0].back(), json->Ids().get("STORE_URL_ANDROID")->value());
        } else {
            EXPECT_TRUE(spawned.empty());
        }
        // Twelve starts are more than two countdowns of five, so a count that was still running
        // would have asked again.
        for (int start = 0; start < 12; ++start) EXPECT_EQ(StartStall(), nullptr);
        EXPECT_EQ(save->ReviewCount, 5) << "no more counting";
    }
}

TEST_F(ReviewRequestTest, TheBackKeyOnThePromptIsNotNowAndNotTheStallsMenu) {
    LoadComplaints(10);
    Hear(2);
    // The stall's manager beside it: with only the main view open the back key would ask
    // about returning to the title.
    Object* top = nullptr;
    {
        World::BuildScope scope;
        Object& tabs = Object::Create("TabCanvasLayer");
        Object::Create("MainView", &tabs);
        top = &Object::Create("TopCanvas");
        Object& gm = Object::Create("GameManager");
        auto& manager = gm.AddComponent<Yorrel::GameManager>();
        // The manager tells that only the main view is open from this layer's children, so the
        // layer holds just that one.
        manager._tabCanvasLayerTransform = tabs.GetRef();
        // The same layer that the prompt is placed in, so the manager sees the prompt as an open
        // popup.
        manager._popupLayer = layer->GetRef();
    }
    Frames(1);
    ASSERT_NE(StartStall(), nullptr);
    Input::InjectKeyDown(Key::Escape);
    Frames(2);
    EXPECT_EQ(layer->GetComponentInChildren<Prompt>(), nullptr);
    EXPECT_EQ(StoredCount(), 5);
    EXPECT_EQ(StoredIsReview(), "True");
    // The manager and the prompt both see the key; it must be used up by the prompt. Only the
    // second press, with the prompt gone, may add the menu under the top canvas.
    EXPECT_EQ(top->ChildCount(), 0) << "no return-to-title menu";
    Input::InjectKeyDown(Key::Escape);
    Frames(1);
    EXPECT_EQ(top->ChildCount(), 1) << "the next press is the stall's again";
}

}  // namespace
