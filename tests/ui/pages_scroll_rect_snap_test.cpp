/*
 * Checks a snapping horizontal scroller, first as plain arithmetic on normalised positions and
 * then as a live widget with arrows and dots. The widget tests build a view, run a frame or two so
 * that it starts up, and then drag, click or ask for a page. The snap component picks a target
 * position and eases the content towards it over later frames, so a test can read the target at
 * once but must wait before reading the position. Arrows and dots are expected to follow the page
 * that results.
 */
#include <gtest/gtest.h>

#include "app/sound_manager.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "support/app_fixture.hpp"
#include "ui/pages/horizontal_dotted_arrow.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

using namespace engine;
using Yorrel::UI::HorizontalDottedArrow;
using Yorrel::UI::ScrollRectSnap;

namespace {

// Both positions are normalised scroll offsets, 0 at the first page and 1 at the last. The
// expected value is a zero-based page index.
struct PageCase {
    float position, dragStart;
    int pages, expected;
};

TEST(ScrollRectSnapArithmetic, CurrentPageTurnsOnceADragCoversThreeTenthsOfAPage) {
    ScrollRectSnap snap;  // swipeWidth 0.3
    // With n pages, one page is 1 / (n - 1) of the range, so the threshold is 0.3 × 0.5 = 0.15 for
    // three pages and 0.3 × 0.25 = 0.075 for five. From 0.75 in five pages, 0.82 has moved 0.07
    // and stays on page 3, while 0.83 has moved 0.08 and turns to page 4. With one page or none
    // the answer is 0.
    const PageCase cases[] = {
        {0.36f, 0.5f, 3, 1},  // back from page 1, under 0.3 page: stays
        {0.34f, 0.5f, 3, 0},  // back by more than 0.3 page: turns
        {0.66f, 0.5f, 3, 2},  // forward by 0.3 page or more: turns
        {0.64f, 0.5f, 3, 1},  // forward by less: stays
        {0.5f, 0.5f, 3, 1},   // not moved
        {0.0f, 0.0f, 3, 0},   {1.0f, 1.0f, 3, 2},
        {1.0f, 0.75f, 5, 4},  // the partly filled last of five pages is a page like any other
        {0.82f, 0.75f, 5, 3}, {0.83f, 0.75f, 5, 4},
        {1.2f, 1.0f, 3, 2},  // overscrolled past the end still names the last page
        {-0.2f, 0.0f, 3, 0},  {0.7f, 0.0f, 1, 0},  // a single page
        {0.7f, 0.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "p=" << c.position << " b=" << c.dragStart << " n=" << c.pages);
        EXPECT_EQ(snap.GetCurrentPageNumber(c.position, c.dragStart, c.pages), c.expected);
    }
}

TEST(ScrollRectSnapArithmetic, PagePositionsAndPageCounts) {
    // A page's position is index / (pages - 1), so page 1 of 3 sits at 1 / 2. A single page would
    // make the divisor 0 and has to give 0 instead.
    EXPECT_FLOAT_EQ(ScrollRectSnap::GetTargetSnapPosition(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(ScrollRectSnap::GetTargetSnapPosition(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(ScrollRectSnap::GetTargetSnapPosition(4, 5), 1.0f);
    EXPECT_FLOAT_EQ(ScrollRectSnap::GetTargetSnapPosition(0, 1), 0.0f)
        << "no division by zero for one page";

    // The count is items divided by page size, rounded up and at least 1: 17 items at 4 a page
    // need 5 pages. No items, or a page size of 0, still give one page.
    const std::pair<std::pair<int, int>, int> counts[] = {{{18, 4}, 5}, {{16, 4}, 4}, {{17, 4}, 5},
                                                          {{1, 4}, 1},  {{0, 4}, 1},  {{5, 0}, 1}};
    for (const auto& [in, pages] : counts) {
        SCOPED_TRACE(::testing::Message() << in.first << " items, " << in.second << " a page");
        EXPECT_EQ(ScrollRectSnap::PageCountFor(in.first, in.second), pages);
    }
}

/// A 600-wide view over a row of pages, with arrows and dots.
class ScrollRectSnapTest : public testsupport::AppTest {
protected:
    // Pages are 600 wide like the view, so dragging 600 units is one whole page. Without
    // withArrows the members dots and arrows stay null, and only tests that pass true may touch
    // them.
    void Build(int pages, bool withArrows = false) {
        World::BuildScope scope;
        view = &Object::Create("View");
        view->size = {600, 400};
        view->AddComponent<ColorRect>();
        content = &Object::Create("Content", view);
        content->size = {600.0f * static_cast<float>(pages), 400};
        content->pivot = {0, 1};
        content->AddComponent<ColorRect>();
        auto& scroll = view->AddComponent<ScrollRect>();
        scroll.content = content->GetRef();
        scroll.vertical = false;
        snap = &view->AddComponent<ScrollRectSnap>();
        snap->HorizontalPages = pages;
        if (!withArrows) return;
        Object& prev = Object::Create("Prev");
        Object& next = Object::Create("Next");
        dots = &Object::Create("Dots");
        arrows = &view->AddComponent<HorizontalDottedArrow>();
        arrows->previousButton = Ref<Button>(&prev.AddComponent<Button>());
        arrows->nextButton = Ref<Button>(&next.AddComponent<Button>());
        arrows->indicatorContainer = dots->GetRef();
        // The indicators are made by this factory. Each dot needs a Toggle, since the tests read
        // and set the dots through isOn, interactable and SetIsOn.
        arrows->indicatorTemplate = [](Object* parent) -> Object& {
            Object& dot = Object::Create("Dot", parent);
            dot.AddComponent<Toggle>();
            return dot;
        };
    }
    float X() const { return view->GetComponent<ScrollRect>()->HorizontalNormalizedPosition(); }
    // Moves in four equal steps with a frame after each, so 100 to -100 passes 50, 0, -50 and
    // -100. The last frame lets the release be handled before the caller reads the target.
    void Drag(Vec2 from, Vec2 to) {
        Input::InjectPointerDown(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
            Frames(1);
        }
        Input::InjectPointerUp(to);
        Frames(1);
    }
    Object* view = nullptr;
    Object* content = nullptr;
    Object* dots = nullptr;
    ScrollRectSnap* snap = nullptr;
    HorizontalDottedArrow* arrows = nullptr;
};

TEST_F(ScrollRectSnapTest, EveryPageOfAPartlyFilledRowIsReachable) {
    Build(1);
    // 18 items at 4 a page round up to 5 pages, and the content built for one page must grow to 5
    // × 600 = 3000.
    snap->FitHorizontalPages(18, 4);
    EXPECT_EQ(snap->HorizontalPages, 5);
    EXPECT_FLOAT_EQ(content->size.x, 3000.0f) << "the content holds five whole pages";
    Frames(1);
    snap->SnapHorizontalTo(4);
    Frames(120);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
    EXPECT_EQ(snap->GetCurrentHorizontalIndex(), 4);
    // The last page's left edge sits on the view's left edge: four pages are scrolled past.
    EXPECT_NEAR(content->position.x - content->pivot.x * content->size.x, -300.0f - 2400.0f, 1.0f);
    snap->SnapHorizontalTo(5);
    Frames(10);
    EXPECT_NEAR(X(), 1.0f, 1e-3f) << "a page past the last is ignored";
}

TEST_F(ScrollRectSnapTest, DragsTurnThePageOnlyPastTheSwipeWidthAndThenSettle) {
    Build(3);
    Frames(2);
    EXPECT_NEAR(X(), 0.0f, 1e-4f) << "starts at the content's pivot";
    // 200 of 600 units is 0.33 of a page, over the 0.3 threshold, so the target becomes page 1 of
    // 3, at 0.5.
    Drag({100, 0}, {-100, 0});  // a third of a page forward
    EXPECT_FALSE(snap->IsDragging());
    EXPECT_FLOAT_EQ(snap->TargetPosition().x, 0.5f);
    Frames(90);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    // 120 of 600 units is 0.2 of a page, under the threshold, so the target stays at 0.5.
    Drag({0, 0}, {-120, 0});  // a fifth of a page forward: springs back
    EXPECT_FLOAT_EQ(snap->TargetPosition().x, 0.5f);
    // The page is read from where the view stands, not from the drag's length: a drag
    // begun before the spring-back ends starts off the page, so let it land first.
    Frames(90);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    Drag({-100, 0}, {100, 0});  // a third of a page back
    EXPECT_FLOAT_EQ(snap->TargetPosition().x, 0.0f);
    Frames(90);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectSnapTest, SettlingEasesByTheFrameTimeAndIgnoresTheTimeScale) {
    Build(3);
    Frames(1);
    // With the scale at 0, scaled time stands still, so any movement seen below must come from
    // unscaled time.
    Time::SetTimeScale(0.0f);
    snap->SnapHorizontalTo(2);
    Frames(1, 0.05f);  // 10 × 0.05: half the gap
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_FALSE(snap->IsSettled());
    // 10 × 0.5 would be a factor of 5 and overshoot the target; capped at 1 it covers exactly the
    // remaining gap.
    Frames(1, 0.5f);  // factor capped at 1: arrives
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_TRUE(snap->IsSettled());
}

TEST_F(ScrollRectSnapTest, ArrowsAndDotsFollowThePage) {
    // The services are started before the sound manager is fetched, and the clip is put in place
    // before any page turns, so that the turn has a sound to play.
    StartServices();
    auto* sound = Yorrel::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->ClipSes[static_cast<int>(Yorrel::SoundManager::SE::Page)] = AudioClip::Fake("page", 0.1);
    Build(3, true);
    Frames(2);
    Object& prev = arrows->previousButton->GetObject();
    Object& next = arrows->nextButton->GetObject();
    ASSERT_EQ(arrows->Indicators().size(), 3u);
    EXPECT_FALSE(prev.ActiveSelf());
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_TRUE(arrows->Indicators()[0]->isOn.Value());
    EXPECT_FALSE(arrows->Indicators()[0]->interactable)
        << "the current page's dot cannot be pressed";
    EXPECT_TRUE(arrows->Indicators()[1]->interactable);

    // Counted after the view has started, so only sounds caused by the click enter the comparison.
    const size_t playsBefore = backend->audio.plays.size();
    arrows->nextButton->Click();
    Frames(60);
    EXPECT_EQ(arrows->CurrentIndex(), 1);
    EXPECT_TRUE(prev.ActiveSelf());
    EXPECT_TRUE(next.ActiveSelf());
    ASSERT_EQ(backend->audio.plays.size(), playsBefore + 1) << "one page sound per page turned";
    EXPECT_EQ(backend->audio.plays.back().clip, "page");
    EXPECT_FALSE(arrows->Indicators()[0]->isOn.Value());
    EXPECT_TRUE(arrows->Indicators()[1]->isOn.Value());

    arrows->Indicators()[2]->SetIsOn(true);  // a tap on the last dot
    Frames(60);
    EXPECT_EQ(arrows->CurrentIndex(), 2);
    EXPECT_FALSE(next.ActiveSelf());
    arrows->nextButton->Click();  // hidden, and a page past the last anyway
    Frames(5);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
    arrows->previousButton->Click();
    Frames(60);
    EXPECT_EQ(arrows->CurrentIndex(), 1);
}

TEST_F(ScrollRectSnapTest, ReachingTheLastPageClosesOnceWhenAsked) {
    // With two pages, a single step forward reaches the last one.
    Build(2, true);
    Object& help = Object::Create("Help");
    arrows->isLastPageDestroy = true;
    arrows->destroyTargetObj = help.GetRef();
    int closed = 0;
    auto sub = arrows->destoroyCallBack.Subscribe([&] { ++closed; });
    Frames(2);
    EXPECT_EQ(closed, 0);
    arrows->ScrollToNextPage();
    // The long wait gives a close repeated on every frame the chance to show up in the count.
    Frames(60);
    EXPECT_EQ(closed, 1) << "raised once, not once per frame until the view is gone";
    EXPECT_EQ(World::Get().Find("Help"), nullptr);
}

}  // namespace
