#include "app/services.hpp"

#include "app/intent_manager.hpp"
#include "app/main_app_event_handler.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "localize/default_language_setting.hpp"
#include "localize/font_face.hpp"
#include "save/save_manager.hpp"

namespace Yorrel {

std::vector<std::function<void(engine::Object&)>>& ExtraServiceHooks() {
    static std::vector<std::function<void(engine::Object&)>> hooks;
    return hooks;
}

engine::Object& CreateServicesObject() {
    engine::World::BuildScope scope;
    engine::Object& root = engine::Object::Create("Services");
    auto& save = root.AddComponent<SaveData::SaveManager>();
    save.appInactive = &MainAppEventHandler::OnAppInactiveEvent();
    root.AddComponent<Json::JsonManager>();
    root.AddComponent<SoundManager>().LoadClips();
    root.AddComponent<IntentManager>();
    for (auto& hook : ExtraServiceHooks()) hook(root);
    root.AddComponent<StaticSystemInitializer>();
    return root;
}

void StaticServicesGuard::Awake() {
    if (!SaveData::SaveManager::IsInstance()) _servicesTemplate();
    GetObject().Destroy();
}

void StaticSystemInitializer::Awake() {
    // The build's language settings must be in place before the language is first decided.
    Halvo::Localize::ApplyDefaultLanguageSetting(Halvo::Localize::DefaultLanguageSetting::Build());
    Halvo::Localize::FollowLanguageWithFontFace();
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    if (!save) return;
    // A second services object has just handed over to the first one; reading the store
    // again would throw away the survivor's progress made since its last save.
    if (GetObject().GetComponent<SaveData::SaveManager>() != save) return;
    save->LoadCommonData();
    LoadScenario(save->PlayingScenarioId);
}

bool StaticSystemInitializer::LoadScenario(int scenarioId) {
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return false;
    if (!save->SavingStopped().empty()) return false;
    if (!json->LoadJson(scenarioId)) {
        // The save is read against the master data: on other tables (or none) it would come
        // out damaged and the next save would write the damage over the store. Stop here.
        save->StopSaving(
            "The master data of scenario " + std::to_string(scenarioId) +
            " cannot be used, so the game stops. Your saved progress is untouched.\n\n" +
            json->LoadError());
        engine::Log::Error("start-up stopped, nothing will be saved: " + json->LoadError());
        engine::World& world = engine::World::Get();
        if (world.HasScene(SceneNames::DataError)) world.LoadScene(SceneNames::DataError);
        return false;
    }
    save->PlayingScenarioId = scenarioId;
    save->LoadScenarioData(scenarioId);
    return true;
}

}  // namespace Yorrel
