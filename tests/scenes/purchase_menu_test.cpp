/*
 * Tests the way into the stocking page from the stall's menu row, first on a hand-built layer and
 * then in the whole main scene. The first group taps menu entries and watches the layer's child
 * count and the dark background, which together tell whether a page is open. The second loads the
 * main scene and restocks through taps alone, checking the served foods and the money. In both,
 * the page has to be registered before its menu entry can open it.
 */
#include <gtest/gtest.h>

#include "app/scene_holder.hpp"
#include "engine/input.hpp"
#include "engine/ui/canvas.hpp"
#include "main/main_scene.hpp"
#include "purchase_fixture.hpp"
#include "ui/pages/menu_row.hpp"
#include "ui/pages/page_templates.hpp"

using namespace engine;

namespace {

/// The stall's layers as the main scene has them: a page layer whose one child is the
/// main view while no page is open.
class MenuRowTest : public purchase_test::PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        LoadFoods({60, 60});
        save->ServedFoodIds = {1};
        save->Money = 1000;
        World::BuildScope scope;
        // Takes the place of the layer that Open() would make; the tests on this fixture let the
        // menu build the page instead.
        layer = &Object::Create("TabCanvasLayer");
        layer->size = {720, 1280};
        mainView = &Object::Create("MainView", layer);
        mainView->size = {720, 1280};
        Yorrel::UI::BuildMenuRow(*mainView, *layer);
    }
    void Tap(const char* name) {
        Object* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        // Taps at the object's place on screen instead of calling its handler, so a misplaced
        // button fails the test as well.
        Input::InjectTap(o->WorldPosition());
        Frames(1);
    }
    Object* Background() const { return mainView->Find("BackgroundCanvas"); }
    Object* mainView = nullptr;
};

TEST_F(MenuRowTest, StockingEntryOpensThePageOverADarkBackgroundThatGoesWithIt) {
    Yorrel::Scene::Purchase::RegisterPurchasePage();
    Frames(1);
    ASSERT_EQ(layer->ChildCount(), 1);
    EXPECT_FALSE(Background()->ActiveSelf());

    Tap("MenuPurchase");
    Object* opened = layer->Find("PurchaseCanvas");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(Background()->ActiveSelf());
    EXPECT_FLOAT_EQ(Background()->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(mainView->Child(mainView->ChildCount() - 1), Background())
        << "over everything in the main view";
    EXPECT_EQ(Played().front(), SeName(Yorrel::SoundManager::SE::Select));

    // Gives the page time to slide in before it is told to close.
    Frames(15);
    Tap("BackButton");
    EXPECT_FLOAT_EQ(Background()->GetComponent<CanvasGroup>()->alpha, 0.0f)
        << "transparent once closing starts";
    EXPECT_TRUE(Background()->ActiveSelf());
    // Closing has two stages: the background turns transparent in the frame of the tap but stays
    // active, and is switched off by the time the page object is gone.
    Frames(20);
    EXPECT_EQ(layer->Find("PurchaseCanvas"), nullptr);
    EXPECT_FALSE(Background()->ActiveSelf());
    EXPECT_EQ(layer->ChildCount(), 1) << "the back key reaches the stall again";
}

TEST_F(MenuRowTest, EntriesWithoutAPageDoNothing) {
    Yorrel::Scene::Purchase::RegisterPurchasePage();
    Frames(1);
    for (const char* name : {"MenuFood", "MenuGuest", "MenuDiary", "MenuSetting"}) {
        SCOPED_TRACE(name);
        Tap(name);
        EXPECT_EQ(layer->ChildCount(), 1);
        EXPECT_FALSE(Background()->ActiveSelf());
    }
    EXPECT_TRUE(Played().empty());
    // With the registrations gone, the entry that worked in the test above must behave like the
    // ones without a page.
    Yorrel::UI::PageTemplates::Clear();  // not even the stocking page yet
    Tap("MenuPurchase");
    EXPECT_EQ(layer->ChildCount(), 1);
}

}  // namespace

namespace {

/// The whole stall, restocked the way a player (or the autoplayer) does it: by taps on
/// the named objects.
class StallRestockTest : public purchase_test::PurchaseTest {};

TEST_F(StallRestockTest, TapsThroughTheMenuThePageAndThePayButton) {
    Yorrel::Scene::Main::RegisterMainScene();
    Yorrel::Scene::Purchase::RegisterPurchasePage();
    LoadFoods({60, 60, 40, 80});
    save->IsFirstLaunched = true;
    save->FirstLaunch();  // served 1, 2, 3
    save->Money = 1000;
    World::Get().LoadScene("Main", LoadSceneMode::Single, true);
    Frames(5);
    auto tap = [&](const char* name) {
        Object* o = Find(name);
        // A failed ASSERT leaves just this lambda, not the test, so the later taps would still
        // run.
        ASSERT_NE(o, nullptr) << name;
        Input::InjectTap(o->WorldPosition());
        Frames(3);
    };
    tap("MenuPurchase");
    ASSERT_NE(Find("PurchaseCanvas"), nullptr);
    tap("FoodButton02");  // served now: unchosen
    tap("FoodButton04");
    tap("PurchaseButton");
    // Served {1, 2, 3} loses 2 and gains 4 at the end, giving {1, 3, 4}. The price covers the
    // whole choice, foods served before included: 60 + 40 + 80 = 180.
    EXPECT_EQ(save->ServedFoodIds, std::vector<int>({1, 3, 4}));
    EXPECT_EQ(save->Money, 1000 - 180);
    Frames(20);
    EXPECT_EQ(Find("PurchaseCanvas"), nullptr);
}

}  // namespace
