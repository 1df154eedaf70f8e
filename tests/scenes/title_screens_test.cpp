// The screens before the stall: the splash's timing and its two ways to the title, the
// title's fades, start button, leave-app menu and overlays, and choosing a scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/back_key_menu.hpp"
#include "app/data_error_screen.hpp"
#include "app/main_app_event_handler.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"
#include "save/save_manager.hpp"
#include "scenes/ending/ending_scene.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "scenes/title/select_scenario/scenario_button_controller.hpp"
#include "scenes/title/select_scenario/ui_controller.hpp"
#include "scenes/title/splash_ui_controll.hpp"
#include "scenes/title/title_scene.hpp"
#include "scenes/title/title_ui_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/fake_ad_network.hpp"
#include "services/house_ad_manager.hpp"
#include "services/remote_config.hpp"
#include "support/stall_fixture.hpp"
#include "ui/language_canvas.hpp"

namespace {
using namespace Yorrel;
using Scene::SelectScenario::ScenarioButtonController;
using Scene::Splash::SplashUIControll;
using Scene::Title::TitleUIController;
// One frame at 45 frames a second, about 22 ms, which is also the rate the splash sets. The tests
// depend on its size: after one frame the title still has its consent canvas, after three frames,
// about 67 ms, it is gone.
constexpr float kFrame = 1.0f / 45;

// Fixture for the scenes before the stall. It loads real scenes by name, advances them with fixed
// frames and reads the results from the world, the services and the backend's log of played
// sounds.
class TitleScreensTest : public testsupport::StallGameTest {
protected:
    void SetUp() override {
        Ads::RegisterAdServices();
        StallGameTest::SetUp();
        StartServices();
        Halvo::Localize::LocalizeManager::SetLanguage(Json::Entity::Language::En);
        save = SaveData::SaveManager::Instance();
        ads = Ads::ApplovinMaxController::Instance();
        sound = SoundManager::Instance();
        // Clips are named after their enum index, so a name in the play log leads back to one BGM
        // value. Clearing first keeps position i and name i in step.
        sound->ClipBgms.clear();
        for (int i = 0; i < static_cast<int>(SoundManager::BGM::Count); ++i)
            sound->ClipBgms.push_back(engine::AudioClip::Fake(Bgm(i), 60));
        SetSplashSound(0.5);
        Scene::Title::RegisterSplashScene();
        Scene::Title::RegisterTitleScene();
        Scene::Ending::RegisterEndingScene();
        // The stall is reduced to a scene with one object, so a test can tell that it was entered
        // without building the stall itself.
        engine::World::Get().RegisterScene(
            SceneNames::Main, [](engine::Scene&) { engine::Object::Create("StallStub"); });
    }
    void TearDown() override {
        // The time scale is global and one test sets it to 0. Without this reset the next test
        // would begin with a stopped clock.
        engine::Time::SetTimeScale(1);
        StallGameTest::TearDown();
    }
    static std::string Bgm(int i) { return "bgm" + std::to_string(i); }
    static std::string Se(SoundManager::SE se) {
        return "se" + std::to_string(static_cast<int>(se));
    }
    // Rebuilds the whole effect list, so a test can call it again between cases. The clip at index
    // 0 gets the given length and the others 0.1, which fits the splash cases as long as
    // SE::Splash is value 0.
    void SetSplashSound(double seconds) {
        sound->ClipSes.clear();
        for (int i = 0; i < static_cast<int>(SoundManager::SE::Count); ++i)
            sound->ClipSes.push_back(
                engine::AudioClip::Fake("se" + std::to_string(i), i == 0 ? seconds : 0.1));
    }
    // Counts every play since the log was last cleared. Tests that care about one action clear
    // backend->audio.plays just before it.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : backend->audio.plays) n += p.clip == clip;
        return n;
    }
    static bool InScene(const char* name) { return engine::World::Get().GetScene(name) != nullptr; }
    /// Runs frames until `seconds` of them have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    /// The title as the splash of a known player leads to it, started and past its first 30 ms.
    TitleUIController& OpenTitle() {
        // Single mode replaces the scenes already loaded, so a second call gives a fresh title,
        // and pointers into the earlier one must be looked up again.
        engine::World::Get().LoadScene(SceneNames::Title, engine::LoadSceneMode::Single, true);
        Frames(3, kFrame);
        TitleUIController* title = engine::World::Get().FindObjectOfType<TitleUIController>();
        EXPECT_NE(title, nullptr);
        return *title;
    }
    // Injects the key and runs one frame so that the scene reacts to it. Tests that check for a
    // closed overlay mostly run one more frame for the removal to finish.
    void Back() {
        engine::Input::InjectKeyDown(engine::Key::Escape);
        Frames(1, kFrame);
    }
    // Objects already marked for destruction are left out, so an overlay that has just been
    // replaced does not count beside its successor.
    static int Count(const char* name) {
        int n = 0;
        engine::World::Get().ForEachObject(
            [&](engine::Object& o) { n += o.Name() == name && !o.IsDestroying(); });
        return n;
    }
    // The object must carry a CanvasGroup; the title's fades are read from that group's alpha.
    static float Alpha(const engine::Ref<engine::Object>& o) {
        return o->GetComponent<engine::CanvasGroup>()->alpha;
    }

    // Plain pointers to the shared service instances, fetched in SetUp after the services have
    // started. The fixture does not own them.
    SaveData::SaveManager* save = nullptr;
    Ads::ApplovinMaxController* ads = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(TitleScreensTest, SplashWaitsForItsSoundAndHalfASecondMoreThenGoesOn) {
    struct Case {
        const char* what;
        bool saveInited;
        double soundSeconds;
        float transitionAt;  // seconds after the start
    };
    // The sound starts 1.0 s in and the hand-over follows after the sound's length or 0.5 s,
    // whichever is longer. A 0.2 s sound gives 1.0 + 0.5 = 1.5, a 1.2 s sound gives 1.0 + 1.2 =
    // 2.2. Adding both waits would give 1.7 in the first case, outside the tolerance.
    const Case cases[] = {
        {"known player, short sound", true, 0.2, 1.5f},
        {"known player, long sound", true, 1.2, 2.2f},
        {"first launch, short sound", false, 0.2, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save->IsSaveInited = c.saveInited;
        SetSplashSound(c.soundSeconds);
        // Drops the splash sound of the previous case, which would otherwise set soundAt on the
        // first frame.
        backend->audio.plays.clear();
        // The banner is switched on beforehand so that the first-launch case can show that the
        // opening story does not hide it.
        ads->ShowBanner();
        engine::World::Get().LoadScene(SceneNames::Splash, engine::LoadSceneMode::Single, true);
        // Held as a Ref because the splash can be destroyed inside the loop below; the Ref then
        // tests false, where a plain pointer would dangle.
        engine::Ref<SplashUIControll> splash(
            engine::World::Get().FindObjectOfType<SplashUIControll>());
        ASSERT_TRUE(splash);
        // The moments of the splash sound and of the hand-over (the splash may go with it).
        float now = 0, soundAt = -1, transitionAt = -1;
        // The 5 s limit ends the loop if no hand-over comes. transitionAt is then still -1 and the
        // comparison below fails instead of the test hanging.
        while (now < 5 && transitionAt < 0) {
            Frames(1, kFrame);
            now += kFrame;
            // Covers the first two frames, at about 0.022 and 0.044 s, so the frame rate must be
            // set right at the start of the splash.
            if (now < 0.05f) {
                EXPECT_EQ(engine::Time::TargetFrameRate(), 45);
                EXPECT_FALSE(engine::Time::VSync());
            }
            if (soundAt < 0 && Plays(Se(SoundManager::SE::Splash)) > 0) soundAt = now;
            if (!splash || splash->IsStartTransition()) transitionAt = now;
        }
        // Times are seen in whole frames of 0.022 s, so the tolerances are a little over one frame
        // for the sound and a little over two for the hand-over.
        EXPECT_NEAR(soundAt, 1.0f, 0.03f);
        EXPECT_NEAR(transitionAt, c.transitionAt, 0.05f);
        Frames(2, kFrame);

        auto* ending = engine::World::Get().FindObjectOfType<Scene::Ending::UIController>();
        // A known player goes straight to the title. On a first launch the ending scene comes up
        // instead and plays the prologue, and the title follows once that is closed.
        if (c.saveInited) {
            EXPECT_EQ(ending, nullptr) << "no opening for a known player";
            EXPECT_TRUE(InScene("Title"));
            continue;
        }
        ASSERT_NE(ending, nullptr) << "the opening story";
        EXPECT_TRUE(ending->CurrentIntent()->IsProlog);
        EXPECT_TRUE(ending->CurrentIntent()->EnableFadeIn);
        EXPECT_EQ(ending->CurrentIntent()->MessageBeforeStill, "opening_text en");
        EXPECT_TRUE(ads->IsBannerShown()) << "the opening leaves the banner alone";
        // Five seconds without input show that the story does not hand over by itself within that
        // time; the return button below is what brings the title.
        Run(5);
        EXPECT_FALSE(InScene("Title")) << "the title waits for the story";
        ending->OnClickReturn();
        Frames(2, kFrame);
        EXPECT_TRUE(InScene("Title"));
        EXPECT_FALSE(InScene(SceneNames::Ending));
    }
}

TEST_F(TitleScreensTest, LogoFadesInThenThePromptBlinksOnTheUnscaledClock) {
    engine::Time::SetTimeScale(0);  // a stopped game clock must not stop the title
    TitleUIController& title = OpenTitle();
    EXPECT_EQ(Plays(Bgm(0)), 1) << "the title's music";
    // From the title's start: logo 0.5..3.5 s; prompt in 3.5..4, shown to 7, out 7..7.5, in again.
    struct Sample {
        float at, logo, prompt;
    } const samples[] = {
        {0.45f, 0.0f, 0.0f}, {2.0f, 0.5f, 0.0f},  {3.45f, 0.98f, 0.0f}, {3.75f, 1.0f, 0.5f},
        {4.1f, 1.0f, 1.0f},  {6.95f, 1.0f, 1.0f}, {7.25f, 1.0f, 0.5f},  {7.5f, 1.0f, 0.0f},
        {7.75f, 1.0f, 0.5f}, {8.1f, 1.0f, 1.0f},  {10.9f, 1.0f, 1.0f},  {11.5f, 1.0f, 0.0f},
    };
    // OpenTitle has already run three frames, so the first leg starts from there and not from
    // zero.
    float now = 3 * kFrame;
    for (const Sample& s : samples) {
        // Run rounds to whole frames, so each leg can be off by up to half a frame. For 0.45 s it
        // is (0.45 - 0.067) * 45 = 17.25, hence 17 frames.
        Run(s.at - now);
        now = s.at;
        // The logo rises over 3 s, so at 2.0 s it stands at (2.0 - 0.5) / 3 = 0.5. A frame changes
        // it by less than 0.01.
        EXPECT_NEAR(Alpha(title._logoImage), s.logo, 0.06f) << "logo at " << s.at;
        // The prompt fades in 0.5 s, about 0.044 a frame, so it needs the wider tolerance. Its
        // cycle is 4 s: 0.5 in, 3 shown, 0.5 out, which puts the second low point at 11.5 s.
        EXPECT_NEAR(Alpha(title._touchToStart), s.prompt, 0.15f) << "prompt at " << s.at;
    }
}

TEST_F(TitleScreensTest, StartButtonWorksOnceTheConsentStepHasGone) {
    engine::World::Get().LoadScene(SceneNames::Title, engine::LoadSceneMode::Single, true);
    // A single frame, not OpenTitle's three, to catch the title while the consent canvas is still
    // up.
    Frames(1, kFrame);
    auto* title = engine::World::Get().FindObjectOfType<TitleUIController>();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->_mainButton->ActiveSelf()) << "hidden until the consent step";
    // Calls the handler directly although the button is hidden, to prove that the handler itself
    // refuses during the consent step.
    title->OnPlay();
    Frames(2, kFrame);
    EXPECT_FALSE(InScene(SceneNames::Main)) << "the consent step is still there";
    EXPECT_TRUE(title->_mainButton->ActiveSelf());
    EXPECT_FALSE(title->_aTTDialogCanvas);
    title->OnPlay();
    // The log was not cleared between the two calls, so a count of one also shows that the refused
    // call made no sound.
    EXPECT_EQ(Plays(Se(SoundManager::SE::Select)), 1);
    Frames(1, kFrame);
    EXPECT_TRUE(InScene(SceneNames::Main));
}

TEST_F(TitleScreensTest, BackKeyOpensOneLeaveMenuClosesItAndItsYesSavesAndQuitsOnTheDesktop) {
    TitleUIController& title = OpenTitle();
    Back();
    // IsInTitle turns false while something lies over the title, and true again once that is
    // closed.
    ASSERT_FALSE(title.IsInTitle());
    ASSERT_EQ(Count("BackKeyMenu"), 1);
    auto* menu = engine::World::Get().FindObjectOfType<BackKeyMenu>();
    // The expected text is the localization key followed by the language, which SetUp fixed to En.
    EXPECT_EQ(menu->_text->text, "exit_title_text en");
    Back();
    Frames(1, kFrame);
    EXPECT_EQ(Count("BackKeyMenu"), 0)
        << "the back key closes the menu instead of opening a second";
    EXPECT_TRUE(title.IsInTitle());

    Back();
    menu = engine::World::Get().FindObjectOfType<BackKeyMenu>();
    ASSERT_NE(menu, nullptr);
    backend->audio.plays.clear();
    // Each inactive event adds to saves, but savesBeforeQuit is updated only while the engine is
    // not yet quitting. One event before the quit request gives 1; if the event came only
    // afterwards the value would stay -1.
    int savesBeforeQuit = -1, saves = 0;
    auto counting = MainAppEventHandler::OnAppInactiveEvent().Subscribe([&] {
        ++saves;
        if (!eng->IsQuitting()) savesBeforeQuit = saves;
    });
    menu->_yes->Click();
    EXPECT_EQ(Plays(Se(SoundManager::SE::Select)), 1);
    EXPECT_EQ(savesBeforeQuit, 1) << "saved first, then asked to end";
    EXPECT_TRUE(eng->IsQuitting());
    Frames(1, kFrame);
    EXPECT_FALSE(eng->IsInBackground()) << "not just minimised";
    EXPECT_EQ(Count("BackKeyMenu"), 0);
}

TEST_F(TitleScreensTest, YesSendsTheAppToTheBackgroundWhereThePlatformDoesSo) {
    // The same Yes button follows the platform: with this flag the app goes to the background and
    // keeps running, without it the engine quits as in the test above.
    backend->leavesToBackground = true;
    TitleUIController& title = OpenTitle();
    Back();
    auto* menu = engine::World::Get().FindObjectOfType<BackKeyMenu>();
    ASSERT_NE(menu, nullptr);
    menu->_yes->Click();
    Frames(1, kFrame);
    EXPECT_TRUE(eng->IsInBackground());
    EXPECT_FALSE(eng->IsQuitting());
    // The menu has to be gone as well, since a player who returns to the app continues on this
    // title.
    EXPECT_TRUE(title.IsInTitle());
}

// "More games" is there only while the data has a real page for it; otherwise the other
// two buttons share the row and nothing would open a placeholder.
TEST_F(TitleScreensTest, MoreGamesIsHiddenWhenItsLinkIsAPlaceholder) {
    // First checks the button with the unchanged fixture data, so that its absence later can be
    // put down to the changed link alone.
    engine::Object* more = OpenTitle().GetObject().FindInChildren("OfficialAdButton");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->ActiveSelf()) << "the fixture's link is a real one";

    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path root =
        fs::temp_directory_path() / ("oden_placeholder_" + std::to_string(::getpid()));
    fs::create_directories(root / "Common/Data");
    std::ifstream in(testsupport::FixtureAssetRoot() / "Common/Data/masterData.json");
    nlohmann::json data = nlohmann::json::parse(in);
    // Replaces the link in all five language columns, so the outcome does not depend on which
    // language is active.
    for (auto& id : data["id"])
        if (id["id"] == "HALVO_STORE_URL_ANDROID")
            for (const char* lang : {"jp", "cn", "tw", "kr", "en"})
                id[std::string("value_") + lang] = "https://example.com/oden/maker-placeholder";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before LoadJson reads it.
    std::ofstream(root / "Common/Data/masterData.json") << data.dump();
    // The temporary directory becomes the single root, so scenario 0 has to load from this one
    // changed file.
    engine::Resources::SetRoots({root});
    ASSERT_TRUE(Json::JsonManager::Instance()->LoadJson(0));

    // The title is opened again after the new data has loaded, and the button is looked up afresh
    // because the earlier title has been replaced.
    engine::Object& title = OpenTitle().GetObject();
    more = title.FindInChildren("OfficialAdButton");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->ActiveSelf());
    engine::Object* scenario = title.FindInChildren("SelectScenarioButton");
    engine::Object* language = title.FindInChildren("LanguageButton");
    ASSERT_TRUE(scenario && language);
    // Equal distances on either side of x = 0 mean that the pair is centred. The next check wants
    // the centres more than one button width apart, with the language button on the right.
    EXPECT_FLOAT_EQ(scenario->position.x, -language->position.x) << "centred as a pair";
    EXPECT_GT(language->position.x - scenario->position.x, language->size.x) << "not overlapping";
    fs::remove_all(root);
}

TEST_F(TitleScreensTest, OverlaysOpenOnceAndTheBackKeyClosesTheInnermost) {
    TitleUIController& title = OpenTitle();
    // A tap within 20 units opens the selection; a drag of 21 does not.
    title.OnPointerDownSelectScenarioButton({100, 100});
    title.OnPointerUpSelectScenarioButton({100, 121});
    Frames(1, kFrame);
    EXPECT_EQ(Count("SelectScenarioCanvas"), 0);
    for (int i = 0; i < 3; ++i) {
        title.OnPointerDownSelectScenarioButton({100, 100});
        // The offset (12, 16) is exactly 20 long, so the limit itself still counts as a tap. Three
        // taps in a row also test that a new selection takes the place of the open one.
        title.OnPointerUpSelectScenarioButton({112, 116});
    }
    Frames(1, kFrame);
    EXPECT_EQ(Count("SelectScenarioCanvas"), 1) << "reopening replaces the open one";
    EXPECT_FALSE(title.IsInTitle());
    backend->audio.plays.clear();
    // One key press may close just one layer. If the title acted on it too, a leave menu would
    // appear as the selection closes.
    Back();
    Frames(1, kFrame);
    EXPECT_EQ(Count("SelectScenarioCanvas"), 0);
    EXPECT_EQ(Count("BackKeyMenu"), 0) << "the key went to the selection only";
    EXPECT_EQ(Plays(Se(SoundManager::SE::Back)), 1);

    title.OnClickLanguageSettingsButton();
    title.OnClickLanguageSettingsButton();
    Frames(1, kFrame);
    // Language canvases are counted by their controller type, not by object name as with the
    // selection.
    const int canvases =
        static_cast<int>(engine::World::Get()
                             .FindObjectsOfType<Halvo::Localize::UI::LanguageCanvasController>()
                             .size());
    EXPECT_EQ(canvases, 1);
    EXPECT_FALSE(title.IsInTitle());
    Back();
    Frames(1, kFrame);
    EXPECT_TRUE(engine::World::Get()
                    .FindObjectsOfType<Halvo::Localize::UI::LanguageCanvasController>()
                    .empty());
    EXPECT_EQ(Count("BackKeyMenu"), 0);
    EXPECT_TRUE(title.IsInTitle());
}

TEST_F(TitleScreensTest, PlayingBadgeOnlyOnThePlayingScenarioAfterTheFirstLaunch) {
    struct Case {
        bool firstLaunched;
        int playing;
        // A badge needs both conditions: the first launch is done and the button's scenario is the
        // playing one. Id 0 is a valid scenario, so the id alone cannot tell a new player from one
        // playing scenario 0, and the first case expects no badge.
        bool badge0, badge1;
    } const cases[] = {
        {false, 0, false, false},
        {true, 0, true, false},
        {true, 1, false, true},
    };
    for (const Case& c : cases) {
        save->IsFirstLaunched = c.firstLaunched;
        save->PlayingScenarioId = c.playing;
        engine::Object& canvas = Scene::Title::BuildSelectScenarioCanvas(nullptr);
        Frames(1, kFrame);
        auto badge = [&](const char* button) {
            return canvas.FindInChildren(button)->Find("PlayingBadge")->ActiveSelf();
        };
        EXPECT_EQ(badge("Scenario0"), c.badge0) << c.firstLaunched << " " << c.playing;
        EXPECT_EQ(badge("Scenario1"), c.badge1) << c.firstLaunched << " " << c.playing;
        // Each case builds its own canvas after setting the save fields; the old one is destroyed
        // and given a frame to go before the next is built.
        canvas.Destroy();
        Frames(1, kFrame);
    }
}

TEST_F(TitleScreensTest, ChoosingAScenarioReloadsItsDataThenEntersTheStallWithItsMusic) {
    struct Case {
        const char* what;
        bool consentGone;
        int scenario;
    } const cases[] = {
        {"the one already playing", true, 0},
        {"the other one", true, 1},
        {"during the consent step", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save->PlayingScenarioId = 0;
        ASSERT_TRUE(Json::JsonManager::Instance()->LoadJson(0));
        save->LoadScenarioData(0);
        save->Money = 123456;  // not stored: a reload drops it
        // The other scenario's tables in memory: only a reload brings the chosen one's back.
        ASSERT_TRUE(Json::JsonManager::Instance()->LoadJson(1 - c.scenario));
        // Hides the banner that the previous case left showing, which would otherwise satisfy the
        // check below.
        ads->HideBanner();
        engine::World::Get().LoadScene(SceneNames::Title, engine::LoadSceneMode::Single, true);
        // Three frames take the title past the consent step, one frame leaves it there. The
        // assertion below confirms that the case really begins in the intended state.
        Frames(c.consentGone ? 3 : 1, kFrame);
        ASSERT_EQ(!engine::World::Get().FindObjectOfType<TitleUIController>()->_aTTDialogCanvas,
                  c.consentGone);
        engine::Object& canvas = Scene::Title::BuildSelectScenarioCanvas(nullptr);
        // The title plays the same bgm0 when it starts, so the log is cleared to count just the
        // music started by the choice.
        backend->audio.plays.clear();
        canvas.FindInChildren("Scenario" + std::to_string(c.scenario))
            ->GetComponent<ScenarioButtonController>()
            ->OnCkickScenarioButton();
        // These checks hold in all three cases: even during the consent step the choice switches
        // the data, music and banner. Only the move into the stall depends on the step having
        // gone.
        EXPECT_EQ(save->PlayingScenarioId, c.scenario);
        EXPECT_EQ(Json::JsonManager::Instance()->LoadedScenario(), c.scenario);
        EXPECT_NE(save->Money, 123456) << "save data read again";
        EXPECT_EQ(Plays(Bgm(0)), 1) << "the scenario's bgm_id";
        EXPECT_TRUE(ads->IsBannerShown());
        Frames(1, kFrame);
        EXPECT_EQ(InScene(SceneNames::Main), c.consentGone);
        if (!c.consentGone) {
            EXPECT_TRUE(InScene("Title"));
        }
    }
}

TEST_F(TitleScreensTest, ChoosingAScenarioWhoseMasterDataIsBrokenStopsOnTheErrorScreen) {
    namespace fs = std::filesystem;
    RegisterDataErrorScene();
    save->Money = 77;
    save->Save(false);
    // Snapshot of the stored keys after a good save, compared below to show that a save after the
    // failure adds and removes none.
    const auto keys = engine::KvStore::Shared().Keys();
    // Scenario 1's file names an ending it does not have.
    const fs::path root =
        fs::temp_directory_path() / ("oden_title_broken_" + std::to_string(::getpid()));
    fs::create_directories(root / "Common/Data");
    {
        std::ifstream in(fs::path(ODEN_SOURCE_DIR) / "tests/data/fixtures/good_scenario1.json");
        nlohmann::json data = nlohmann::json::parse(in);
        // One broken reference is enough: the first character now points to ending 999, and the
        // message is expected to name both the file and that number.
        data["character"][0]["ending_id"] = 999;
        std::ofstream(root / "Common/Data/additionalData_1.json") << data.dump();
    }
    // The temporary root holds scenario 1's file alone, so the master data still comes from the
    // fixture root behind it.
    engine::Resources::SetRoots({root, testsupport::FixtureAssetRoot()});
    engine::World::Get().LoadScene(SceneNames::Title, engine::LoadSceneMode::Single, true);
    Frames(3, kFrame);
    engine::Object& canvas = Scene::Title::BuildSelectScenarioCanvas(nullptr);
    canvas.FindInChildren("Scenario1")
        ->GetComponent<ScenarioButtonController>()
        ->OnCkickScenarioButton();
    Frames(2, kFrame);
    EXPECT_TRUE(InScene(SceneNames::DataError));
    EXPECT_FALSE(InScene(SceneNames::Main));
    EXPECT_NE(save->SavingStopped().find("Common/Data/additionalData_1"), std::string::npos)
        << save->SavingStopped();
    EXPECT_NE(save->SavingStopped().find("ending 999"), std::string::npos) << save->SavingStopped();
    // Saving has been stopped by the data error, so this call must leave the store as it was.
    // Comparing keys would miss a changed value, hence the separate check on the money.
    save->Save(true);
    EXPECT_EQ(engine::KvStore::Shared().Keys(), keys);
    EXPECT_EQ(engine::KvStore::Shared().GetInt("PREF_KEY_MONEY_0"), 77);
    fs::remove_all(root);
}

}  // namespace

namespace {
// Reports a network regardless of the machine running the test, so the house ad does not depend on
// a real connection.
struct AlwaysReachable : Halvo::Ads::NetworkReachability {
    bool IsReachable() const override { return true; }
};
}  // namespace

TEST_F(TitleScreensTest, BackKeyClosesTheHouseAdDialogWithoutOpeningTheLeaveMenu) {
    Halvo::Ads::RegisterHouseAdScene();
    // The stored flag and the show rate are set before the title opens, and the test relies on the
    // dialog coming up with them.
    engine::KvStore::Shared().SetInt(Halvo::Ads::HouseAdPrefDef::HOUSEAD_INIT, 1);
    Halvo::Ads::RemoteConfig::Shared().FetchText(R"({"AD_HOUSE_SHOW_RATE": 100})");
    TitleUIController& title = OpenTitle();
    auto* house = engine::World::Get().FindObjectOfType<Halvo::Ads::HouseAdManager>();
    ASSERT_NE(house, nullptr);
    // The manager can be found once the title has been opened, so its reachability is replaced
    // here, before the two seconds in which the dialog must appear.
    house->reachability = std::make_shared<AlwaysReachable>();
    Run(2.0f);
    ASSERT_TRUE(Halvo::Ads::HouseAdManager::IsDialogOpen());
    EXPECT_FALSE(title.IsInTitle());
    Back();
    Frames(1, kFrame);
    EXPECT_FALSE(Halvo::Ads::HouseAdManager::IsDialogOpen());
    EXPECT_FALSE(InScene(SceneNames::HouseAd));
    EXPECT_EQ(Count("BackKeyMenu"), 0);
    Back();
    EXPECT_EQ(Count("BackKeyMenu"), 1) << "with the dialog gone the key is the title's again";
    // RemoteConfig is shared beyond this test, so an empty object is fed in at the end and this
    // test's rate is not the last text it received.
    Halvo::Ads::RemoteConfig::Shared().FetchText("{}");
}

TEST_F(TitleScreensTest, TheConsentStepStartsTheAdsOnceOverTitleVisits) {
    auto owned = std::make_unique<testsupport::FakeAdNetwork>();
    // The raw pointer is taken before ownership moves to the ads controller. It stays usable for
    // reading the call count as long as the controller keeps this network.
    testsupport::FakeAdNetwork* network = owned.get();
    ads->SetNetwork(std::move(owned));
    engine::World::Get().LoadScene(SceneNames::Title, engine::LoadSceneMode::Single, true);
    Frames(1, kFrame);
    EXPECT_FALSE(ads->IsInit()) << "not before the consent step has gone";
    Frames(2, kFrame);
    EXPECT_TRUE(ads->IsInit());
    // The second visit runs through a consent step of its own, and its end must not initialize the
    // network again.
    OpenTitle();
    Frames(3, kFrame);
    EXPECT_EQ(network->initializeCalls, 1);
}
