/*
 * Answers each fever money event, or a direct StartAnima call, with one coin that flies between
 * two points measured in this object's space.
 */
#include "main/coin/coin_fly_manager.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "main/coin/coin_controller.hpp"
#include "main/coin/coin_fly.hpp"
#include "main/fever/fever_manager.hpp"

namespace Yorrel::Scene::Main::Systems::Coin {

void CoinFlyManager::Awake() {
    AddSubscription(
        Event::Popup::Fever::FeverManager::OnFeverMoneyEvent().Subscribe([this] { StartAnima(); }));
}

void CoinFlyManager::StartAnima() {
    engine::Object* from = _moveFromObj.Get();
    engine::Object* to = _moveToObj.Get();
    if (!_coinTemplate || !from || !to) {
        engine::Log::Error("CoinFlyManager on '" + Name() +
                           "': coin template or start/landing object missing");
        return;
    }
    engine::Object& self = GetObject();
    // The two ends usually sit in other parents than the coins: measure them in this
    // object's space, where the coins fly.
    const engine::Vec2 fromPos = self.WorldToLocal(from->WorldPosition());
    const engine::Vec2 toPos = self.WorldToLocal(to->WorldPosition());
    const engine::Vec2 start{fromPos.x - 0.5f * from->size.x, fromPos.y};
    // For a landing object of 340 by 84 the coin ends 136 left of and 21 above its centre.
    const engine::Vec2 end{toPos.x - 0.4f * to->size.x, toPos.y + 0.25f * to->size.y};

    engine::Object& coin = _coinTemplate(self);
    CoinFly* fly = coin.GetComponent<CoinFly>();
    if (!fly) fly = &coin.AddComponent<CoinFly>();
    // The coin carries no amount: on landing the saved money is read afresh, so coins in flight
    // together each show the total of that moment.
    fly->StartAnima(start, end, [] { CoinController::UpdateCoinCount(); });
}

}  // namespace Yorrel::Scene::Main::Systems::Coin
