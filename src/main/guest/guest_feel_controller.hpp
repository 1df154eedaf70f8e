#pragma once
// The guest's mood level: rises with the balloons of the visit, never above the
// character's familiarity level, never falls during a visit.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "save/entity/guest_seat.hpp"

namespace Yorrel::Scene::Main::Guest {

class GuestViewer;

class GuestFeelController : public engine::Component {
public:
    /// Called after each released balloon.
    void UpdateFeelLv(SaveData::Entity::GuestSeat& guestSeat);

    void Awake() override;

private:
    engine::Ref<GuestViewer> _viewer;
};

}  // namespace Yorrel::Scene::Main::Guest
