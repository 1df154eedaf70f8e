#pragma once
// "Active" and "inactive" notifications of the main scene: the scene starts or the app
// comes back (active), the app goes to the background or quits (inactive).
#include "engine/component.hpp"
#include "engine/observable.hpp"

namespace Yorrel {

class MainAppEventHandler : public engine::Component {
public:
    /// Streams for the whole run of the app.
    static engine::Subject<>& OnAppActiveEvent();
    static engine::Subject<>& OnAppInactiveEvent();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Yorrel
