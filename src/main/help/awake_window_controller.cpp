/*
 * Leaves the panel active only when a save manager exists and scenario 0 is playing. A click
 * deactivates it without destroying it, so UIController can show it again.
 */
#include "main/help/awake_window_controller.hpp"

#include "engine/object.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Help {

void AwakeWindowController::Awake() {
    const SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    GetObject().SetActive(save && save->PlayingScenarioId == 0);
}

void AwakeWindowController::OnClick() { GetObject().SetActive(false); }

}  // namespace Yorrel::Scene::Main::Help
