#pragma once
// A headless game with the app shell: the persistent services can be started.
#include "app/services.hpp"
#include "support/game_fixture.hpp"

namespace testsupport {

class AppTest : public GameTest {
protected:
    /// Creates the persistent services (and runs the start-up loader) as the first scene would.
    engine::Object& StartServices() {
        engine::Object& o = Yorrel::CreateServicesObject();
        return o;
    }
};

}  // namespace testsupport
