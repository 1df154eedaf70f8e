/*
 * Checks a title bar that slides in and out horizontally, using simulated frames of 1/60 s. The
 * bar starts off screen and refuses presses; it accepts them only once a slide-in has finished,
 * and loses them as soon as a slide-out begins. A slide lasts 0.2 s, so 6 frames are halfway and
 * 13 are past the end.
 */
#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "support/headless_engine.hpp"
#include "ui/pages/titlebar_slider.hpp"

using namespace engine;
using Yorrel::UI::TitlebarSlider;

namespace {

class TitlebarSliderTest : public testsupport::HeadlessEngineTest {
protected:
    TitlebarSlider& Bar(float width) {
        World::BuildScope scope;
        bar = &Object::Create("Titlebar");
        bar->size = {width, 128};
        return bar->AddComponent<TitlebarSlider>();
    }
    bool Interactable() const { return bar->GetComponent<CanvasGroup>()->interactable; }
    Object* bar = nullptr;
};

TEST_F(TitlebarSliderTest, PositionsFollowTheBarsWidth) {
    // The rows fit hide = -320 - width / 2 and show = width / 2 - 320. For 720 that is -680 and
    // 40, and at width 0 both come to -320.
    const struct {
        float width, hide, show;
    } cases[] = {{640, -640, 0}, {720, -680, 40}, {0, -320, -320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        TitlebarSlider& slider = Bar(c.width);
        EXPECT_FLOAT_EQ(slider.HidePos(), c.hide);
        EXPECT_FLOAT_EQ(slider.ShowPos(), c.show);
        EXPECT_FLOAT_EQ(bar->position.x, c.hide) << "created hidden";
        EXPECT_FALSE(Interactable());
    }
}

TEST_F(TitlebarSliderTest, SlidesInLinearlyOnTheUnscaledClockThenTakesPresses) {
    TitlebarSlider& slider = Bar(640);
    Time::SetTimeScale(0.0f);
    slider.SlideIn();
    Frames(6);  // 0.1 s
    // Halfway from -640 to 0. One frame moves the bar about 53 units, so a tolerance of 2 would
    // catch a single frame too many or too few.
    EXPECT_NEAR(bar->position.x, -320.0f, 2.0f);
    EXPECT_FALSE(Interactable());
    Frames(7);
    EXPECT_FLOAT_EQ(bar->position.x, 0.0f);
    EXPECT_TRUE(Interactable());
}

TEST_F(TitlebarSliderTest, SlideOutStopsPressesAtOnceAndReportsOnceWhenOut) {
    TitlebarSlider& slider = Bar(640);
    int out = 0;
    auto sub = slider.OnSlideOut.Subscribe([&] { ++out; });
    slider.SlideIn();
    Frames(6);
    slider.SlideOut();  // while still sliding in: the slide-in is stopped
    EXPECT_FALSE(Interactable());
    Frames(6);
    EXPECT_EQ(out, 0);
    Frames(7);
    EXPECT_EQ(out, 1);
    EXPECT_FLOAT_EQ(bar->position.x, -640.0f);
    EXPECT_FALSE(Interactable()) << "the stopped slide-in never completes";
    Frames(30);
    EXPECT_EQ(out, 1);
}

}  // namespace
