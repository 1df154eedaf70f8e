// The help window: the first launch and its starting stock, the intro panel by scenario,
// the back key through pages and intro, and closing from the settings.
#include "main/help/help_window.hpp"

#include <functional>

#include "engine/input.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "main/help/help_manager.hpp"
#include "main/help/ui_controller.hpp"
#include "popup_fixture.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace popuptest {
namespace {

using Yorrel::Scene::Main::Help::HelpManager;
using Yorrel::Scene::Main::Help::HelpWindow;
using Yorrel::Scene::Main::Help::UIController;

// Opens the help over the main screen, works it through injected taps and back keys, and checks
// how it closes and when the save receives its starting stock. The save must be arranged before
// BuildScreen, which decides from it whether the help opens. The static helpers look the window up
// afresh on each call, since closing removes it. Tap and BackKey run one frame each; a page turn
// needs about 60 more to settle before Page is read.
class HelpWindowTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        engine::World::Get().RegisterScene(
            "Title", [](engine::Scene&) { engine::Object::Create("TitleMarker"); });
    }
    /// A player who has never opened the game.
    void NewPlayer(int scenario) {
        // Despite its name, this flag is true once the first launch is over, so false marks a new
        // player. IsSaveInited tells separately whether the scenario has received its stock.
        save->IsFirstLaunched = false;
        save->IsSaveInited = false;
        save->PlayingScenarioId = scenario;
        save->ServedFoodIds.clear();
        save->ServedFoodsAvailableTime = 0.0f;
    }
    static engine::Object* Window() {
        return engine::World::Get().FindWithTag(HelpManager::TAG_HELP_CANVAS);
    }
    static UIController* Controller() {
        engine::Object* w = Window();
        HelpManager* m = w ? w->GetComponent<HelpManager>() : nullptr;
        return m ? m->_uiController.Get() : nullptr;
    }
    // False both when the intro is hidden and when there is no window, so tests that need to tell
    // these apart check Window as well.
    static bool IntroShown() {
        engine::Object* w = Window();
        engine::Object* intro = w ? w->Find("AwakeWindow") : nullptr;
        return intro && intro->ActiveSelf();
    }
    // Requires an open window, because the controller is used without a null check.
    static int Page() { return Controller()->_snap->GetCurrentHorizontalIndex(); }
    void Tap(const char* name) {
        engine::Object* o = engine::World::Get().Find(name);
        // A failed assertion here leaves only this helper; the calling test carries on and reports
        // its own failures.
        ASSERT_NE(o, nullptr) << name;
        engine::Input::InjectTap(o->WorldPosition());
        Frames(1);
    }
    void BackKey() {
        engine::Input::InjectKeyDown(engine::Key::Escape);
        Frames(1);
    }
    // The stock counts as given only when both flags are set, foods 1 to 3 are served and the pot
    // holds 10800 s, three hours.
    bool HasStartingStock() const {
        return save->IsFirstLaunched && save->IsSaveInited &&
               save->ServedFoodIds == std::vector<int>{1, 2, 3} &&
               save->ServedFoodsAvailableTime == 10800.0f;
    }
};

TEST_F(HelpWindowTest, TheFirstLaunchOpensTheHelpAndPagingThroughItGivesTheStartingStock) {
    NewPlayer(0);
    BuildScreen();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(IntroShown()) << "the main scenario welcomes the new keeper";
    // The extra page is empty and lies behind the text. Scrolling onto it is what closes the help.
    EXPECT_EQ(Controller()->_snap->HorizontalPages, HelpWindow::TEXT_PAGES + 1);
    Tap(HelpWindow::INTRO_BUTTON);
    EXPECT_FALSE(IntroShown());
    // Pages count from 0, so TEXT_PAGES - 1 presses lead from the first to the last text page, and
    // one more press reaches the empty one.
    for (int i = 0; i < HelpWindow::TEXT_PAGES - 1; ++i) {
        Tap(HelpWindow::NEXT_BUTTON);
        Frames(60);
        ASSERT_EQ(Page(), i + 1);
    }
    EXPECT_FALSE(HasStartingStock()) << "nothing until the help is closed";
    Tap(HelpWindow::NEXT_BUTTON);  // on to the empty last page
    Frames(60);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(HasStartingStock());
}

TEST_F(HelpWindowTest, WhoGetsTheHelpAndWhoGetsTheStockAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool help, intro, stockAtOnce;
    };
    const std::vector<Case> cases = {
        {"first launch, main scenario", [this] { NewPlayer(0); }, true, true, false},
        {"first launch, additional scenario", [this] { NewPlayer(1); }, true, false, false},
        {"additional scenario entered later",
         [this] {
             // Leaves IsSaveInited false while the launch flag turns true: a known player entering
             // a fresh scenario, who gets the stock without the help.
             NewPlayer(1);
             save->IsFirstLaunched = true;
         },
         false, false, true},
        {"an ordinary start", [] {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        StartServices();
        // Fetched again after the services restart, so that arrange and the checks work on the
        // current instance.
        save = SaveManager::Instance();
        save->IsFirstLaunched = true;
        save->IsSaveInited = true;
        save->PlayingScenarioId = 0;
        // Food 7 and 60 s differ from the starting stock, so an unwanted refill would show in the
        // ordinary start.
        save->ServedFoodIds = {7};
        save->ServedFoodsAvailableTime = 60.0f;
        c.arrange();
        BuildScreen();
        EXPECT_EQ(Window() != nullptr, c.help);
        EXPECT_EQ(IntroShown(), c.intro);
        EXPECT_EQ(HasStartingStock(), c.stockAtOnce);
        if (!c.stockAtOnce && !c.help) {
            EXPECT_EQ(save->ServedFoodIds, std::vector<int>{7}) << "untouched";
        }
    }
}

TEST_F(HelpWindowTest, TheBackKeyStepsBackThroughPagesThenTheIntroThenLeavesForTheTitle) {
    NewPlayer(0);
    BuildScreen();
    Tap(HelpWindow::INTRO_BUTTON);
    Tap(HelpWindow::NEXT_BUTTON);
    Frames(60);
    Tap(HelpWindow::NEXT_BUTTON);
    Frames(60);
    ASSERT_EQ(Page(), 2);
    BackKey();
    Frames(60);
    EXPECT_EQ(Page(), 1);
    BackKey();
    Frames(60);
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(IntroShown());
    // Needs no 60 frames afterwards: going from page 0 to the intro switches a panel and scrolls
    // nothing.
    BackKey();
    EXPECT_TRUE(IntroShown()) << "page 0 brings the intro back";
    EXPECT_EQ(engine::World::Get().Find("BackKeyMenu"), nullptr) << "the help took the key";
    // With the intro already showing there is nothing left to step back to, so this press leaves
    // the game screen. The extra frame lets the title scene load.
    BackKey();
    Frames(1);
    EXPECT_NE(engine::World::Get().Find("TitleMarker"), nullptr)
        << "the new keeper leaves for the title";
    EXPECT_FALSE(save->IsFirstLaunched) << "the help will open again next time";
}

TEST_F(HelpWindowTest, TheHelpFromTheSettingsClosesWithoutRefillingThePot) {
    BuildScreen();
    save->ServedFoodIds = {7};
    save->ServedFoodsAvailableTime = 60.0f;
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"back key with the intro shown",
         [this] {
             BackKey();  // page 0: the intro
             BackKey();
         }},
        {"close button", [this] { Tap(HelpWindow::CLOSE_BUTTON); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Object& window = HelpWindow::BuildForSettings(top);
        Frames(1);
        // Set after a frame has run, once the window has its controller. With this mark, the same
        // two back presses that send a new keeper to the title only close the window.
        window.GetComponent<HelpManager>()->_uiController->_isFromConfigWindow = true;
        c.close();
        Frames(1);
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(engine::World::Get().Find("TitleMarker"), nullptr) << "the stall stays";
        EXPECT_EQ(save->ServedFoodIds, std::vector<int>{7});
        EXPECT_FLOAT_EQ(save->ServedFoodsAvailableTime, 60.0f);
    }
}

// The popup is requested while the help is open and must wait in the queue, not get lost. Closing
// from the first page gives the full stock too, so reading to the end is not required.
TEST_F(HelpWindowTest, TheCloseButtonEndsTheFirstLaunchHelpAndPopupsFollow) {
    NewPlayer(0);
    BuildScreen();
    PopupManager::OnFoodPopup({4, "food 4", "detail"});
    Frames(3);
    EXPECT_EQ(Shown(), nullptr) << "not over the help";
    Tap(HelpWindow::INTRO_BUTTON);
    Tap(HelpWindow::CLOSE_BUTTON);
    Frames(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(HasStartingStock());
    // The popup gets one more frame after the window has gone before it is expected on screen.
    Frames(1);
    EXPECT_NE(Shown(), nullptr);
}

}  // namespace
}  // namespace popuptest
