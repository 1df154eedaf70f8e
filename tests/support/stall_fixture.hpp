#pragma once
// A headless game up to the stall: its clock starts afresh, and services started here
// auto-save on it as in the game.
#include "main/clock/game_timer.hpp"
#include "support/app_fixture.hpp"

namespace testsupport {

class StallGameTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Yorrel::Scene::Main::GameTimer::DriveAutoSave();
    }
};

}  // namespace testsupport
