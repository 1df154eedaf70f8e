// The settings page: the three switches and what each does at once, the help opened over
// the page, the staff and licence panels and the back key, the privacy link, the version
// line, and the banner hidden while the page is open.
#include "scenes/setting/setting_page.hpp"

#include <gtest/gtest.h>

#include "app/app_version.hpp"
#include "app/save_transfer.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "main/help/ui_controller.hpp"
#include "menu_page_fixture.hpp"
#include "save/save_code.hpp"
#include "scenes/setting/ui_controller.hpp"
#include "ui/pages/menu_row.hpp"
#include "ui/pages/tab_canvas_child.hpp"

using namespace engine;
using Yorrel::SoundManager;
using Yorrel::Scene::Setting::UIController;

namespace {

class SettingPageTest : public menu_page_test::MenuPageTest {
protected:
    void SetUp() override {
        MenuPageTest::SetUp();
        // The stall's view beside the page, as the page layer has it.
        {
            World::BuildScope scope;
            // Gives the layer one child from the start, which the counts below build on: 1 with no
            // page, 2 with the page, 3 with the help over it.
            Object::Create("MainView", layer).size = {720, 1280};
        }
        // These replace the real texts, so the tests do not depend on their wording. The {0} is
        // where the version goes.
        SetSystemText(Yorrel::Scene::Setting::VERSION_TEXT_KEY, "Version {0} here");
        SetSystemText("SETTING_ON_TEXT", "switch on");
        SetSystemText("SETTING_OFF_TEXT", "switch off");
        SetSystemText("SETTING_SAVE_CODE_COPIED_TEXT", "copied");
        SetSystemText("SETTING_SAVE_CODE_REFUSED_TEXT", "refused");
        // Lets music resumed for the scenario be told from the main theme. The data only takes
        // effect through the Load() that follows.
        data["scenario_data"][0]["bgm_id"] = 3;  // not the main theme
        Load();
        Device::SetSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
        // The banner starts out shown, otherwise the page hiding it could not be seen.
        ads->ShowBanner();
    }
    void TearDown() override {
        Device::SetSpawner(nullptr);
        MenuPageTest::TearDown();
    }
    UIController& OpenPage() {
        page = &Yorrel::Scene::Setting::BuildSettingPage(layer);
        ui = page->GetComponent<UIController>();
        // Four pictures told apart (the fixture's assets have none).
        for (auto* sprite : {&ui->BUTTON_ON, &ui->BUTTON_OFF, &ui->DOT_ON, &ui->DOT_OFF}) {
            const unsigned char pixel[4] = {255, 255, 255, 255};
            *sprite = Sprite::FromTexture(Texture::FromPixels(1, 1, pixel));
        }
        Frames(1);
        Frames(15);  // the title bar is in
        // Drops the sounds of opening, so a test sees only those of its own clicks.
        backend->audio.plays.clear();
        return *ui;
    }
    void Click(const char* name) {
        Object* o = page->FindInChildren(name);
        ASSERT_NE(o, nullptr) << name;
        // Calls the button directly instead of tapping its position, so it also works for a button
        // that a panel covers on screen. The name is looked up inside the page only, not in the
        // help beside it.
        o->GetComponent<Button>()->Click();
        Frames(1);
    }
    void BackKey() {
        Input::InjectKeyDown(Key::Escape);
        Frames(1);
    }
    bool PanelShown(const char* name) const { return page->Find(name)->ActiveSelf(); }
    bool PageClosing() const { return ui->IsClosing(); }
    bool MusicPlaying() { return SoundManager::Instance()->BgmChannel().IsPlaying(); }
    /// The switch drawn on: its ON track and dot.
    bool DrawnOn(const Ref<Image>& track, const Ref<Image>& dot) const {
        // The state is read from the track and the other parts must agree with it. A track with
        // neither picture counts as off here and then fails the comparison with BUTTON_OFF below.
        const bool on = track->sprite == ui->BUTTON_ON;
        EXPECT_EQ(on, dot->sprite == ui->DOT_ON) << "track and dot agree";
        EXPECT_EQ(on ? ui->BUTTON_ON : ui->BUTTON_OFF, track->sprite);
        // The state text is a sibling of the track, so it is reached through their shared parent.
        const Object* state = track->GetObject().Parent()->Find(UIController::STATE_TEXT);
        EXPECT_EQ(state->GetComponent<Text>()->text, on ? "switch on" : "switch off");
        return on;
    }

    Object* page = nullptr;
    UIController* ui = nullptr;
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(SettingPageTest, SwitchesAreDrawnAsStoredAndTheVersionIsFilledIn) {
    // The stored flags say what is disabled, so true means a switch drawn off: music off, effects
    // on, notifications off.
    save->SystemMenu = {true, false, true};
    OpenPage();
    EXPECT_FALSE(DrawnOn(ui->bgmButton, ui->bgmDot));
    EXPECT_TRUE(DrawnOn(ui->seButton, ui->seDot));
    EXPECT_FALSE(DrawnOn(ui->pushButton, ui->pushDot));
    EXPECT_GT(ui->seDot->GetObject().position.x, ui->bgmDot->GetObject().position.x)
        << "the dot sits at the on end";
    EXPECT_EQ(ui->versionText->text, std::string("Version ") + Yorrel::AppVersion() + " here");
}

TEST_F(SettingPageTest, MusicOffStopsAtOnceAndOnPlaysTheScenariosOwnMusic) {
    // Music has to be playing already, or switching it off would prove nothing.
    SoundManager::Instance()->PlayBGM(3);
    OpenPage();
    ASSERT_TRUE(MusicPlaying());
    Click("BgmButton");
    EXPECT_TRUE(save->SystemMenu.isBgmDisabled);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(DrawnOn(ui->bgmButton, ui->bgmDot));
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Select)}));

    backend->audio.plays.clear();
    Click("BgmButton");
    EXPECT_FALSE(save->SystemMenu.isBgmDisabled);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(DrawnOn(ui->bgmButton, ui->bgmDot));
    // The click sound comes first and the music after it. "bgm_3" is the scenario's own track,
    // looked up again and not taken over from what played before.
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Select), "bgm_3"}));
}

TEST_F(SettingPageTest, TheEffectsSwitchIsHeardWhenItTurnsEffectsOffButNotWhenItTurnsThemOn) {
    OpenPage();
    // The click sound is asked for before the setting flips. Switching off is therefore still
    // heard, while switching on happens with effects disabled and stays silent.
    Click("SeButton");
    EXPECT_TRUE(save->SystemMenu.isSeDisabled);
    EXPECT_FALSE(DrawnOn(ui->seButton, ui->seDot));
    EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Select)}));
    Click("StaffButton");
    // The staff button normally makes a sound; the count staying at 1 shows that it was
    // suppressed.
    EXPECT_TRUE(Played().size() == 1) << "effects are off now";

    backend->audio.plays.clear();
    Click("SeButton");
    EXPECT_FALSE(save->SystemMenu.isSeDisabled);
    EXPECT_TRUE(Played().empty()) << "the click came while effects were still off";
}

TEST_F(SettingPageTest, TheNotificationSwitchOnlyChangesTheStoredSetting) {
    OpenPage();
    Click("PushButton");
    EXPECT_TRUE(save->SystemMenu.isNotificationDisabled);
    EXPECT_FALSE(DrawnOn(ui->pushButton, ui->pushDot));
    // The click changes only the value in memory; this writes it to the store so it can be read
    // back.
    save->SaveCommonData();
    // The stored value is the disabled flag, so "True" here means that notifications are off.
    EXPECT_EQ(KvStore::Shared().GetString("PREF_KEY_IS_NOTIFICATION", ""), "True");
    Click("PushButton");
    EXPECT_FALSE(save->SystemMenu.isNotificationDisabled);
    EXPECT_TRUE(DrawnOn(ui->pushButton, ui->pushDot));
}

TEST_F(SettingPageTest, BackKeyClosesTheStaffPanelThenTheLicencePanelThenThePage) {
    OpenPage();
    Click("StaffButton");
    // With both panels open, each press of the back key must close one layer only: the staff
    // panel, then the licence panel, then the page.
    Click("LicenseButton");  // the licence panel opened under the staff one
    ASSERT_TRUE(PanelShown("StaffPanel"));
    ASSERT_TRUE(PanelShown("LicensePanel"));
    BackKey();
    EXPECT_FALSE(PanelShown("StaffPanel"));
    EXPECT_TRUE(PanelShown("LicensePanel"));
    EXPECT_FALSE(PageClosing());
    BackKey();
    EXPECT_FALSE(PanelShown("LicensePanel"));
    EXPECT_FALSE(PageClosing());
    EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Back)), 2);
    // Closing panels must not bring the banner back; that waits until the page itself is gone.
    EXPECT_FALSE(ads->IsBannerShown());
    BackKey();
    EXPECT_TRUE(PageClosing());
    // The content turns invisible and stops taking input as soon as closing starts, while the page
    // object stays until the title bar has slid out.
    EXPECT_FALSE(ui->layer1CanvasGroup->interactable);
    EXPECT_EQ(ui->layer1CanvasGroup->alpha, 0.0f);
    Frames(20);
    EXPECT_EQ(layer->ChildCount(), 1) << "only the stall's view is left";
    EXPECT_TRUE(ads->IsBannerShown());
}

TEST_F(SettingPageTest, PanelsCloseWithTheirButtonsAndThePageByItsBackButton) {
    OpenPage();
    for (const char* panel : {"StaffPanel", "LicensePanel"}) {
        SCOPED_TRACE(panel);
        Click(std::string(panel) == "StaffPanel" ? "StaffButton" : "LicenseButton");
        EXPECT_TRUE(PanelShown(panel));
        // The close button is named after its panel, as in "StaffPanelCloseButton". The joined
        // string lives until the call returns, so passing its c_str() is fine.
        Click((std::string(panel) + "CloseButton").c_str());
        EXPECT_FALSE(PanelShown(panel));
    }
    auto* child = page->GetComponent<Yorrel::UI::TabCanvasChild>();
    std::vector<bool> fading, active;
    // Both callbacks write to local vectors, so those must outlive the page's closing, which
    // happens before this test ends.
    child->AddSubscription(
        child->OnFadeoutChanged().Subscribe([&](bool f) { fading.push_back(f); }));
    child->AddSubscription(
        child->OnActiveChanged().Subscribe([&](bool a) { active.push_back(a); }));
    const int interstitials = ads->InterstitialRequests();
    Click("BackButton");
    // Fading out is announced at the click, going inactive only after the slide, so the two are
    // checked at different times.
    EXPECT_EQ(fading, std::vector<bool>({true}));
    EXPECT_TRUE(active.empty()) << "not before the title bar is out";
    Frames(20);
    ASSERT_FALSE(active.empty());
    EXPECT_FALSE(active.front());
    EXPECT_EQ(ads->InterstitialRequests(), interstitials) << "the settings ask for none";
}

TEST_F(SettingPageTest, HelpOpensOverThePageAndTakesTheBackKeyWhileItIsThere) {
    save->IsFirstLaunched = false;  // closing the first-launch help would change this
    OpenPage();
    Click("HelpButton");
    ASSERT_EQ(layer->ChildCount(), 3);
    // The help comes last, after the main view and the page, which places it over both.
    Object* help = layer->Child(2);
    EXPECT_EQ(help->Name(), "HelpCanvas");
    auto* helpUi = help->GetComponentInChildren<Yorrel::Scene::Main::Help::UIController>(true);
    ASSERT_NE(helpUi, nullptr);
    EXPECT_TRUE(helpUi->_isFromConfigWindow);
    // The button is clicked directly although the help covers it, so it is the page that must
    // refuse a second help.
    Click("HelpButton");
    EXPECT_EQ(layer->ChildCount(), 3) << "one help at a time";

    BackKey();  // the help's intro panel is up: the key leaves the help
    Frames(1);
    EXPECT_EQ(layer->ChildCount(), 2);
    // The key may close the help or the page, not both in one press.
    EXPECT_FALSE(PageClosing());

    Click("HelpButton");
    ASSERT_EQ(layer->ChildCount(), 3);
    layer->Child(2)->Find("HelpCloseButton")->GetComponent<Button>()->Click();
    // Time for the click to be handled and the help object to leave the layer.
    Frames(2);
    EXPECT_EQ(layer->ChildCount(), 2);
    EXPECT_FALSE(save->IsFirstLaunched) << "reading the help again gives no starting stock";
    BackKey();
    EXPECT_TRUE(PageClosing());
}

TEST_F(SettingPageTest, ThePrivacyLinkOpensThroughTheLinkOpener) {
    OpenPage();
    Click("PrivacyPolicyButton");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].back(), json->Ids().get("PRIVACY_POLICY_URL")->value());
    EXPECT_TRUE(Played().empty()) << "no sound";
}

TEST_F(SettingPageTest, TheStallsSettingsEntryOpensThePageWithTheBannerHidden) {
    Yorrel::Scene::Setting::RegisterSettingPage();
    Object* view = layer->Find("MainView");
    {
        World::BuildScope scope;
        // The row is built into the main view and gets the layer as the place where pages open.
        Yorrel::UI::BuildMenuRow(*view, *layer);
    }
    Frames(1);
    World::Get().Find("MenuSetting")->GetComponent<Button>()->Click();
    Frames(1);
    ASSERT_NE(layer->Find("SettingCanvas"), nullptr);
    EXPECT_FALSE(ads->IsBannerShown());
    EXPECT_TRUE(view->Find("BackgroundCanvas")->ActiveSelf());
}

TEST_F(SettingPageTest, ACopiedSaveCodeHoldsTheSavedGameAndPastedBackAsksFirst) {
    // Set in the running game only; finding 321 in the store further down shows that copying saves
    // first.
    save->Money = 321;
    OpenPage();
    Click("SaveCodeButton");
    ASSERT_TRUE(PanelShown("SaveCodePanel"));
    Click("CopySaveCodeButton");
    const std::string code = backend->clipboard;
    EXPECT_EQ(ui->_saveCodeStatus->text, "copied");
    // Decoding needs the app version as well as the text. The result is compared with a fresh
    // image of the whole store, so a key left out of the code would be noticed.
    auto copied = Yorrel::SaveData::SaveCode::Decode(code, Yorrel::AppVersion());
    ASSERT_TRUE(copied) << copied.error();
    EXPECT_TRUE(copied.value() == Yorrel::SaveData::StoreImage::Of(KvStore::Shared()))
        << "the whole store, saved first";
    EXPECT_EQ(KvStore::Shared().GetInt("PREF_KEY_MONEY_0"), 321);

    // The stall goes on; pasting the code back asks before anything happens, and the back
    // key takes the question away first.
    save->Money = 5;
    Click("PasteSaveCodeButton");
    ASSERT_TRUE(ui->_saveCodeConfirmObj->ActiveSelf()) << ui->_saveCodeStatus->text;
    BackKey();
    EXPECT_FALSE(ui->_saveCodeConfirmObj->ActiveSelf());
    EXPECT_TRUE(PanelShown("SaveCodePanel"));
    // Pasting alone requests no import; only the confirm button does. Here the question was taken
    // back, so there must be nothing to take.
    EXPECT_FALSE(Yorrel::SaveTransfer::TakeRequestedImport());
    Click("PasteSaveCodeButton");
    Click("ConfirmPasteButton");
    auto requested = Yorrel::SaveTransfer::TakeRequestedImport();
    ASSERT_TRUE(requested);
    // The request carries the decoded save, equal to the one copied earlier. It is only left for
    // the next start, which is why the running game still has 5.
    EXPECT_TRUE(*requested == copied.value());
    EXPECT_TRUE(Engine::Get().IsQuitting()) << "the run ends so the game starts from the save";
    EXPECT_EQ(save->Money, 5) << "nothing of the running game is touched";
}

TEST_F(SettingPageTest, WhereThePlayerIsAskedForTheCodeItIsCheckedWhenItArrives) {
    OpenPage();
    Click("SaveCodeButton");
    Click("CopySaveCodeButton");
    const std::string code = backend->clipboard;

    // Asked, then closed without a code: nothing happens, and a later text is not taken.
    backend->clipboard.clear();
    backend->clipboardAsking = true;
    Click("PasteSaveCodeButton");
    Frames(2);
    EXPECT_FALSE(ui->_saveCodeConfirmObj->ActiveSelf());
    EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Error)), 0) << "asking is no failure";
    backend->clipboardAsking = false;
    // The page has to notice the closed question in this frame. If it went on waiting, the code
    // put in next would be taken as a late answer.
    Frames(1);
    backend->clipboard = code;
    Frames(1);
    EXPECT_FALSE(ui->_saveCodeConfirmObj->ActiveSelf());

    // Asked again: the code entered frames later is checked and asked about.
    backend->clipboard.clear();
    backend->clipboardAsking = true;
    Click("PasteSaveCodeButton");
    Frames(1);
    backend->clipboard = code;
    // Text and flag change together, which is how an answered question looks to the page. The
    // confirm question must then appear without another click.
    backend->clipboardAsking = false;
    Frames(1);
    EXPECT_TRUE(ui->_saveCodeConfirmObj->ActiveSelf()) << ui->_saveCodeStatus->text;
}

TEST_F(SettingPageTest, ABadPastedCodeSaysWhyAndChangesNothing) {
    OpenPage();
    Click("SaveCodeButton");
    Click("CopySaveCodeButton");
    const std::string good = backend->clipboard;
    // Taken after copying, because copying writes the game to the store and would itself make the
    // images differ.
    const auto store = Yorrel::SaveData::StoreImage::Of(KvStore::Shared());
    // Three kinds of bad input: nothing at all, a real code cut in half, and text that never was a
    // code.
    for (const std::string& pasted :
         {std::string(""), good.substr(0, good.size() / 2), std::string("hello there!")}) {
        SCOPED_TRACE(pasted.substr(0, 20));
        backend->clipboard = pasted;
        Click("PasteSaveCodeButton");
        EXPECT_FALSE(ui->_saveCodeConfirmObj->ActiveSelf());
        EXPECT_FALSE(Yorrel::SaveTransfer::TakeRequestedImport());
        EXPECT_TRUE(Yorrel::SaveData::StoreImage::Of(KvStore::Shared()) == store);
        EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Error)), 1);
        // Cleared in each pass, so the count of one error sound holds for this input alone.
        backend->audio.plays.clear();
    }
    // rfind with position 0 matches only at the very start, so the status must begin with the
    // refusal line, followed by the reason. It is the status of the last pass, "hello there!",
    // whose space and exclamation mark are not Base64 characters.
    EXPECT_EQ(ui->_saveCodeStatus->text.rfind("refused\n", 0), 0u) << ui->_saveCodeStatus->text;
    EXPECT_NE(ui->_saveCodeStatus->text.find("\nThis text is not a save code (it is not Base64"),
              std::string::npos)
        << ui->_saveCodeStatus->text;
    // After a refusal no question is open, so the key goes straight to the save code panel and
    // leaves the page standing.
    BackKey();
    EXPECT_FALSE(PanelShown("SaveCodePanel"));
    EXPECT_FALSE(PageClosing());
}

}  // namespace
