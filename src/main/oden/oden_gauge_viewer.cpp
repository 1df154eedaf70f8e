#include "main/oden/oden_gauge_viewer.hpp"

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "main/oden/oden_gauge_controller.hpp"

namespace Yorrel::Scene::Main::Systems::OdenGauge {

void OdenGaugeViewer::Awake() {
    if (!_odenGaugeSlider)
        _odenGaugeSlider = engine::Ref<engine::Slider>(GetObject().GetComponent<engine::Slider>());
    AddSubscription(OdenGaugeController::OdenGaugeValue().Subscribe([this](float v) {
        if (auto* slider = _odenGaugeSlider.Get()) slider->SetValue(v);
    }));
}

}  // namespace Yorrel::Scene::Main::Systems::OdenGauge
