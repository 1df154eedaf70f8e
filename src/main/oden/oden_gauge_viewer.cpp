/*
 * Turns the published fill level into visuals: OdenGaugeViewer copies it to a slider, and
 * EmptyPotCue shows its notice and badge at 0 or below. The cue subscribes in Awake but creates
 * its badge in Start, so Show has to cope with a missing badge and is run again afterwards.
 */
#include "main/oden/oden_gauge_viewer.hpp"

#include <cmath>

#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/oden/oden_gauge_controller.hpp"

namespace Yorrel::Scene::Main::Systems::OdenGauge {

void OdenGaugeViewer::Awake() {
    if (!_odenGaugeSlider)
        _odenGaugeSlider = engine::Ref<engine::Slider>(GetObject().GetComponent<engine::Slider>());
    // The gauge value is static and outlives this object, while the lambda holds this, so the
    // subscription is tied to the component.
    AddSubscription(OdenGaugeController::OdenGaugeValue().Subscribe([this](float v) {
        if (auto* slider = _odenGaugeSlider.Get()) slider->SetValue(v);
    }));
}

void EmptyPotCue::Awake() {
    AddSubscription(
        OdenGaugeController::OdenGaugeValue().Subscribe([this](float v) { Show(v <= 0.0f); }));
}

void EmptyPotCue::Start() {
    // Without such an entry no badge is made, and the notice works alone.
    if (engine::Object* stock = engine::World::Get().Find(stockButtonName)) {
        engine::Object& badge = engine::Object::Create("EmptyPotBadge", stock);
        badge.size = {36, 36};
        badge.position = {34, 34};
        auto& img = badge.AddComponent<engine::Image>();
        img.raycastTarget = false;
        img.sprite = engine::Sprite::Load(BADGE_PICTURE);
        if (!img.sprite) img.color = engine::Color::Hex(0xd0302a);
        _badge = badge.GetRef();
    }
    // Brings the new badge in line with the current level; earlier calls of Show could not reach
    // it.
    Show(OdenGaugeController::OdenGaugeValue().Value() <= 0.0f);
}

void EmptyPotCue::Show(bool empty) {
    _empty = empty;
    if (engine::Object* n = notice.Get()) n->SetActive(empty);
    if (engine::Object* b = _badge.Get()) b->SetActive(empty);
}

void EmptyPotCue::Update() {
    if (!_empty) return;
    // On the real clock, so the cue moves whatever the stall's clock does.
    const double phase = std::fmod(engine::Time::UnscaledTime(), PERIOD) / PERIOD;
    // The scale swings between 0.9 and 1.1: 0.3 s into the 1.2 s period the phase is 0.25 and the
    // scale 1.1, at 0.9 s it is 0.9.
    const float s = 1.0f + 0.1f * static_cast<float>(std::sin(phase * 2 * M_PI));
    if (engine::Object* b = _badge.Get()) b->scale = {s, s};
    if (engine::Object* n = notice.Get()) n->scale = {s, s};
}

}  // namespace Yorrel::Scene::Main::Systems::OdenGauge
