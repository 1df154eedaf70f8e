// The oden catalogue: one page per released food in release order, its arrows and
// page-turn sound, closing; and the stall's menu opening the diary and the catalogue.
#include "scenes/food/catalogue_page.hpp"

#include <gtest/gtest.h>

#include "data/master_data_fixtures.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "menu_page_fixture.hpp"
#include "scenes/diary/diary_page.hpp"
#include "scenes/food/food_container_controller.hpp"
#include "scenes/food/oden_frame_controller.hpp"
#include "scenes/food/ui_controller.hpp"
#include "ui/pages/menu_row.hpp"
#include "ui/pages/scroll_rect_snap.hpp"
#include "ui/pages/tab_canvas_child.hpp"

using namespace engine;
using Yorrel::SoundManager;
using Yorrel::Scene::Food::FoodContainerController;

namespace {

// LoadFoods has to run before OpenCatalogue, since the page is built from the loaded table and the
// released ids. The three pointers lead into the open page and are stale once it has closed, until
// OpenCatalogue sets them again.
class CataloguePageTest : public menu_page_test::MenuPageTest {
protected:
    /// Foods 1..count named "food N", released in `released` order.
    void LoadFoods(int count, const std::vector<int>& released) {
        // A copy, taken before the table is emptied in the next step; the new foods are made from
        // it.
        const nlohmann::json pattern = data["food"][0];
        data["food"] = nlohmann::json::array();
        for (int id = 1; id <= count; ++id) {
            nlohmann::json f = pattern;
            f["id"] = id;
            // All five languages get the same text, so the titles expected below hold whichever
            // one is in use.
            for (const char* lang : {"jp", "cn", "tw", "kr", "en"}) {
                f[std::string("name_") + lang] = "food " + std::to_string(id);
                f[std::string("detail_") + lang] = "about food " + std::to_string(id);
            }
            data["food"].push_back(f);
        }
        SetSystemText(FoodContainerController::UNKNOWN_TEXT_KEY, "no record");
        oden_test::KeepOnlyExistingFavorites(data);
        Load();
        save->ReleasedFoodIds = released;
    }
    void OpenCatalogue() {
        page = &Open(Yorrel::Scene::Food::BuildCataloguePage);
        ui = page->GetComponent<Yorrel::Scene::Food::UIController>();
        foods = page->GetComponentInChildren<FoodContainerController>();
        // Drops the sounds of the build itself, so that the tests count from the open page on.
        backend->audio.plays.clear();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& f : foods->Frames()) out.push_back(f->titleText->text);
        return out;
    }
    bool PrevShown() const { return foods->previousButton->GetObject().ActiveSelf(); }
    bool NextShown() const { return foods->nextButton->GetObject().ActiveSelf(); }
    int Pages() const { return PlayedCount(SeName(SoundManager::SE::Page)); }

    Object* page = nullptr;
    Yorrel::Scene::Food::UIController* ui = nullptr;
    FoodContainerController* foods = nullptr;
};

TEST_F(CataloguePageTest, OnePagePerReleasedFoodInReleaseOrderWithArrowsWhereThereIsAPage) {
    LoadFoods(5, {3, 1, 4});
    OpenCatalogue();
    EXPECT_EQ(Titles(), std::vector<std::string>({"food 3", "food 1", "food 4"}));
    EXPECT_EQ(foods->Frames()[1]->detailText->text, "about food 1");
    EXPECT_EQ(foods->_snap->HorizontalPages, 3);
    // The last case goes back to the first page, so the next arrow hidden on page 2 has to come
    // back and the previous one has to go.
    const struct {
        int page;
        bool prev, next;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        foods->_snap->SnapHorizontalTo(c.page);
        // Gives the snap time to settle before the index and the arrows are read.
        Frames(90);
        EXPECT_EQ(foods->CurrentIndex(), c.page);
        EXPECT_EQ(PrevShown(), c.prev);
        EXPECT_EQ(NextShown(), c.next);
    }

    page->Destroy();
    // The old page gets a frame to go before the next one is built. A lone page is both first and
    // last, so it shows neither arrow.
    Frames(1);
    LoadFoods(5, {2});
    OpenCatalogue();
    EXPECT_EQ(Titles(), std::vector<std::string>({"food 2"}));
    EXPECT_FALSE(PrevShown());
    EXPECT_FALSE(NextShown());
}

TEST_F(CataloguePageTest, EachChangeOfPageByArrowOrSwipePlaysThePageSoundOnce) {
    LoadFoods(4, {1, 2, 3, 4});
    OpenCatalogue();
    Frames(30);
    EXPECT_EQ(Pages(), 0) << "none on opening";
    foods->nextButton->Click();
    Frames(90);
    EXPECT_EQ(foods->CurrentIndex(), 1);
    EXPECT_EQ(Pages(), 1);
    foods->nextButton->Click();
    Frames(90);
    foods->previousButton->Click();
    Frames(90);
    EXPECT_EQ(foods->CurrentIndex(), 1);
    // One sound for the first step forward, then one each for the step to page 2 and the step back
    // to page 1.
    EXPECT_EQ(Pages(), 3);

    const Vec2 from = foods->_snap->GetObject().WorldPosition();
    Input::InjectPointerDown(from);
    Frames(1);
    // Five moves of 60 to the left, a frame apart, make a drag of 300, which turns exactly one
    // page, from 1 to 2.
    for (int i = 1; i <= 5; ++i) {
        Input::InjectPointerMove(from + Vec2{-60.0f * static_cast<float>(i), 0});
        Frames(1);
    }
    Input::InjectPointerUp(from + Vec2{-300, 0});
    Frames(90);
    EXPECT_EQ(foods->CurrentIndex(), 2);
    EXPECT_EQ(Pages(), 4);
    // Page sounds equal all sounds played, so the arrows add no click of their own.
    EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Page)), static_cast<int>(Played().size()))
        << "nothing else";
}

TEST_F(CataloguePageTest, BackSlidesOutReportsTheClosingAndAsksForAnInterstitial) {
    LoadFoods(3, {1, 2, 3});
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        OpenCatalogue();
        auto* child = page->GetComponent<Yorrel::UI::TabCanvasChild>();
        std::vector<bool> fading, active;
        child->AddSubscription(
            child->OnFadeoutChanged().Subscribe([&](bool f) { fading.push_back(f); }));
        child->AddSubscription(
            child->OnActiveChanged().Subscribe([&](bool a) { active.push_back(a); }));
        // The requests of the first round are still counted in the second, so each round compares
        // with its own starting number.
        const int asked = ads->InterstitialRequests();
        Frames(15);
        if (byKey)
            Input::InjectKeyDown(Key::Escape);
        else
            page->FindInChildren("BackButton")->GetComponent<Button>()->Click();
        Frames(1);
        // One frame after the press, the sound, the fade-out report and the hidden layer are there
        // already; the report of closing and the advertisement wait until the page has slid out.
        EXPECT_EQ(Played(), std::vector<std::string>({SeName(SoundManager::SE::Back)}));
        EXPECT_EQ(fading, std::vector<bool>({true}));
        EXPECT_FALSE(ui->layer1->ActiveSelf());
        EXPECT_TRUE(active.empty()) << "not before the title bar is out";
        EXPECT_EQ(ads->InterstitialRequests(), asked);
        Frames(20);
        EXPECT_EQ(layer->ChildCount(), 0);
        // Asserted because front() must not be called on an empty vector.
        ASSERT_FALSE(active.empty());
        EXPECT_FALSE(active.front());
        EXPECT_EQ(ads->InterstitialRequests(), asked + 1);
    }
}

TEST_F(CataloguePageTest, AReleasedFoodMissingFromTheFoodsTableGetsAnEmptyPageAndALineNamingIt) {
    LoadFoods(2, {1, 7, 2});
    Log::SetQuiet(true);
    OpenCatalogue();
    Log::SetQuiet(false);
    EXPECT_NE(Log::LastError().find("released food 7"), std::string::npos) << Log::LastError();
    // Food 7 keeps its place between 1 and 2, so the page numbers still match the positions in
    // ReleasedFoodIds.
    EXPECT_EQ(Titles(), std::vector<std::string>({"food 1", "no record", "food 2"}));
    EXPECT_EQ(foods->Frames()[1]->detailText->text, "");
    EXPECT_FALSE(foods->Frames()[1]->odenImage->GetObject().ActiveSelf());
    foods->nextButton->Click();
    Frames(90);
    EXPECT_EQ(foods->CurrentIndex(), 1);
}

/// The stall's menu row over the stand-in stall.
class MenuPagesTest : public CataloguePageTest {
protected:
    void SetUp() override {
        CataloguePageTest::SetUp();
        LoadFoods(3, {1, 2, 3});
        World::BuildScope scope;
        mainView = &Object::Create("MainView", layer);
        mainView->size = {720, 1280};
        Yorrel::UI::BuildMenuRow(*mainView, *layer);
        Yorrel::Scene::Food::RegisterCataloguePage();
        Yorrel::Scene::Diary::RegisterDiaryPage();
        Frames(1);
    }
    // Goes through the pointer at the object's position, as a finger would. The assertion ends
    // this helper only, not the calling test.
    void Tap(const char* name) {
        Object* o = World::Get().Find(name);
        ASSERT_NE(o, nullptr) << name;
        Input::InjectTap(o->WorldPosition());
        Frames(1);
    }
    // Clicks the button directly and so reaches it even when a page lies over it; this tests the
    // menu's own guard and not just the covering.
    void Press(const char* entry) {
        World::Get().Find(entry)->GetComponent<Button>()->Click();
        Frames(1);
    }
    // Counts open pages and hides the base class's Pages(), which counts sounds. One is taken off
    // because MainView is a child of the layer too.
    int Pages() const { return layer->ChildCount() - 1; }
    Object* mainView = nullptr;
};

TEST_F(MenuPagesTest, TheMenuOpensTheDiaryAndTheCatalogueAndASecondTapMeanwhileOpensNothing) {
    const struct {
        const char* entry;
        const char* page;
    } cases[] = {{"MenuDiary", "DiaryCanvas"}, {"MenuFood", "CatalogueCanvas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        backend->audio.plays.clear();
        Tap(c.entry);
        ASSERT_NE(layer->Find(c.page), nullptr);
        EXPECT_EQ(Pages(), 1);
        Press(c.entry);  // while the title bar slides in
        Press("MenuPurchase");
        EXPECT_EQ(Pages(), 1);
        // One sound for three attempts: a refused press is silent as well as without effect.
        EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Select)), 1);

        Frames(15);
        layer->Find(c.page)->FindInChildren("BackButton")->GetComponent<Button>()->Click();
        // Two frames after the back button the page is still sliding out and still a child of the
        // layer, so the menu must go on refusing.
        Frames(2);
        Press(c.entry);  // while it slides out
        EXPECT_EQ(Pages(), 1);
        EXPECT_EQ(PlayedCount(SeName(SoundManager::SE::Select)), 1);
        Frames(20);
        EXPECT_EQ(Pages(), 0);
        EXPECT_FALSE(mainView->Find("BackgroundCanvas")->ActiveSelf());
    }
    Tap("MenuFood");
    EXPECT_EQ(Pages(), 1) << "opens again once the last one has gone";
}

}  // namespace
