/*
 * Checks that Text::PreferredSize wraps at the width of the text's own Object and that an empty
 * text takes no room.
 */
#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"
#include "support/headless_engine.hpp"

namespace {
using namespace engine;

class TextSizeTest : public testsupport::HeadlessEngineTest {};

TEST_F(TextSizeTest, PreferredSizeWrapsAtTheTextsOwnWidth) {
    Object& o = Object::Create("Label");
    o.size = {200, 40};
    Text& t = o.AddComponent<Text>();
    t.style.fontSize = 20;
    EXPECT_EQ(t.PreferredSize(), (Vec2{0, 0})) << "nothing to show needs no room";

    t.text = "short";
    const Vec2 line = t.PreferredSize();
    EXPECT_GT(line.x, 0);
    EXPECT_GT(line.y, 0);

    t.text = "a story long enough to need several lines at this width, and then some more";
    const Vec2 wrapped = t.PreferredSize();
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, 3 * line.y);

    // No frame runs between this change and the next call, so PreferredSize has to use the new
    // width at once, not an earlier result.
    o.size.x = 600;  // wider: fewer lines
    EXPECT_LT(t.PreferredSize().y, wrapped.y);
}

}  // namespace
