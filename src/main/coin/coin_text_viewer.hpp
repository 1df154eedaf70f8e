#pragma once
// The money display: follows the amount shown for as long as its object lives.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace Yorrel::UI {
class DigitsContainerController;
}

namespace Yorrel::Scene::Main::Systems::Coin {

class CoinTextViewer : public engine::Component {
public:
    /// The digit row that shows the amount.
    engine::Ref<UI::DigitsContainerController> _moneyText;

    void Awake() override;
};

}  // namespace Yorrel::Scene::Main::Systems::Coin
