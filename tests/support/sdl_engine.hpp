#pragma once
// An engine on the real SDL backend without a window on screen (SDL's offscreen driver),
// for one test: what it draws can be read back from the canvas.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "sdl/sdl_backend.hpp"

namespace testsupport {

class SdlEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto b = std::make_unique<engine::SdlBackend>();
        _backend = b.get();
        _engine = std::make_unique<engine::Engine>(std::move(b));
        ASSERT_TRUE(_engine->Init(engine::BackendConfig{}));
    }
    void TearDown() override { _engine.reset(); }

    /// The canvas as the last frame left it (RGBA, canvas size).
    std::vector<uint8_t> Capture() {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(_backend->CaptureFrame(px, w, h));
        return px;
    }

    engine::SdlBackend* _backend = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testsupport
