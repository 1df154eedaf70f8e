/*
 * Loads and unloads scenes whose builders each create one object with a telling name, so looking
 * up those names shows what is loaded. Requests normally take effect as a frame ends, which is why
 * checks come both before and after a frame step; passing true as the third argument loads at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
class SceneTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        World& w = World::Get();
        w.RegisterScene("A", [](Scene&) { Object::Create("fromA"); });
        w.RegisterScene("B", [](Scene&) { Object::Create("fromB"); });
        w.RegisterScene("Overlay", [](Scene&) { Object::Create("fromOverlay"); });
    }
};
}  // namespace

TEST_F(SceneTest, SingleLoadReplacesEverythingButSurvivors) {
    World& w = World::Get();
    w.LoadScene("A", LoadSceneMode::Single, true);
    Object& keeper = Object::Create("keeper");
    keeper.DontDestroyOnLoad();
    Ref<Object> fromA(w.Find("fromA"));
    ASSERT_TRUE(fromA);

    w.LoadScene("B");  // at the end of the frame
    EXPECT_TRUE(fromA);
    Frames(1);
    EXPECT_FALSE(fromA);
    EXPECT_NE(w.Find("fromB"), nullptr);
    EXPECT_NE(w.Find("keeper"), nullptr) << "surviving objects outlive single loads";
    // The surviving object doesn't keep its old scene in the count.
    EXPECT_EQ(w.SceneCount(), 1);
}

TEST_F(SceneTest, AdditiveLoadAndUnload) {
    World& w = World::Get();
    w.LoadScene("A", LoadSceneMode::Single, true);
    w.LoadScene("Overlay", LoadSceneMode::Additive);
    // One step at the end of the frame brings in the overlay without touching what scene A
    // created.
    Frames(1);
    EXPECT_EQ(w.SceneCount(), 2);
    EXPECT_NE(w.Find("fromA"), nullptr);
    EXPECT_NE(w.Find("fromOverlay"), nullptr);
    w.UnloadScene("Overlay");
    Frames(1);
    EXPECT_EQ(w.SceneCount(), 1);
    EXPECT_EQ(w.Find("fromOverlay"), nullptr);
    EXPECT_NE(w.Find("fromA"), nullptr);
}

TEST_F(SceneTest, HeldActivationWaitsUntilReleased) {
    World& w = World::Get();
    w.LoadScene("A", LoadSceneMode::Single, true);
    auto op = w.LoadSceneAsync("B");
    // Set before any frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FALSE(op->isDone);
    // Progress halts at 0.9 while activation is held; the old scene stays in place until release.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_NE(w.Find("fromA"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.Find("fromA"), nullptr);
    EXPECT_NE(w.Find("fromB"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedNotFatal) {
    auto op = World::Get().LoadScene("Nope", LoadSceneMode::Single, true);
    // Even a failed load returns an operation, already done, so code waiting on it does not wait
    // forever.
    EXPECT_TRUE(op->isDone);
}
