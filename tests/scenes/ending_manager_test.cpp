// Endings on the stall: which ending is due after a departure, the quiet moment it waits
// for, the ending scene it opens and what leaving it does, up to the scenario's last
// ending and the return to the title.
#include "main/ending/ending_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/intent_manager.hpp"
#include "app/scene_holder.hpp"
#include "engine/kv_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"
#include "main/event/guest_event_screen.hpp"
#include "main/guest_stall_fixture.hpp"
#include "main/main_scene.hpp"
#include "main/popup/popup_controller.hpp"
#include "main/popup/popup_scene_part.hpp"
#include "save/save_key.hpp"
#include "save/value_format.hpp"
#include "scenes/ending/ending_scene.hpp"
#include "scenes/ending/intent_builder.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "services/applovin_max_controller.hpp"

using namespace stalltest;
using Yorrel::SaveData::Entity::Guest;
using Yorrel::Scene::Ending::UIController;
using Yorrel::Scene::Main::Ending::EndingManager;

namespace {

// Fixture that runs endings over the real stall scene. SetUp loads patched data and registers the
// scenes, Met decides who is complete, OpenStall loads the stall, CompletionLeaves queues an
// ending and Leave presses its return button. Where the guests matter, Met has to come before
// OpenStall, because the stall checks for the last ending as it opens.
class EndingTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        Yorrel::Ads::RegisterAdServices();
        StallGameTest::SetUp();
        engine::Resources::SetRoots({StallAssetRoot()});
        StartServices();
        save = SaveManager::Instance();
        ads = Yorrel::Ads::ApplovinMaxController::Instance();
        // A null controller ends SetUp here and skips the test body, which uses ads without a
        // check.
        ASSERT_NE(ads, nullptr);
        // Character 2 ends only together with character 3 (and lists itself).
        std::ifstream in(std::string(ODEN_SOURCE_DIR) + "/tests/main/fixtures/stall.json");
        nlohmann::json data = nlohmann::json::parse(in);
        // The change is made in memory, so the fixture file on disk keeps its values. Index 1 of
        // the array is character 2.
        data["character"][1]["ending_flag_character_id"] = {2, 3};
        ASSERT_TRUE(Yorrel::Json::JsonManager::Instance()->LoadFromText(0, data.dump(),
                                                                        "ending test data"));
        Halvo::Localize::LocalizeManager::SetLanguage(Yorrel::Json::Entity::Language::En);
        auto* sound = SoundManager::Instance();
        sound->ClipBgms.clear();
        for (int i = 0; i < 6; ++i)
            sound->ClipBgms.push_back(engine::AudioClip::Fake("bgm" + std::to_string(i), 60));
        // This state is static and outlives a test, so whatever the previous one left must go
        // before a scene runs.
        PopupManager::IsPopuping = false;
        GuestEventManager::ResetState();
        EndingManager::ResetState();

        Yorrel::Scene::Main::RegisterMainScene();
        Yorrel::Scene::Main::Event::RegisterEventScreen();
        Yorrel::Scene::Main::Event::Popup::RegisterPopupScenePart();
        Yorrel::Scene::Ending::RegisterEndingScene();
        // The title can be an empty stub, as the tests ask just whether a scene of this name is
        // loaded.
        engine::World::Get().RegisterScene(
            "Title", [](engine::Scene&) { engine::Object::Create("TitleStub"); });
        save->IsSaveInited = true;  // no first-launch help over the stall
        save->IsFirstLaunched = true;
    }
    void TearDown() override {
        PopupManager::IsPopuping = false;
        StallGameTest::TearDown();
    }

    /// Characters 1..4 met; `completed` and `shown` mark their stories and endings.
    void Met(std::initializer_list<int> completed, std::initializer_list<int> shown = {}) {
        // Starting from an empty list drops the flags of an earlier call, which the table test
        // needs when it calls this once per case. Ids passed in must be 1 to 4, because the result
        // of Find is dereferenced at once.
        save->Guests.Clear();
        for (int id = 1; id <= 4; ++id) save->Guests.Add(id, {});
        for (int id : completed) save->Guests.Find(id)->isCompleted = true;
        for (int id : shown) save->Guests.Find(id)->isEventShown = true;
    }
    // Loads the stall in place of what was open and sets the tap timer to 10 s, well over the 1.4
    // s an ending waits for. Tests that leave the timer alone are therefore not held up by it.
    void OpenStall() {
        engine::World::Get().LoadScene(Yorrel::SceneNames::Main, engine::LoadSceneMode::Single,
                                       true);
        GameTimer::GuchiDuration = 10.0f;
        Frames(1);
    }
    /// A story completion's departure, as the guest logic makes it.
    static void CompletionLeaves(int guestId) {
        // Raised first because FinishCharaEnding settles its fate: it stays up while an ending is
        // due and drops otherwise.
        GuestEventManager::IsSpecialEventDoing = true;
        EndingManager::FinishCharaEnding(guestId);
    }
    UIController* Ending() { return engine::World::Get().FindObjectOfType<UIController>(); }
    // Gives an empty string when no ending is open or it has no request, so a comparison fails
    // with a readable message instead of a crash.
    std::string EndingText() {
        UIController* e = Ending();
        return e && e->CurrentIntent() ? e->CurrentIntent()->MessageBeforeStill : "";
    }
    // A failed ASSERT returns from this helper alone; the calling test goes on. The two frames
    // cover the unload and, when another ending follows, its opening.
    void Leave() {
        ASSERT_NE(Ending(), nullptr);
        engine::Object* back = Ending()->GetObject().Find("ReturnButton");
        ASSERT_NE(back, nullptr);
        back->GetComponent<engine::Button>()->Click();
        Frames(2);
    }
    static int Scenes() { return engine::World::Get().SceneCount(); }

    SaveManager* save = nullptr;
    Yorrel::Ads::ApplovinMaxController* ads = nullptr;
};

// Checks the decision alone: no stall is opened, so a queued ending stays queued and can be asked
// for with IsEndingGuest.
TEST_F(EndingTest, ADepartureQueuesTheEndingOnlyWhenTheStoryAndItsPartnersAreComplete) {
    struct Case {
        const char* what;
        int guestId;
        std::initializer_list<int> completed, shown;
        bool due;
    };
    const Case cases[] = {
        {"story not complete", 1, {}, {}, false},
        {"complete, nothing listed", 1, {1}, {}, true},
        {"ending already shown", 1, {1}, {1}, false},
        {"complete, partner 3 not yet", 2, {2}, {}, false},
        {"complete with partner 3; listing itself does not block", 2, {2, 3}, {}, true},
        {"partner complete but itself not", 2, {3}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ending queued by one case would still be due in the next, for example case 2 leaking
        // into case 3, which has the same guest.
        EndingManager::ResetState();
        Met(c.completed, c.shown);
        CompletionLeaves(c.guestId);
        EXPECT_EQ(EndingManager::IsEndingGuest(c.guestId), c.due);
        EXPECT_EQ(GuestEventManager::IsSpecialEventDoing, c.due)
            << "held while the ending is due, else over";
    }
    EndingManager::ResetState();
    Met({1}, {1});
    // The record goes after Met has built it, so FinishCharaEnding is called for a guest the save
    // does not know.
    save->Guests.Remove(1);
    CompletionLeaves(1);
    EXPECT_FALSE(EndingManager::IsEndingGuest(1)) << "no saved record: nothing to end";
}

// The three things that hold an ending back are tested in turn, with the next one raised before
// the last is dropped. At each check the blocker named in its message is in force.
TEST_F(EndingTest, ADueEndingWaitsForAQuietStallThenOpensAndLeavingItRestoresTheStall) {
    Met({1});
    OpenStall();
    ASSERT_EQ(Scenes(), 1);
    // Shown by hand, so that both the hiding during the ending and the return afterwards can be
    // seen.
    ads->ShowBanner();
    CompletionLeaves(1);

    GameTimer::GuchiDuration = 0.0f;  // a balloon was just tapped
    Frames(80);                       // 1.33 s
    EXPECT_EQ(Ending(), nullptr) << "not within 1.4 s of a tap";
    PopupManager::IsPopuping = true;
    // The tap timer is past its limit by now: 80 + 30 frames at 60 per second make 1.83 s, more
    // than 1.4 s. The popup flag is what holds the ending back.
    Frames(30);
    EXPECT_EQ(Ending(), nullptr) << "not over a popup";
    PopupManager::IsPopuping = false;
    GuestEventManager::IsGuestEventDoing = true;
    Frames(5);
    EXPECT_EQ(Ending(), nullptr) << "not during a guest event";
    GuestEventManager::IsGuestEventDoing = false;
    Frames(2);
    ASSERT_NE(Ending(), nullptr);
    EXPECT_EQ(EndingText(), "ending 1 first en");
    EXPECT_EQ(Scenes(), 2) << "on top of the stall";
    // The shown mark is set when the ending opens, not when the player leaves it.
    EXPECT_TRUE(save->Guests.Find(1)->isEventShown);
    EXPECT_FALSE(EndingManager::IsEndingGuest(1));
    EXPECT_FALSE(ads->IsBannerShown());
    EXPECT_TRUE(GuestEventManager::IsSpecialEventDoing) << "until the player has left it";

    Leave();
    EXPECT_EQ(Ending(), nullptr);
    EXPECT_EQ(Scenes(), 1);
    EXPECT_FALSE(GuestEventManager::IsSpecialEventDoing);
    EXPECT_TRUE(ads->IsBannerShown());
    EXPECT_EQ(SoundManager::Instance()->BgmChannel().clip, SoundManager::Instance()->ClipBgms[0])
        << "the scenario's music again";

    // EnableEnding queues directly, without the checks FinishCharaEnding makes, so this shows that
    // the saved shown mark also counts later on.
    EndingManager::EnableEnding(1);
    Frames(3);
    EXPECT_EQ(Ending(), nullptr) << "an ending shown once is not shown again";
}

TEST_F(EndingTest, TheCharactersOwnPopupsGoFirstAndItsEndingFollowsThem) {
    using Yorrel::Scene::Main::Event::Popup::PopupController;
    Met({1});
    OpenStall();
    GameTimer::GuchiDuration = 0.0f;  // held: the popups queue up
    // Character 2 is queued first on purpose. Without the reordering done when character 1 leaves,
    // its popup would be the one on screen below.
    PopupManager::OnGuestPopup({2});
    PopupManager::OnGuestPopup({1});
    CompletionLeaves(1);
    GameTimer::GuchiDuration = 10.0f;
    Frames(3);
    auto* shown = engine::World::Get().FindObjectOfType<PopupController>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GuestId, 1) << "moved before the other character's popup";
    EXPECT_EQ(Ending(), nullptr) << "the ending waits for it";
    shown->OnTouchedClose();
    // Gives the popup 40 frames, about 0.67 s, to close and the ending to open after it.
    Frames(40);
    ASSERT_NE(Ending(), nullptr);
    EXPECT_EQ(EndingText(), "ending 1 first en");
}

TEST_F(EndingTest, APartnersEndingComesAtItsNextDepartureOnceThePartnerIsComplete) {
    Met({2});
    OpenStall();
    CompletionLeaves(2);
    // Character 3 is still incomplete, so nothing was queued and the special event is over at
    // once.
    Frames(3);
    EXPECT_EQ(Ending(), nullptr);
    EXPECT_FALSE(GuestEventManager::IsSpecialEventDoing);
    save->Guests.Find(3)->isCompleted = true;
    // Called directly, without raising the special event flag first: any departure of character 2
    // checks its partners again.
    EndingManager::FinishCharaEnding(2);  // an ordinary visit of character 2 ends
    Frames(3);
    EXPECT_EQ(EndingText(), "ending 2 first en");
}

// Follows the chain from the fourth character's ending to the last ending and on to the title,
// checking after each step what has been saved and which scene is open.
TEST_F(EndingTest, TheLastCharactersEndingLeadsStraightIntoTheLastEndingAndThenTheTitle) {
    Met({1, 2, 3}, {1, 2, 3});
    save->PlayTimeSum = 4242;
    OpenStall();
    EXPECT_EQ(Ending(), nullptr) << "character 4 is not complete yet";
    save->Guests.Find(4)->isCompleted = true;
    CompletionLeaves(4);
    Frames(3);
    ASSERT_EQ(EndingText(), "ending 4 text_1_en");
    EXPECT_FALSE(save->IsGameClear);

    // Any value but zero would do; it makes the reset on leaving the last ending visible.
    save->ReviewCount = 5;
    Leave();
    EXPECT_EQ(EndingText(), "ending 9 first en") << "the last record of the endings, at once";
    EXPECT_FALSE(ads->IsBannerShown()) << "no banner in between";
    EXPECT_TRUE(save->IsGameClear);
    // Reads the stored text under the key with the scenario's suffix, not the field in memory, so
    // a clear that was set but not written would fail here.
    EXPECT_EQ(engine::KvStore::Shared().GetString(
                  std::string(Yorrel::SaveData::SaveKey::PREF_KEY_IS_GAME_CLEAR) +
                  save->GetScenarioSuffix(0)),
              Yorrel::SaveData::ValueFormat::FormatBool(true))
        << "saved";
    EXPECT_TRUE(GuestEventManager::IsSpecialEventDoing);

    // Leave runs two frames, one short of the wait before the title. The two frames further down
    // bring the count to four, enough for the title to replace the stall.
    Leave();  // two frames gone
    EXPECT_EQ(save->ReviewCount, 0);
    EXPECT_FALSE(GuestEventManager::IsSpecialEventDoing);
    EXPECT_EQ(engine::World::Get().GetScene("Title"), nullptr) << "three frames after leaving";
    Frames(2);
    EXPECT_NE(engine::World::Get().GetScene("Title"), nullptr);
    EXPECT_EQ(engine::World::Get().GetScene(Yorrel::SceneNames::Main), nullptr);
}

TEST_F(EndingTest, AStallOpenedWithEveryStoryCompleteShowsTheLastEndingOnceOnly) {
    // All four endings are marked as shown, so the last ending is the one left to open, and it
    // needs no departure to start it.
    Met({1, 2, 3, 4}, {1, 2, 3, 4});
    OpenStall();
    Frames(1);
    EXPECT_EQ(EndingText(), "ending 9 first en");
    EXPECT_TRUE(save->IsGameClear);

    engine::World::Get().LoadScene(Yorrel::SceneNames::Main, engine::LoadSceneMode::Single, true);
    Frames(3);
    EXPECT_EQ(Ending(), nullptr) << "a cleared scenario stays cleared";

    // With the clear mark taken back, the missing record of character 4 is what stops the last
    // ending.
    save->IsGameClear = false;
    save->Guests.Remove(4);
    engine::World::Get().LoadScene(Yorrel::SceneNames::Main, engine::LoadSceneMode::Single, true);
    Frames(3);
    EXPECT_EQ(Ending(), nullptr) << "a character never met";
}

// Opens the scene through ShowEnding, without the manager, to count how often one ending can be
// left.
TEST_F(EndingTest, PressingReturnTwiceLeavesTheEndingSceneOnce) {
    OpenStall();
    int left = 0;
    Yorrel::Scene::Ending::IntentBuilder builder;
    builder.SetEnding(1).SetCallbackComplete([&] { ++left; });
    UIController::ShowEnding(builder.GetIntent());
    Frames(2);
    ASSERT_NE(Ending(), nullptr);
    engine::Button* back =
        Ending()->GetObject().Find("ReturnButton")->GetComponent<engine::Button>();
    // Both clicks come before a frame has run, while the scene is still loaded, and the key is
    // handled in the frame after. Just the first may run the callback; a second unload must not
    // take the stall with it.
    back->Click();
    back->Click();
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(2);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Scenes(), 1);
}

}  // namespace
