#pragma once
// The stock gauge: a slider that follows the pot's fill level for its object's lifetime.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Slider;
}

namespace Yorrel::Scene::Main::Systems::OdenGauge {

class OdenGaugeViewer : public engine::Component {
public:
    /// The slider on the same object; taken from it when left unset.
    engine::Ref<engine::Slider> _odenGaugeSlider;

    void Awake() override;
};

}  // namespace Yorrel::Scene::Main::Systems::OdenGauge
