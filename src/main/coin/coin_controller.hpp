#pragma once
// The amount of money on screen and the food release check. The money itself lives in
// the save data; this keeps what the display shows, which catches up when a coin lands.
#include "engine/observable.hpp"
#include "engine/ref.hpp"

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::Systems::Coin {

class CoinController {
public:
    /// The amount shown. Lives for the whole run; publishes each new amount.
    static engine::ReactiveProperty<int>& CoinCount();

    /// Main-scene start: takes the save manager, then shows the saved money.
    static void Initialize();
    /// Shows the saved money (a landing coin, a purchase, the scene start).
    static void UpdateCoinCount();
    /// Shows `count` and releases, in master-data order, every food whose money threshold
    /// `count` has reached and that is not released yet, announcing each with a popup.
    static void UpdateCoinCount(int count);

private:
    /// Back to the values a new process has; run for every new engine.
    static void ResetClassState();
    static const bool s_resetRegistered;
    static inline engine::Ref<SaveData::SaveManager> _saveManager;
};

}  // namespace Yorrel::Scene::Main::Systems::Coin
