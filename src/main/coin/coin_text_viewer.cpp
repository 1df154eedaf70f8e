/*
 * Binds the digit row to the shared coin count: a published count goes to the row while one is
 * set.
 */
#include "main/coin/coin_text_viewer.hpp"

#include "main/coin/coin_controller.hpp"
#include "ui/digits_container_controller.hpp"

namespace Yorrel::Scene::Main::Systems::Coin {

void CoinTextViewer::Awake() {
    AddSubscription(CoinController::CoinCount().Subscribe([this](int count) {
        if (auto* text = _moneyText.Get()) text->SetNumber(count);
    }));
}

}  // namespace Yorrel::Scene::Main::Systems::Coin
