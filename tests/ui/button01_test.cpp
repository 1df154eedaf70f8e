/*
 * Feeds pointer events to a button and checks how the press feedback changes the scale of its
 * object. The fixture builds one object with an invisible touch area, a Button and the feedback
 * component. Each test then injects events and runs frames between them, because the scale moves
 * over several frames.
 */
#include "ui/button01.hpp"

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "support/headless_engine.hpp"
#include "ui/invisible_graphic.hpp"

using namespace engine;
using Yorrel::UI::Button01;
using Yorrel::UI::InvisibleGraphic;

namespace {

class Button01Test : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        World::BuildScope scope;
        obj = &Object::Create("Ok");
        obj->size = {200, 80};
        // A scale other than 1 shows that the feedback starts from the object's own size: grown is
        // 2 * 1.1 = 2.2, and release returns to 2, not 1.
        obj->scale = {2, 2};
        obj->AddComponent<InvisibleGraphic>();
        button = &obj->AddComponent<Button>();
        feedback = &obj->AddComponent<Button01>();
    }
    Object* obj = nullptr;
    Button* button = nullptr;
    Button01* feedback = nullptr;
};

TEST_F(Button01Test, GrowsWhilePressedAndShrinksOnClickEvenWithTheClockStopped) {
    EXPECT_EQ(feedback->defaultScale, Vec2(2, 2));
    EXPECT_EQ(feedback->expandScale, Vec2(2.2f, 2.2f));
    Time::SetTimeScale(0.0f);
    Frames(1);
    Input::InjectPointerDown({0, 0});
    Frames(10);
    EXPECT_NEAR(obj->scale.x, 2.2f, 1e-3f);
    EXPECT_NEAR(obj->scale.y, 2.2f, 1e-3f);
    int clicks = 0;
    // Added while the pointer is still down, so the one click counted comes from the release.
    button->AddListener([&] { ++clicks; });
    Input::InjectPointerUp({0, 0});
    Frames(10);
    EXPECT_EQ(clicks, 1) << "the invisible touch area takes the tap";
    EXPECT_NEAR(obj->scale.x, 2.0f, 1e-3f);
}

TEST_F(Button01Test, NoGrowthWhileNotInteractable) {
    Frames(1);
    button->interactable = false;
    Input::InjectPointerDown({0, 0});
    Frames(10);
    EXPECT_EQ(obj->scale, Vec2(2, 2));
}

TEST_F(Button01Test, DisablingStopsTheTweenAndRestoresTheScaleAtOnce) {
    Frames(1);
    Input::InjectPointerDown({0, 0});
    Frames(3);
    // Without this check the test could pass on a button that had never begun to grow.
    ASSERT_GT(obj->scale.x, 2.0f);
    feedback->SetEnabled(false);
    EXPECT_EQ(obj->scale, Vec2(2, 2));
    Frames(10);
    EXPECT_EQ(obj->scale, Vec2(2, 2)) << "no tween left running";
}

}  // namespace
