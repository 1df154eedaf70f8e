#include "engine/bound.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
class Counter : public Component {
public:
    int hits = 0;
    float last = 0;
    void Hit() { ++hits; }
    void Take(float v) {
        ++hits;
        last = v;
    }
    float Value() const { return 7.5f; }
};

/// A counter on an object of its own, and a long-lived object that holds the tweens, timers
/// and button that call back into it.
class BoundTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        holder = &Object::Create("holder");
        counter = &Object::Create("counter").AddComponent<Counter>();
        counterRef = Ref<Counter>(counter);
    }
    void RemoveCounter() {
        counter->GetObject().Destroy();
        Frames(1);  // removal happens at the end of the frame
    }
    Object* holder = nullptr;
    Counter* counter = nullptr;  // not to be read once removed
    Ref<Counter> counterRef;
};
}  // namespace

TEST_F(BoundTest, RunsWhileTheTargetLivesWithMethodsOrLambdasAndArguments) {
    std::function<void()> hit = Bound(*counter, &Counter::Hit);
    std::function<void(float)> take = Bound(*counter, [](Counter& c, float v) { c.Take(v * 2); });
    std::function<float()> value = Bound(*counter, &Counter::Value);
    hit();
    take(1.5f);
    EXPECT_EQ(counter->hits, 2);
    EXPECT_FLOAT_EQ(counter->last, 3.0f);
    EXPECT_FLOAT_EQ(value(), 7.5f);

    RemoveCounter();
    hit();
    take(4.0f);
    EXPECT_FLOAT_EQ(value(), 0.0f) << "a gone target gives the value-initialised result";
    EXPECT_FALSE(Bound(Ref<Counter>(), &Counter::Hit).Alive()) << "an empty handle never runs";
}

TEST_F(BoundTest, CallbacksFiringAfterTheTargetIsRemovedDoNothing) {
    // Each source outlives the counter: it belongs to the holder, not to the counter's object.
    int reached = 0;
    auto count = [&reached](Counter& c) {
        ++reached;
        c.Hit();
    };
    Timers::After(holder, 0.5f, Bound(*counter, count));
    Timers::Every(holder, 0.2f, Bound(*counter, count));
    Tweens::LocalMoveX(*holder, 10.0f, 0.5f).OnComplete(Bound(*counter, count));
    Tweens::Value(holder, 0, 1, 0.5f, Bound(*counter, &Counter::Take));
    Button& button = holder->AddComponent<Button>();
    button.AddListener(Bound(*counter, count));

    RemoveCounter();
    ASSERT_EQ(counterRef.Get(), nullptr);
    button.Click();
    Frames(60, 1.0f / 60);
    EXPECT_EQ(reached, 0) << "no bound callback ran on the removed counter";
    EXPECT_FLOAT_EQ(holder->position.x, 10.0f) << "the sources themselves ran to their end";
}

TEST_F(BoundTest, ATargetWhoseRemovalIsRequestedStillRunsUntilTheFrameEnds) {
    // Like a raw `this` until then: only a removed target is skipped.
    int reached = 0;
    auto count = [&reached](Counter&) { ++reached; };
    Timers::After(holder, 0.01f, Bound(*counter, [&reached](Counter& c) {
                      c.GetObject().Destroy();
                      ++reached;
                  }));
    Timers::After(holder, 0.01f, Bound(*counter, count));
    Timers::After(holder, 0.03f, Bound(*counter, count));
    Frames(1, 0.02f);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(counterRef.Get(), nullptr);
    Frames(1, 0.02f);
    EXPECT_EQ(reached, 2) << "the later timer found its target removed";
}
