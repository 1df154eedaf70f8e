#pragma once
// One button of the scenario selection: shows the scenario's name and, once the first
// launch has been recorded, the playing badge on the scenario being played. Choosing it
// makes it the playing scenario and enters the stall.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::SelectScenario {

class ScenarioButtonController : public engine::Component {
public:
    int scenarioId = 0;
    engine::Ref<engine::Image> scenarioSprite;
    /// Children "ScenarioNameText" and "PlayingBadge", found when the button starts.
    engine::Ref<engine::Object> scenarioNameObj;
    engine::Ref<engine::Object> scenarioPlayingObj;

    void UpdateView();
    /// The button's click handler.
    void OnCkickScenarioButton();
    /// Loads the scenario's master data and save data, enters the stall through the title
    /// (if there is one), then starts the scenario's music and the banner.
    void LoadScenario();

    void Start() override;

private:
    SaveData::SaveManager* saveManager = nullptr;
};

}  // namespace Yorrel::Scene::SelectScenario
