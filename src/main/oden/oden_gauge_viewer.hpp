#pragma once
// The stock gauge: a slider that follows the pot's fill level for its object's lifetime,
// and the empty pot's cue.
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
class Slider;
}  // namespace engine

namespace Yorrel::Scene::Main::Systems::OdenGauge {

class OdenGaugeViewer : public engine::Component {
public:
    /// The slider on the same object; taken from it when left unset.
    engine::Ref<engine::Slider> _odenGaugeSlider;

    void Awake() override;
};

/// While the pot is empty: a line inside the gauge asks for a restock, and the stocking
/// entry of the menu row wears a badge; both nod so a returning player sees them.
class EmptyPotCue : public engine::Component {
public:
    static constexpr const char* BADGE_PICTURE = "Common/Textures/ui/badge_new";
    static constexpr double PERIOD = 1.2;
    /// The line in the gauge (hidden while there is stock).
    engine::Ref<engine::Object> notice;
    /// The menu row's stocking entry, found by name when the stall starts.
    std::string stockButtonName = "MenuPurchase";

    void Awake() override;
    void Start() override;
    void Update() override;
    bool IsShown() const { return _empty; }
    engine::Object* Badge() const { return _badge.Get(); }

private:
    void Show(bool empty);
    engine::Ref<engine::Object> _badge;
    bool _empty = false;
};

}  // namespace Yorrel::Scene::Main::Systems::OdenGauge
