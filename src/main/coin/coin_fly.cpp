/*
 * Flies one coin to its target, then plays the sound, runs the callback once and destroys the
 * coin.
 */
#include "main/coin/coin_fly.hpp"

#include <utility>

#include "app/sound_manager.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"

namespace Yorrel::Scene::Main::Systems::Coin {

void CoinFly::StartAnima(engine::Vec2 startPos, engine::Vec2 endPos,
                         std::function<void()> callback) {
    GetObject().position = startPos;
    _callback = std::move(callback);
    engine::Tweens::LocalMove(GetObject(), endPos, FLY_TIME)
        .SetEase(engine::Ease::InSine)
        .OnComplete(engine::Bound(*this, &CoinFly::OnAnimationEnd));
}

void CoinFly::OnAnimationEnd() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Coin);
    // Emptied before the call, so the callback cannot run twice, even if it leads back here; an
    // empty one is skipped.
    if (auto callback = std::exchange(_callback, nullptr)) callback();
    GetObject().Destroy();
}

}  // namespace Yorrel::Scene::Main::Systems::Coin
