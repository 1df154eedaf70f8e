#pragma once
// Turns the pot's fill level into what each slot shows. The served ingredients repeat
// around the slots in their list order; as the stock falls, the last slots sink and then
// go, and an empty pot shows nothing. Only changed slots are published.
#include <vector>

#include "engine/observable.hpp"
#include "engine/ref.hpp"
#include "main/oden/oden_state.hpp"

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::Oden {

class SceneLifetime;

class OdenPotController {
public:
    /// One message per changed slot. Lives for the whole run.
    static engine::Subject<OdenPotInfo>& OnOdenPotChanged();

    /// Main-scene start: `odenPotCount` slots, all empty, recomputed from now on whenever
    /// the fill level changes (for this visit of the scene; a new call replaces it).
    static void Initialize(int odenPotCount);
    /// Recomputes every slot for fill level `value` (0 to 1) and publishes the changed ones.
    /// Nothing happens while no ingredient is served.
    static void UpdateOdenPot(float value);

    static int OdenPotCount() { return _odenPotCount; }
    /// The state and ingredient last published for slot `i`.
    static OdenState StateAt(int i) { return _odenStates.at(static_cast<size_t>(i)); }
    static int FoodIdAt(int i) { return _foodIds.at(static_cast<size_t>(i)); }

private:
    /// Back to the values a new process has; run for every new engine.
    static void ResetClassState();
    static const bool s_resetRegistered;
    static inline int _odenPotCount = 0;
    static inline engine::Ref<SaveData::SaveManager> _saveManager;
    static inline std::vector<OdenState> _odenStates;
    static inline std::vector<int> _foodIds;
    static inline engine::Ref<SceneLifetime> _lifetime;
};

}  // namespace Yorrel::Scene::Main::Oden
