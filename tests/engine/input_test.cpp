/*
 * Feeds made-up taps, drags and key presses into the engine and checks which objects react. Each
 * test builds a small scene, queues events through the Inject calls and then runs frames, since
 * the effects are checked only after a frame has handled the queue. Results come back through
 * click counters owned by the test, through enter and exit counts kept in a component, or through
 * the position of scrolled content.
 */
#include "engine/input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
class InputTest : public testsupport::HeadlessEngineTest {
protected:
    // The listener keeps the raw clicks pointer, so the counter must outlive every frame in which
    // the button can be pressed. Passing nullptr as parent makes a top-level object.
    Object& MakeButton(const char* name, Object* parent, Vec2 pos, int* clicks) {
        Object& o = Object::Create(name, parent);
        o.position = pos;
        o.size = {100, 100};
        o.AddComponent<ColorRect>();
        o.AddComponent<Button>().AddListener([clicks] { ++*clicks; });
        return o;
    }
};

// Counts the pointer entering and leaving its object. PointerEvents names the two events it wants,
// and IsRaycastTarget returns true so that the object can be hit although the test gives it no
// graphic.
class EnterCounter : public Component {
public:
    int enters = 0, exits = 0;
    unsigned PointerEvents() const override { return kPointerEnter | kPointerExit; }
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
    bool IsRaycastTarget() const override { return true; }
};
}  // namespace

TEST_F(InputTest, TapClicksTheFrontMostButton) {
    int back = 0, front = 0;
    MakeButton("back", nullptr, {0, 0}, &back);
    MakeButton("front", nullptr, {0, 0}, &front);  // later sibling = drawn on top
    Input::InjectTap({10, 10});
    Frames(1);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Input::InjectTap({300, 300});  // nothing there
    Frames(1);
    // The sum is still 1 from the first tap, so the tap on empty space reached neither button.
    EXPECT_EQ(front + back, 1);
}

TEST_F(InputTest, OpacityGroupsPassOrBlockTouches) {
    int back = 0, front = 0;
    MakeButton("back", nullptr, {0, 0}, &back);
    Object& layer = Object::Create("layer");
    auto& group = layer.AddComponent<CanvasGroup>();
    MakeButton("front", &layer, {0, 0}, &front);

    struct Case {
        bool blocks, interactable;
        int wantFront, wantBack;
    } cases[] = {
        {true, true, 1, 0},   // normal: the front button takes it
        {false, true, 0, 1},  // passes through to what lies behind
        {true, false, 0, 0},  // blocks, but its buttons ignore presses
    };
    for (const Case& c : cases) {
        // Both counters restart for each case, so the expected values are clicks from this tap
        // alone.
        back = front = 0;
        group.blocksRaycasts = c.blocks;
        group.interactable = c.interactable;
        Input::InjectTap({0, 0});
        Frames(1);
        EXPECT_EQ(front, c.wantFront) << c.blocks << c.interactable;
        EXPECT_EQ(back, c.wantBack) << c.blocks << c.interactable;
    }
}

TEST_F(InputTest, ReleasingOutsideThePressedButtonIsNoClick) {
    int clicks = 0;
    MakeButton("b", nullptr, {0, 0}, &clicks);
    Input::InjectPointerDown({0, 0});
    // Running a frame here makes the press and the release arrive in separate frames.
    Frames(1);
    Input::InjectPointerUp({0, 400});
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, SlidingAFingerEntersEachObjectInTurn) {
    std::vector<EnterCounter*> items;
    for (int i = 0; i < 3; ++i) {
        Object& o = Object::Create("item");
        o.position = {-200.0f + 200.0f * i, 0};
        o.size = {100, 100};
        items.push_back(&o.AddComponent<EnterCounter>());
    }
    Input::InjectPointerDown({-200, 0});
    // Steps of 25 put several moves inside each 100-wide item. They are all queued before a single
    // frame runs, so each move has to be handled in turn: using just the last one would miss the
    // middle item.
    for (float x = -200; x <= 200; x += 25) Input::InjectPointerMove({x, 0});
    Input::InjectPointerUp({200, 0});
    Frames(1);
    for (auto* c : items) EXPECT_EQ(c->enters, 1);
    EXPECT_EQ(items[0]->exits, 1);
    EXPECT_EQ(items[1]->exits, 1);
}

TEST_F(InputTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    Object& view = Object::Create("view");
    view.size = {400, 400};
    view.AddComponent<RectMask>();
    view.AddComponent<ColorRect>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    Object& content = Object::Create("content", &view);
    content.size = {1200, 400};
    content.pivot = {0, 0.5f};
    // The pivot is on the content's left edge, so x = -200 lines that edge up with the left edge
    // of the 400-wide view. The content is 1200 wide and can travel 1200 - 400 = 800, from x =
    // -200 down to -1000.
    content.position = {-200, 0};
    scroll.content = Ref<Object>(&content);
    int clicks = 0;
    MakeButton("cell", &content, {0, 0}, &clicks);
    Frames(1);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-4);

    Input::InjectPointerDown({100, 0});
    for (int i = 1; i <= 8; ++i) Input::InjectPointerMove({100.0f - 25.0f * i, 0});
    Input::InjectPointerUp({-100, 0});
    Frames(1);
    EXPECT_EQ(clicks, 0) << "a drag is not a tap";
    EXPECT_NEAR(content.position.x, -400, 1e-3);
    // The finger went from 100 to -100, so the content moved by -200, and 200 / 800 = 0.25.
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-3);

    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content.position.x, -1000, 1e-3);
    // Pulled past its end, it springs back inside.
    content.position.x = -1100;
    scroll.StopMovement();
    Frames(60);
    // It started 100 units too far. The wide tolerance allows for a return that is still settling
    // after 60 frames.
    EXPECT_NEAR(content.position.x, -1000, 1.0);
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    Input::InjectKeyDown(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // No key-up is injected, so the press must expire by itself when the next frame begins.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}
