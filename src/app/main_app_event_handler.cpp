/*
 * Turns the component's life-cycle calls into two app-wide streams. The subjects are
 * function-local statics, created on first use, so others can subscribe before a handler exists.
 * Quitting while paused sends "inactive" twice, so listeners must cope with a repeat.
 */
#include "app/main_app_event_handler.hpp"

namespace Yorrel {

engine::Subject<>& MainAppEventHandler::OnAppActiveEvent() {
    static engine::Subject<> s;
    return s;
}

engine::Subject<>& MainAppEventHandler::OnAppInactiveEvent() {
    static engine::Subject<> s;
    return s;
}

void MainAppEventHandler::Start() { OnAppActiveEvent().OnNext(); }

void MainAppEventHandler::OnApplicationPause(bool paused) {
    if (paused)
        OnAppInactiveEvent().OnNext();
    else
        OnAppActiveEvent().OnNext();
}

void MainAppEventHandler::OnApplicationQuit() { OnAppInactiveEvent().OnNext(); }

}  // namespace Yorrel
