/*
 * These tests drive the stall's back key, its menu and the save on pause through whole frames of a
 * small hand-built scene. The fixture lays out a tab layer, a popup layer and the manager that
 * watches both; a test then injects a key or a backend event, runs a frame and looks at which
 * objects exist. Whether a save happened is read from one key in the store.
 */
#include "app/game_manager.hpp"

#include <gtest/gtest.h>

#include "app/main_app_event_handler.hpp"
#include "app/utility.hpp"
#include "save/save_manager.hpp"
#include "support/app_fixture.hpp"

using namespace Yorrel;
using namespace engine;

namespace {
class GameManagerTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartServices();
        // A bare title scene, so that TitleContent existing proves the scene was loaded.
        World::Get().RegisterScene("Title", [](engine::Scene&) { Object::Create("TitleContent"); });
        World::BuildScope scope;
        Object& top = Object::Create("TopCanvas");
        tabs = &Object::Create("TabCanvasLayer", &top);
        // The tab layer's resting content: with this child alone the menu may open, while a second
        // child beside it counts as an open page.
        Object::Create("MainView", tabs);
        popups = &Object::Create("PopupLayer", &top);
        Object& gmObject = Object::Create("GameManager");
        gm = &gmObject.AddComponent<GameManager>();
        gm->_tabCanvasLayerTransform = Ref<Object>(tabs);
        gm->_popupLayer = Ref<Object>(popups);
    }
    void PressBack() {
        // The key is seen only by code that runs in a frame, so each press is followed by one.
        Input::InjectKeyDown(Key::Escape);
        Frames(1);
    }
    bool MenuShown() { return World::Get().Find("BackKeyMenu") != nullptr; }
    Object* tabs = nullptr;
    Object* popups = nullptr;
    GameManager* gm = nullptr;
};
}  // namespace

TEST_F(GameManagerTest, BackOpensTheMenuAndASecondBackClosesIt) {
    Frames(1);
    PressBack();
    EXPECT_TRUE(MenuShown());
    PressBack();
    EXPECT_FALSE(MenuShown());
    PressBack();
    EXPECT_TRUE(MenuShown()) << "and a third opens it again";
}

TEST_F(GameManagerTest, NoMenuWhileAPageOrAPopupIsOpen) {
    Frames(1);
    Object& page = Object::Create("Page", tabs);
    PressBack();
    EXPECT_FALSE(MenuShown()) << "a menu page is open";
    page.Destroy();
    // The page has to be gone before the popup is added, or the next check could pass because of
    // the page.
    Frames(1);
    Object& popup = Object::Create("Popup", popups);
    PressBack();
    EXPECT_FALSE(MenuShown()) << "a popup is open";
    popup.Destroy();
    Frames(1);
    PressBack();
    EXPECT_TRUE(MenuShown());
}

TEST_F(GameManagerTest, AnEarlierAskerInTheFrameTakesTheBackKey) {
    class Page : public Component {
    public:
        bool saw = false;
        // Once true, saw stays true and the key is not asked for again, so later frames without a
        // press cannot clear it.
        void Update() override { saw = saw || Utility::IsDownBackKey(); }
    };
    auto& page = Object::Create("PageListener").AddComponent<Page>();
    Frames(1);
    PressBack();
    EXPECT_TRUE(page.saw);
    EXPECT_FALSE(MenuShown());
}

TEST_F(GameManagerTest, YesReturnsToTheTitleAfterSaving) {
    Frames(1);
    PressBack();
    auto* menu = World::Get().FindObjectOfType<BackKeyMenu>();
    ASSERT_NE(menu, nullptr);
    // The key must be absent before the click, or its presence afterwards would not prove that Yes
    // saved.
    EXPECT_FALSE(KvStore::Shared().HasKey("PREF_KEY_SAVE_COMMON_VERSION"));
    menu->_yes->Click();
    Frames(1);
    EXPECT_TRUE(KvStore::Shared().HasKey("PREF_KEY_SAVE_COMMON_VERSION"));
    EXPECT_NE(World::Get().Find("TitleContent"), nullptr);
    EXPECT_EQ(World::Get().Find("GameManager"), nullptr);
}

TEST_F(GameManagerTest, TheMenuOutlivingTheManagerDoesNothingOnYes) {
    Frames(1);
    PressBack();
    auto* menu = World::Get().FindObjectOfType<BackKeyMenu>();
    ASSERT_NE(menu, nullptr);
    gm->GetObject().Destroy();  // the menu sits on the top canvas, not under the manager
    Frames(1);
    menu->_yes->Click();
    Frames(1);
    // Neither a save nor a change of scene may follow, since both would need the manager that is
    // gone.
    EXPECT_FALSE(KvStore::Shared().HasKey("PREF_KEY_SAVE_COMMON_VERSION"));
    EXPECT_EQ(World::Get().Find("TitleContent"), nullptr);
}

TEST_F(GameManagerTest, PausingSavesOnlyWhileTheStallIsLoaded) {
    Object& handler = Object::Create("Events");
    handler.AddComponent<MainAppEventHandler>();
    Frames(1);
    backend->Push({InputEvent::Kind::Background, {}, Key::Unknown});
    Frames(1);
    EXPECT_TRUE(KvStore::Shared().HasKey("PREF_KEY_SAVE_COMMON_VERSION"));
    // Wipes the first pause's save, so that the last check can only find a key written by the
    // second pause.
    KvStore::Shared().DeleteAll();
    backend->Push({InputEvent::Kind::Foreground, {}, Key::Unknown});
    Frames(1);
    // The event handler stays alive and still gets the second pause; only the manager is missing,
    // which is what must stop the save.
    World::Get().Find("GameManager")->Destroy();
    Frames(1);
    backend->Push({InputEvent::Kind::Background, {}, Key::Unknown});
    Frames(1);
    EXPECT_FALSE(KvStore::Shared().HasKey("PREF_KEY_SAVE_COMMON_VERSION"));
}
