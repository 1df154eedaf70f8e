// The diary page: its fixed slots, the entry view with its fades and the unread mark
// written back, replays through the ending scene, the back key and closing.
#include "scenes/diary/diary_page.hpp"

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "main/popup/dialy_controller.hpp"
#include "menu_page_fixture.hpp"
#include "scenes/diary/ui_controller.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "ui/pages/tab_canvas_child.hpp"

using namespace engine;
using Yorrel::SoundManager;
using Yorrel::Scene::Diary::UIController;
using Record = Yorrel::SaveData::Entity::Guchi;

namespace {

// Builds master data with known slots. The opening is slot 0, the two main endings are 1 and 2,
// and the complaints with a diary entry take 3 to 7 in table order: 3/1, 3/2, 1/1, 1/2, 2/1. The
// slot numbers in the tests come from this layout.
class DiaryPageTest : public menu_page_test::MenuPageTest {
protected:
    void SetUp() override {
        MenuPageTest::SetUp();
        // Endings: two main ones (the second with main_end 3) among others, the cast's own
        // included.
        const nlohmann::json pattern = data["ending"][0];
        data["ending"] = nlohmann::json::array();
        // Only endings 4 and 9 have a main_end other than 0, so only they get slots. Their ids
        // differ from their main_end values of 1 and 3, which shows up a mix-up of the two.
        for (auto [id, mainEnd] : {std::pair{1, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 0}, {9, 3}}) {
            nlohmann::json e = pattern;
            e["id"] = id;
            e["main_end"] = mainEnd;
            for (const char* lang : {"jp", "cn", "tw", "kr", "en"})
                e[std::string("text_1_") + lang] = "ending " + std::to_string(id) + " story";
            data["ending"].push_back(e);
        }
        // Complaints, the characters in table order 3, 1, 2: five with a diary entry.
        const nlohmann::json guchi = data["guchi"][0]["guchi"][0];
        data["guchi"] = nlohmann::json::array();
        // Complaints 1/3 and 2/2 have no diary flag and get no slot, even once they have been
        // heard.
        for (auto [chara, list] :
             {std::pair{3, std::vector<std::pair<int, bool>>{{1, true}, {2, true}}},
              {1, {{1, true}, {2, true}, {3, false}}},
              {2, {{1, true}, {2, false}}}}) {
            nlohmann::json c{{"id", chara}, {"guchi", nlohmann::json::array()}};
            for (auto [id, diary] : list) {
                nlohmann::json g = guchi;
                g["id"] = id;
                g["diary_flag"] = diary;
                g["balloon_type"] = 2;
                const std::string tag = std::to_string(chara) + "/" + std::to_string(id);
                for (const char* lang : {"jp", "cn", "tw", "kr", "en"}) {
                    g[std::string("guchi_title_") + lang] = "title " + tag;
                    g[std::string("guchi_detail_") + lang] = "detail " + tag;
                    g[std::string("diary_comment_") + lang] = "comment " + tag;
                }
                c["guchi"].push_back(g);
            }
            data["guchi"].push_back(c);
        }
        SetSystemText("OYAJI_TAB_OP_TEXT", "the opening");
        SetSystemText("OYAJI_TAB_ED1_TEXT", "first ending");
        SetSystemText("OYAJI_TAB_ED3_TEXT", "third ending");
        SetSystemText(UIController::UNTITLED_TEXT_KEY, "untitled");
        Load();
    }

    UIController& OpenDiary() {
        page = &Open(Yorrel::Scene::Diary::BuildDiaryPage);
        ui = page->GetComponent<UIController>();
        return *ui;
    }
    Object& Slot(int i) const { return *ui->contentObject->Child(i); }
    int SlotCount() const { return ui->contentObject->ChildCount(); }
    /// "" for a blank slot, else its title.
    std::string Title(int i) const {
        Object& s = Slot(i);
        // Icon and Image must be shown or hidden together. A slot with just one of them yields a
        // text that matches no title, so the comparison fails with a readable reason.
        if (s.Find("Icon")->ActiveSelf() != s.Find("Image")->ActiveSelf()) return "<half filled>";
        return s.Find("Image")->ActiveSelf() ? s.Find("Image/Text")->GetComponent<Text>()->text
                                             : "";
    }
    bool IsNew(int i) const { return Slot(i).Find("New")->ActiveSelf(); }
    void TapSlot(int i) {
        Slot(i).Find("Image")->GetComponent<Button>()->Click();
        Frames(1);
    }
    Object& Detail() const { return *ui->detailView.Get(); }
    std::string DetailText(const char* path) const {
        return Detail().Find(path)->GetComponent<Text>()->text;
    }
    float DetailAlpha() const { return Detail().GetComponent<CanvasGroup>()->alpha; }
    void BackKey() {
        Input::InjectKeyDown(Key::Escape);
        Frames(1);
    }
    // Null while no ending controller exists and also while it has no intent yet, so the tests
    // check the pointer before reading from it.
    const Yorrel::Scene::Ending::Intent* ShownIntent() const {
        auto* ending = World::Get().FindObjectOfType<Yorrel::Scene::Ending::UIController>();
        return ending && ending->CurrentIntent() ? &*ending->CurrentIntent() : nullptr;
    }

    Object* page = nullptr;
    UIController* ui = nullptr;
};

TEST_F(DiaryPageTest, SlotsKeepTheirPlacesBeforeAndAfterTheScenarioIsCleared) {
    // Heard in another order than the list's; a heard complaint without a diary entry too.
    save->Guchies[1].Add(2, {1, false, false});
    // The three values are catchedCount, isRead and isReadOnDiary. The last is true here, so slot
    // 4 shows its title without the mark, while 1/2 in slot 6 still has one.
    save->Guchies[3].Add(2, {2, true, true});
    save->Guchies[1].Add(3, {1, false, true});
    save->Guchies[2].Add(2, {1, false, true});

    // Clearing the scenario fills slots 1 and 2 and moves nothing: 3/2 stays in slot 4 and 1/2 in
    // slot 6.
    const struct {
        bool cleared;
        std::vector<std::string> titles;
    } cases[] = {
        {false, {"the opening", "", "", "", "title 3/2", "", "title 1/2", ""}},
        {true,
         {"the opening", "first ending", "third ending", "", "title 3/2", "", "title 1/2", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleared ? "cleared" : "not cleared");
        save->IsGameClear = c.cleared;
        OpenDiary();
        // Asserted so that the loop below stays within the eight expected titles.
        ASSERT_EQ(SlotCount(), 8) << "opening, two endings, five diary complaints";
        for (int i = 0; i < SlotCount(); ++i)
            EXPECT_EQ(Title(i), c.titles[static_cast<size_t>(i)]) << "slot " << i;
        EXPECT_FALSE(IsNew(0));
        EXPECT_FALSE(IsNew(4)) << "read in the diary already";
        EXPECT_TRUE(IsNew(6));
        EXPECT_FALSE(IsNew(3)) << "a blank slot has no mark";
        page->Destroy();
        Frames(1);
    }

    // A blank slot has no tap: no entry view, no replay.
    save->IsGameClear = false;
    OpenDiary();
    // Slot 1 is an ending not yet reached, 3 and 5 are the unheard complaints 3/1 and 1/1.
    for (int blank : {1, 3, 5}) TapSlot(blank);
    // Two frames are what a replay needs to bring up its scene, so one started by mistake would be
    // seen here.
    Frames(2);
    EXPECT_FALSE(Detail().ActiveSelf());
    EXPECT_FALSE(EndingShown());
}

TEST_F(DiaryPageTest, TappingAnEntryClearsItsMarkWritesTheWholeRecordAndOpensTheEntry) {
    save->Guchies[1].Add(2, {4, true, false});
    save->Guchies[1].Add(1, {3, false, false});
    save->Guchies[3].Add(1, {2, true, true});
    OpenDiary();
    ASSERT_TRUE(IsNew(6));
    TapSlot(6);
    EXPECT_FALSE(IsNew(6)) << "cleared on the tap itself";
    // The record is compared whole: the count of 4 and isRead must survive while isReadOnDiary
    // turns true. A record built anew from the mark alone would lose them.
    EXPECT_EQ(*save->Guchies[1].Find(2), (Record{4, true, true}))
        << "only the diary's mark changed";
    EXPECT_EQ(*save->Guchies[1].Find(1), (Record{3, false, false}));
    EXPECT_EQ(*save->Guchies[3].Find(1), (Record{2, true, true}));
    EXPECT_TRUE(IsNew(5)) << "the other unread entry keeps its mark";

    ASSERT_TRUE(Detail().ActiveSelf());
    EXPECT_EQ(DetailText("NameMask/Name/Text"), "title 1/2");
    EXPECT_EQ(DetailText("GuchiDetail"), "detail 1/2");
    EXPECT_EQ(DetailText("OyajiBack/Text"), "comment 1/2");
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Select)}));
}

TEST_F(DiaryPageTest, TheEntryFadesInAndOutOnTheScaledClockWithItsCloseButtonDeadMeanwhile) {
    save->Guchies[3].Add(1, {1, false, false});
    OpenDiary();
    TapSlot(3);
    EXPECT_LT(DetailAlpha(), 0.1f);
    // Frames still pass at scale 0 but game time does not, so a fade on the unscaled clock would
    // be finished after these 30.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_LT(DetailAlpha(), 0.1f) << "stands still while the game clock is stopped";
    Time::SetTimeScale(1);
    // About half of the fade, which lasts some 30 frames; the tolerance of 0.1 takes up a frame or
    // so either way.
    Frames(15);
    EXPECT_NEAR(DetailAlpha(), 0.5f, 0.1f);
    Frames(20);
    EXPECT_FLOAT_EQ(DetailAlpha(), 1.0f);

    Button& close = *ui->closeBtn.Get();
    backend->audio.plays.clear();
    close.Click();
    Frames(1);
    // The first click turns the button off at once, so the second neither plays a sound nor starts
    // the fade again.
    EXPECT_FALSE(close.interactable);
    close.Click();
    // With the frame after the first click this makes 15, half way through the fade-out.
    Frames(14);
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Back)}))
        << "one close, one sound";
    EXPECT_TRUE(Detail().ActiveSelf()) << "still fading out";
    EXPECT_NEAR(DetailAlpha(), 0.5f, 0.1f);
    Frames(20);
    EXPECT_FALSE(Detail().ActiveSelf());
    EXPECT_TRUE(close.interactable);

    // Opening an entry again after a fade-out cut short by the back key.
    TapSlot(3);
    Frames(40);
    close.Click();
    // The back key cuts in early in the fade, before its end could turn the close button on again.
    // Opening the entry has to do that, or it could not be closed with its button.
    Frames(5);
    BackKey();
    EXPECT_FALSE(Detail().ActiveSelf());
    TapSlot(3);
    EXPECT_TRUE(Detail().ActiveSelf());
    EXPECT_TRUE(close.interactable);
}

TEST_F(DiaryPageTest, TheBackKeyHidesTheEntrySilentlyThenClosesThePage) {
    save->Guchies[3].Add(1, {1, false, false});
    OpenDiary();
    TapSlot(3);
    Frames(40);
    backend->audio.plays.clear();
    // One key, three meanings in turn: it hides the open entry, then closes the page, then does
    // nothing while the page slides out.
    BackKey();
    EXPECT_FALSE(Detail().ActiveSelf()) << "at once, no fade";
    EXPECT_TRUE(Played().empty()) << "no sound";
    EXPECT_FALSE(ui->IsClosing());

    BackKey();
    EXPECT_TRUE(ui->IsClosing());
    EXPECT_FALSE(ui->layer1->ActiveSelf());
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Back)}));
    BackKey();
    EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Back)), 1) << "closing already";
    Frames(20);
    EXPECT_EQ(layer->ChildCount(), 0);
}

TEST_F(DiaryPageTest, WhileASceneNamedEndingIsLoadedTheBackKeyIsNotTheDiarys) {
    // The scene holds a bare object without an ending controller, so a loaded scene of this name
    // is enough to keep the key from the diary.
    World::Get().RegisterScene("Ending", [](engine::Scene&) { Object::Create("BareEnding"); });
    OpenDiary();
    World::Get().LoadScene("Ending", LoadSceneMode::Additive);
    Frames(1);
    ASSERT_TRUE(EndingShown());
    BackKey();
    EXPECT_FALSE(ui->IsClosing());
    // After the unload the key must work again, so the diary has to look at the loaded scenes
    // afresh and not remember the ending.
    World::Get().UnloadScene("Ending");
    Frames(1);
    BackKey();
    EXPECT_TRUE(ui->IsClosing());
}

TEST_F(DiaryPageTest, ReplaysComeThroughTheEndingSceneAndBringBackTheMusicAndBanner) {
    save->IsGameClear = true;
    // Shown beforehand so that hiding it for the replay and bringing it back afterwards can both
    // be seen.
    ads->ShowBanner();
    OpenDiary();
    TapSlot(0);
    TapSlot(0);  // before the scene has arrived
    Frames(2);
    ASSERT_TRUE(EndingShown());
    // The diary's own scene and one ending; a second tap that was not held back would make three.
    EXPECT_EQ(World::Get().SceneCount(), 2) << "one replay";
    ASSERT_NE(ShownIntent(), nullptr);
    EXPECT_EQ(ShownIntent()->MessageBeforeStill, json->System().get("OPENING_TEXT")->message());
    EXPECT_TRUE(ShownIntent()->EnableFadeIn);
    EXPECT_FALSE(ads->IsBannerShown());
    EXPECT_TRUE(Played().empty() || Played().back() != SeName(SoundManager::SE::Select))
        << "the tap plays nothing";

    backend->audio.plays.clear();
    BackKey();
    // The ending and the diary both listen to the back key, and one press must not end the replay
    // and close the page too.
    EXPECT_FALSE(ui->IsClosing()) << "the key was the ending's";
    EXPECT_TRUE(ads->IsBannerShown());
    EXPECT_EQ(PlayedCount("bgm_" + std::to_string(json->Scenarios().get("0")->bgm_id)), 1);
    // The unload takes effect over the next frames, though music and banner are back already.
    Frames(2);
    EXPECT_FALSE(EndingShown());

    TapSlot(2);
    Frames(2);
    ASSERT_NE(ShownIntent(), nullptr);
    EXPECT_EQ(ShownIntent()->MessageBeforeStill, "ending 9 story")
        << "the slot of main_end 3 replays ending 9";
}

TEST_F(DiaryPageTest, ClosingRefreshesTheStallsBadgeAndAsksForAnInterstitial) {
    Object& entry = Object::Create("MenuDiary", layer->Parent());
    entry.size = {128, 128};
    Object::Create("Badge").AddComponent<Yorrel::Scene::Main::Event::Dialy::DialyController>();
    // One heard complaint not yet read in the diary is enough to light the badge.
    save->Guchies[3].Add(1, {1, false, false});
    Frames(1);
    Object* badge = entry.Find(Yorrel::Scene::Main::Event::Dialy::DialyController::BADGE_NAME);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf());

    OpenDiary();
    std::vector<bool> active;
    auto* child = page->GetComponent<Yorrel::UI::TabCanvasChild>();
    child->AddSubscription(
        child->OnActiveChanged().Subscribe([&](bool a) { active.push_back(a); }));
    TapSlot(3);
    Frames(40);
    // The record was marked as read by the tap, but the badge is worked out again only when the
    // page has gone.
    EXPECT_TRUE(badge->ActiveSelf()) << "not before the page closes";
    page->FindInChildren("BackButton")->GetComponent<Button>()->Click();
    Frames(1);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(ads->InterstitialRequests(), 0);
    EXPECT_TRUE(active.empty());
    // Long enough for the page to slide out; the badge, the closing report and the single
    // advertisement request all belong to that moment.
    Frames(20);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(layer->ChildCount(), 0);
    EXPECT_EQ(ads->InterstitialRequests(), 1);
    ASSERT_FALSE(active.empty());
    EXPECT_FALSE(active.front()) << "reported closed";
}

// The shared master-data rules refuse both faults before any page sees them, so the game
// stops on its error screen instead of showing a diary with holes in it.
TEST_F(DiaryPageTest, AMissingTitleTextOrPopLevelIsRefusedBeforeTheDiaryOpens) {
    RemoveSystemText("OYAJI_TAB_ED3_TEXT");
    // The second fault: complaint 3/2 is left with no pop level at all. It comes on top of the
    // missing text, to show that checking goes on after the first fault.
    data["guchi"][0]["guchi"][1]["pop_lv1_flag"] = false;
    data["guchi"][0]["guchi"][1]["pop_lv2_flag"] = false;
    data["guchi"][0]["guchi"][1]["pop_lv3_flag"] = false;
    data["guchi"][0]["guchi"][1]["pop_lv4_flag"] = false;
    Log::SetQuiet(true);
    EXPECT_FALSE(json->LoadFromText(0, data.dump(), "menu page fixture"));
    Log::SetQuiet(false);
    EXPECT_NE(json->LoadError().find("OYAJI_TAB_ED3_TEXT"), std::string::npos) << json->LoadError();
    // LoadError names the missing text, and the log adds that one more fault follows, so both were
    // gathered before the data was refused.
    EXPECT_NE(Log::LastError().find("(and 1 more, below)"), std::string::npos) << Log::LastError();
}

}  // namespace
