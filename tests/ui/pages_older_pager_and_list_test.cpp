/*
 * Drives two paging widgets through simulated frames and checks where their content ends up and
 * which arrows remain visible. Each fixture builds its objects inside a build scope and keeps raw
 * pointers to them, and each test runs a frame before its first check. From there a test calls
 * click handlers or injects pointer events, lets enough frames pass for the move to end, then
 * reads positions. The horizontal pager counts downwards: moving right takes its index from 0 to
 * -1, -2 and so on, and the content's x falls with it.
 */
#include <gtest/gtest.h>

#include "app/scene_holder.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "support/headless_engine.hpp"
#include "ui/pages/page_scroll_rect.hpp"
#include "ui/pages/page_ui_controller.hpp"
#include "ui/pages/vertical_scroll.hpp"

using namespace engine;
using Yorrel::SceneHolder;
using Yorrel::UI::PageScrollRect;
using Yorrel::UI::PageUIController;
using Yorrel::UI::VerticalScroll;

namespace {

/// A five-page help pager 500 wide, with its arrows, in a scene of the given kind.
class OlderPagerTest : public testsupport::HeadlessEngineTest {
protected:
    // The content's pivot is its left edge, and x = -250 is the left edge of a 500-wide view
    // centred on 0, so page 0 fills the view at the start. The width of 2500 is the five 500-wide
    // pages. The scene kind matters because paging past the end is expected to behave differently
    // in Setting and in Guest.
    void Build(SceneHolder::GameScene kind) {
        World::BuildScope scope;
        Object::Create("SceneHolder").AddComponent<SceneHolder>().scene = kind;
        view = &Object::Create("Pager");
        view->size = {500, 400};
        view->AddComponent<ColorRect>();
        content = &Object::Create("Content", view);
        content->size = {2500, 400};
        content->pivot = {0, 0.5f};
        content->position = {-250, 0};
        for (int i = 0; i < 5; ++i) Object::Create("Page", content).size = {500, 400};
        auto& scroll = view->AddComponent<ScrollRect>();
        scroll.content = content->GetRef();
        scroll.vertical = false;
        pager = &view->AddComponent<PageScrollRect>();
        ui = &view->AddComponent<PageUIController>();
        ui->_pageCount = 5;
        left = &Object::Create("Left");
        right = &Object::Create("Right");
        ui->arrows = {left->GetRef(), right->GetRef()};
    }
    // Takes off the -250 start and divides by the page width, so the page with index -1 reads -1:
    // x = -750 gives (-750 + 250) / 500 = -1.
    float PageX() const { return (content->position.x + 250) / 500.0f; }
    // Calls the handler directly, so it does not depend on the arrow object being active. The move
    // takes 30 frames, and waiting 40 lets it land before the next click.
    void RightArrow(int times) {
        for (int i = 0; i < times; ++i) {
            ui->OnClickRightArrow();
            Frames(40);  // 0.5 s move at 1/60
        }
    }
    Object* view = nullptr;
    Object* content = nullptr;
    Object* left = nullptr;
    Object* right = nullptr;
    PageScrollRect* pager = nullptr;
    PageUIController* ui = nullptr;
};

TEST_F(OlderPagerTest, ArrowsPageThroughAndPastTheLastPageTheSettingsHelpCloses) {
    Build(SceneHolder::GameScene::Setting);
    Frames(1);
    EXPECT_EQ(PageUIController::PageCount, 5);
    EXPECT_FLOAT_EQ(pager->PageWidth(), 500.0f);
    RightArrow(1);
    EXPECT_EQ(pager->PageIndex, -1);
    EXPECT_NEAR(PageX(), -1.0f, 1e-3f);
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    RightArrow(3);
    EXPECT_EQ(pager->PageIndex, -4);
    EXPECT_NEAR(PageX(), -4.0f, 1e-3f);
    EXPECT_FALSE(right->ActiveSelf()) << "last page: no right arrow";
    ui->OnClickLeftArrow();
    Frames(40);
    EXPECT_EQ(pager->PageIndex, -3);
    RightArrow(1);            // back to the last page
    ui->OnClickRightArrow();  // and past it
    // The index is read before another frame runs, because the frames that follow remove the
    // pager. The fixture's pointers into it must not be used after that, so the last check looks
    // it up by name.
    EXPECT_EQ(pager->PageIndex, -5);
    Frames(40);
    EXPECT_EQ(World::Get().Find("Pager"), nullptr) << "paged past its end, the help goes";
}

TEST_F(OlderPagerTest, PagedPastTheEndOutsideTheSettingsItStaysUsable) {
    Build(SceneHolder::GameScene::Guest);
    Frames(1);
    // Four clicks reach the last page at -4 and the fifth goes one beyond. A single left click
    // must then land on -4 again.
    RightArrow(5);
    ASSERT_EQ(pager->PageIndex, -5);
    EXPECT_TRUE(pager->CanMove) << "no move to wait for: the arrows must still answer";
    ui->OnClickLeftArrow();
    Frames(40);
    EXPECT_EQ(pager->PageIndex, -4);
    EXPECT_NEAR(PageX(), -4.0f, 1e-3f);
    EXPECT_NE(World::Get().Find("Pager"), nullptr);
}

TEST_F(OlderPagerTest, AShortFlickStillTurnsThePage) {
    Build(SceneHolder::GameScene::Setting);
    Frames(1);
    // The flick covers 40 of 500 units, 8% of a page, so rounding to the nearest page would fall
    // back to page 0. A frame after each move lets the widget see the positions one by one.
    Input::InjectPointerDown({100, 0});
    Frames(1);
    for (float x : {90.0f, 80.0f, 60.0f}) {  // 40 units left: far from half a page
        Input::InjectPointerMove({x, 0});
        Frames(1);
    }
    Input::InjectPointerUp({60, 0});
    Frames(40);
    EXPECT_EQ(pager->PageIndex, -1);
    EXPECT_NEAR(PageX(), -1.0f, 1e-3f);
}

/// A list of twelve 100-high rows in a 600-high view.
class VerticalScrollTest : public testsupport::HeadlessEngineTest {
protected:
    // The pivot is the top edge, placed at y = 300, the top of a 600-high view centred on 0. The
    // distance that can scroll is rows × 100 - 600: 600 for twelve rows, 0 for six and negative
    // for three.
    void Build(int rows) {
        World::BuildScope scope;
        view = &Object::Create("List");
        view->size = {400, 600};
        view->AddComponent<ColorRect>();
        content = &Object::Create("Content", view);
        content->size = {400, 100.0f * static_cast<float>(rows)};
        content->pivot = {0.5f, 1};
        content->position = {0, 300};
        for (int i = 0; i < rows; ++i) Object::Create("Row", content).size = {400, 100};
        auto& layout = content->AddComponent<LayoutGroup>();
        layout.axis = LayoutGroup::Axis::Vertical;
        scroll = &view->AddComponent<ScrollRect>();
        scroll->content = content->GetRef();
        scroll->horizontal = false;
        list = &view->AddComponent<VerticalScroll>();
        up = &Object::Create("Up").AddComponent<Button>();
        down = &Object::Create("Down").AddComponent<Button>();
        list->upperArrow = Ref<Button>(up);
        list->lowerArrow = Ref<Button>(down);
    }
    bool UpShown() const { return up->GetObject().ActiveSelf(); }
    bool DownShown() const { return down->GetObject().ActiveSelf(); }
    Object* view = nullptr;
    Object* content = nullptr;
    ScrollRect* scroll = nullptr;
    VerticalScroll* list = nullptr;
    Button* up = nullptr;
    Button* down = nullptr;
};

TEST_F(VerticalScrollTest, ArrowsShowWhileThereIsMoreListThatWay) {
    Build(12);
    Frames(1);
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());
    EXPECT_FLOAT_EQ(list->RowHeight(), 100.0f);

    list->ScrollDown();  // two rows of the 600 that can scroll
    Frames(20);
    // The normalised position is 1 at the top and 0 at the end, so 200 of 600 scrolled reads about
    // 0.667.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-3f);
    EXPECT_TRUE(UpShown());
    EXPECT_TRUE(DownShown());
    // The list already stands at 200. The clicks take it to 400 and 600, and the third has nothing
    // left to scroll, so the position must hold at 0.
    for (int i = 0; i < 3; ++i) {
        down->Click();
        Frames(20);
    }
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f) << "stops at the end";
    EXPECT_FALSE(DownShown());
    up->Click();
    Frames(20);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 200.0f / 600.0f, 1e-3f);
}

TEST_F(VerticalScrollTest, AListThatFitsShowsNeitherArrow) {
    // Six rows fill the view exactly and three leave half of it empty. Build runs once per case
    // and repoints the fixture members, so the checks read the newest list.
    for (int rows : {6, 3}) {
        SCOPED_TRACE(rows);
        Build(rows);
        Frames(1);
        EXPECT_FALSE(UpShown());
        EXPECT_FALSE(DownShown());
        list->ScrollDown();
        Frames(20);
        EXPECT_FALSE(DownShown());
    }
}

}  // namespace
