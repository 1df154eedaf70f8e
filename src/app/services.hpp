#pragma once
// The persistent services object and the pieces that create and fill it once, in
// whichever scene the app starts.
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace Yorrel {

/// The services template: one root object holding every persistent service, with the
/// start-up loader last so it runs when the others exist.
engine::Object& CreateServicesObject();
/// Further services (ads and the like) add themselves to the services object here.
std::vector<std::function<void(engine::Object&)>>& ExtraServiceHooks();

/// Placed in every scene that can be the first: creates the services once, then removes
/// its own object.
class StaticServicesGuard : public engine::Component {
public:
    std::function<engine::Object&()> _servicesTemplate = CreateServicesObject;
    void Awake() override;
};

/// The start-up loader: common save data, then the playing scenario's master data, then
/// that scenario's save data (which reads the master data, hence the order).
class StaticSystemInitializer : public engine::Component {
public:
    void Awake() override;
    /// The master data and save block of a scenario chosen later (title screen). When the
    /// master data cannot be used, saving stops for good, the error screen is loaded (when
    /// registered) and the result is false.
    static bool LoadScenario(int scenarioId);
};

}  // namespace Yorrel
