/*
 * Translates the gauge's fill level into a food and a state for each pot slot, and announces only
 * slots that changed. Initialize sizes the slot tables and subscribes to the gauge; each published
 * level then runs UpdateOdenPot, which compares with the stored slots. The subscription belongs to
 * a SceneLifetime, so a new Initialize replaces the old one.
 */
#include "main/oden/oden_pot_controller.hpp"

#include <cmath>

#include "engine/process_state.hpp"
#include "main/oden/oden_gauge_controller.hpp"
#include "main/oden/scene_lifetime.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Oden {

using SaveData::SaveManager;

engine::Subject<OdenPotInfo>& OdenPotController::OnOdenPotChanged() {
    static engine::Subject<OdenPotInfo> s;
    return s;
}

void OdenPotController::Initialize(int odenPotCount) {
    // A negative count would turn into a huge size in the casts below.
    _odenPotCount = odenPotCount < 0 ? 0 : odenPotCount;
    _saveManager = engine::Ref<SaveManager>(SaveManager::Instance());
    _odenStates.assign(static_cast<size_t>(_odenPotCount), OdenState::Empty);
    _foodIds.assign(static_cast<size_t>(_odenPotCount), 0);
    if (auto* old = _lifetime.Get()) old->Release();
    auto& life = SceneLifetime::Create("OdenPotClock");
    _lifetime = engine::Ref<SceneLifetime>(&life);
    // Comes last, because the handler uses the count and both tables.
    life.Hold(Systems::OdenGauge::OdenGaugeController::OdenGaugeValue().Subscribe(
        [](float v) { UpdateOdenPot(v); }));
}

void OdenPotController::UpdateOdenPot(float value) {
    SaveManager* save = _saveManager.Get();
    if (!save) save = SaveManager::Instance();
    if (!save) return;
    const auto& served = save->ServedFoodIds;
    const int n = static_cast<int>(served.size());
    // No served foods means nothing to assign, and i % n below needs n above 0.
    if (n == 0) return;
    // With 10 slots and a level of 0.25, a = ceil(5) = 5 and half = 2: slots 0 to 2 are Fresh, 3
    // to 5 Sinking and 6 to 9 Sinked.
    const int a = static_cast<int>(std::ceil(value * static_cast<float>(2 * _odenPotCount)));
    const int half = a / 2;
    // Needs its own test: at level 0, a is 0 and slot 0 would still come out as Fresh.
    const bool empty = save->ServedFoodsAvailableTime <= 0.0f;
    for (int i = 0; i < _odenPotCount; ++i) {
        // Foods repeat around the pot: with 3 served, slot 4 takes the one at index 1.
        const int foodId = served[static_cast<size_t>(i % n)];
        const OdenState state = empty      ? OdenState::Empty
                                : i > a    ? OdenState::Sinked
                                : i > half ? OdenState::Sinking
                                           : OdenState::Fresh;
        auto& storedId = _foodIds[static_cast<size_t>(i)];
        auto& storedState = _odenStates[static_cast<size_t>(i)];
        if (foodId == storedId && state == storedState) continue;
        // Stored before the event goes out, so a handler that causes another update does not
        // announce this slot again.
        storedId = foodId;
        storedState = state;
        OnOdenPotChanged().OnNext({i, state, foodId});
    }
}

const bool OdenPotController::s_resetRegistered =
    engine::ProcessState::OnReset(&OdenPotController::ResetClassState);

// With the count at 0 and the tables empty, an update touches no slot until Initialize runs again.
void OdenPotController::ResetClassState() {
    if (auto* old = _lifetime.Get()) old->Release();
    _lifetime.Reset();
    _saveManager.Reset();
    _odenPotCount = 0;
    _odenStates.clear();
    _foodIds.clear();
}

}  // namespace Yorrel::Scene::Main::Oden
