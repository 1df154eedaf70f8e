/*
 * Publishes the amount of money shown and releases foods whose threshold it reaches. Initialize
 * and the UpdateCoinCount without an argument read the saved money and pass it to the one with a
 * count, which does both jobs.
 */
#include "main/coin/coin_controller.hpp"

#include <algorithm>

#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/process_state.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Systems::Coin {

using SaveData::SaveManager;

engine::ReactiveProperty<int>& CoinController::CoinCount() {
    static engine::ReactiveProperty<int> v(0);
    return v;
}

void CoinController::Initialize() {
    _saveManager = engine::Ref<SaveManager>(SaveManager::Instance());
    UpdateCoinCount();
}

void CoinController::UpdateCoinCount() {
    SaveManager* save = _saveManager.Get();
    // Covers calls made before Initialize.
    if (!save) save = SaveManager::Instance();
    if (!save) {
        engine::Log::Error("CoinController.UpdateCoinCount: no save manager, money not shown");
        return;
    }
    UpdateCoinCount(save->Money);
}

void CoinController::UpdateCoinCount(int count) {
    // Comes first, so the amount shows even when save or master data is missing and nothing can be
    // released.
    CoinCount().SetValue(count);
    SaveManager* save = _saveManager.Get();
    if (!save) save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return;
    auto& released = save->ReleasedFoodIds;
    for (const auto& [foodId, food] : json->Foods()) {
        // A threshold of 0 means the food is not released by money; with 500, a count of 499 is
        // skipped and 500 passes.
        if (food.release_conditions == 0 || count < food.release_conditions) continue;
        if (std::find(released.begin(), released.end(), foodId) != released.end()) continue;
        Event::Popup::PopupManager::OnFoodPopup({foodId, food.name(), food.detail()});
        released.push_back(foodId);
    }
}

const bool CoinController::s_resetRegistered =
    engine::ProcessState::OnReset(&CoinController::ResetClassState);

void CoinController::ResetClassState() {
    CoinCount().SetValue(0);
    _saveManager.Reset();
}

}  // namespace Yorrel::Scene::Main::Systems::Coin
