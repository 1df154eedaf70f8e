#pragma once
// A headless engine for one test. A new engine starts with everything fresh (world, time,
// input, tweens, timers, the game's class-wide values), and takes everything with it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace testsupport {

class HeadlessEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<engine::HeadlessBackend>();
        backend = b.get();
        eng = std::make_unique<engine::Engine>(std::move(b));
        eng->Init({});
    }
    void TearDown() override { eng.reset(); }
    /// Runs n frames of dt seconds each.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) eng->Step(dt);
    }

    engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace testsupport
