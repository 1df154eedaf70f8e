#pragma once
// Wires the pot's pictures and the slot computation when the pot is created.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Oden {

class OdenPotViewer;

class OdenPotInitializer : public engine::Component {
public:
    /// The slot container (its child count is the number of slots).
    engine::Ref<engine::Object> _odenPotParent;
    engine::Ref<OdenPotViewer> _viewer;

    /// The viewer first, so it hears the first slot update the controller publishes.
    void Awake() override;
};

}  // namespace Yorrel::Scene::Main::Oden
