#pragma once
// One coin on its way from the stall to the money display; it removes itself on landing.
#include <functional>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace Yorrel::Scene::Main::Systems::Coin {

class CoinFly : public engine::Component {
public:
    static constexpr float FLY_TIME = 0.5f;

    /// Places the coin at `startPos` (local to its parent) and flies it to `endPos` in
    /// FLY_TIME seconds of scaled time; `callback` (may be empty) runs on landing.
    void StartAnima(engine::Vec2 startPos, engine::Vec2 endPos, std::function<void()> callback);
    /// Landing: the coin sound, the callback, then the coin's removal.
    void OnAnimationEnd();

private:
    std::function<void()> _callback;
};

}  // namespace Yorrel::Scene::Main::Systems::Coin
