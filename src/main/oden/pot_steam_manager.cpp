/*
 * A repeating timer checks the save for remaining stock time and, if there is some, builds puffs
 * under this object through the template. Each puff then animates and removes itself.
 */
#include "main/oden/pot_steam_manager.hpp"

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/tween.hpp"
#include "main/oden/pot_steam.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::PotStream {

void PotSteamManager::Awake() {
    _saveManager = engine::Ref<SaveData::SaveManager>(SaveData::SaveManager::Instance());
    engine::Timers::Every(&GetObject(), static_cast<float>(STEAM_INTERVAL),
                          engine::Bound(*this, &PotSteamManager::Emit));
}

void PotSteamManager::Emit() {
    SaveData::SaveManager* save = _saveManager.Get();
    // Checked anew each round, so steam stops and resumes with the stock while the timer keeps
    // running.
    if (!save || save->ServedFoodsAvailableTime <= 0.0f || !_steamTemplate) return;
    // The upper bound is excluded, so this yields 2.
    const int count = engine::Random::Shared().RangeExclusive(2, 3);
    for (int i = 0; i < count; ++i) {
        engine::Object& puff = _steamTemplate(GetObject());
        if (!puff.GetComponent<PotSteam>()) puff.AddComponent<PotSteam>();
    }
}

}  // namespace Yorrel::Scene::Main::PotStream
