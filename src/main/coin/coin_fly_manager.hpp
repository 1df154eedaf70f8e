#pragma once
// Starts the flying coins: one per payment of a leaving guest and per fever money reward.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Systems::Coin {

class CoinFlyManager : public engine::Component {
public:
    /// Builds one coin (a picture with a CoinFly; one is added if missing) under `parent`.
    std::function<engine::Object&(engine::Object& parent)> _coinTemplate;
    /// Where coins start and where they land; any objects of the same canvas.
    engine::Ref<engine::Object> _moveFromObj;
    engine::Ref<engine::Object> _moveToObj;

    /// Subscribes to the fever money stream for the manager's lifetime.
    void Awake() override;
    /// One coin from the left edge of the start object, at its height, to a point a little
    /// left of and above the landing object's centre; its landing refreshes the money shown.
    /// Does nothing (logged) without a template or either end.
    void StartAnima();
};

}  // namespace Yorrel::Scene::Main::Systems::Coin
