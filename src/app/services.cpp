#include "app/services.hpp"

#include "app/intent_manager.hpp"
#include "app/main_app_event_handler.hpp"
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
    save->LoadCommonData();
    LoadScenario(save->PlayingScenarioId);
}

void StaticSystemInitializer::LoadScenario(int scenarioId) {
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return;
    if (!json->LoadJson(scenarioId)) {
        // Without this scenario's master data its save cannot be read; fall back to the main
        // scenario rather than play on empty tables (the other scenario's keys stay untouched).
        engine::Log::Error("master data of scenario " + std::to_string(scenarioId) + " failed to load");
        if (scenarioId != 0 && json->LoadJson(0)) scenarioId = 0;
    }
    save->PlayingScenarioId = scenarioId;
    save->LoadScenarioData(scenarioId);
}

}  // namespace Yorrel
