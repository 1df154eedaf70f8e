/*
 * Checks that a layout is trimmed to the device's safe area when it sticks out and is left alone
 * otherwise. The safe area is a static value shared by the tests, so each test sets it before
 * building a layout, and teardown clears it again.
 */
#include "ui/safe_area.hpp"

#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "support/headless_engine.hpp"

using namespace engine;
using Yorrel::UI::SafeArea;

namespace {

class SafeAreaTest : public testsupport::HeadlessEngineTest {
protected:
    void TearDown() override {
        SafeArea::deviceSafeArea.reset();
        HeadlessEngineTest::TearDown();
    }
    Object& Layout(Vec2 position, Vec2 size) {
        World::BuildScope scope;
        Object& screen = Object::Create("Canvas");
        screen.size = {720, 1280};
        Object& o = Object::Create("Layout", &screen);
        o.position = position;
        o.size = size;
        // Added last, so position and size are already set when the component arrives. The tests
        // read the result without running a frame.
        o.AddComponent<SafeArea>();
        return o;
    }
};

TEST_F(SafeAreaTest, FullScreenLayoutIsPulledOutOfTheNotchAndTheRoundedBottom) {
    // 60 units of notch at the top, 20 of rounded corners at the bottom.
    SafeArea::deviceSafeArea = Rect{-360, -620, 720, 1200};
    // The safe area spans y from -620 to 580, which gives height 1200 and centre (-620 + 580) / 2
    // = -20.
    Object& o = Layout({0, 0}, {720, 1280});
    EXPECT_FLOAT_EQ(o.size.x, 720);
    EXPECT_FLOAT_EQ(o.size.y, 1200);
    EXPECT_FLOAT_EQ(o.position.y, -20);
}

TEST_F(SafeAreaTest, LayoutInsideTheSafeAreaOrWithoutOneStaysAsItIs) {
    Object& a = Layout({100, -300}, {200, 100});
    EXPECT_EQ(a.position, Vec2(100, -300));
    EXPECT_EQ(a.size, Vec2(200, 100));
    SafeArea::deviceSafeArea = Rect{-360, -620, 720, 1200};
    Object& b = Layout({100, -300}, {200, 100});
    EXPECT_EQ(b.position, Vec2(100, -300));
    EXPECT_EQ(b.size, Vec2(200, 100));
}

}  // namespace
