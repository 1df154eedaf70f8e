/*
 * Runs one scenario's button on the selection screen: it marks the scenario being played and
 * starts the chosen one. A tap stores the id in the save, loads the scenario, then tells the title
 * screen to play and starts the music and the banner.
 */
#include "scenes/title/select_scenario/scenario_button_controller.hpp"

#include <string>

#include "app/services.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "scenes/title/title_ui_controller.hpp"
#include "services/applovin_max_controller.hpp"

namespace Yorrel::Scene::SelectScenario {
using namespace engine;

void ScenarioButtonController::Start() {
    // References set beforehand are kept; only empty ones are looked up by name.
    if (!scenarioNameObj)
        scenarioNameObj = Ref<Object>(GetObject().FindInChildren("ScenarioNameText"));
    if (!scenarioPlayingObj)
        scenarioPlayingObj = Ref<Object>(GetObject().FindInChildren("PlayingBadge"));
    saveManager = SaveData::SaveManager::Instance();
    UpdateView();
}

void ScenarioButtonController::UpdateView() {
    if (Image* sprite = scenarioSprite.Get()) sprite->GetObject().SetActive(true);
    if (Object* name = scenarioNameObj.Get()) name->SetActive(true);
    // The stored id alone is not enough: the badge also needs the save's IsFirstLaunched flag.
    const bool playing =
        saveManager && saveManager->IsFirstLaunched && saveManager->PlayingScenarioId == scenarioId;
    if (Object* badge = scenarioPlayingObj.Get()) badge->SetActive(playing);
}

void ScenarioButtonController::OnCkickScenarioButton() { LoadScenario(); }

void ScenarioButtonController::LoadScenario() {
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    // Stored before loading, and it stays stored if loading fails.
    if (save) save->PlayingScenarioId = scenarioId;
    // Master data first: the scenario's save block is read against its characters and foods.
    // Unusable master data stops the game on its error screen.
    if (!StaticSystemInitializer::LoadScenario(scenarioId)) return;
    auto* title = World::Get().FindObjectOfType<Title::TitleUIController>();
    // Without a title controller, neither music nor banner is started.
    if (!title) return;
    title->OnPlay();
    // Read back after loading, so the music follows the save's id should loading have changed it.
    const int loaded = save ? save->PlayingScenarioId : scenarioId;
    if (const auto* json = Json::JsonManager::Instance())
        if (const auto* scenario = json->Scenarios().get(std::to_string(loaded)))
            if (auto* sound = SoundManager::Instance()) sound->PlayBGM(scenario->bgm_id);
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowBanner();
}

}  // namespace Yorrel::Scene::SelectScenario
