/*
 * Collects an ending request in one Intent through setters that return the builder for chaining.
 * SetOpening and SetEnding read the master data and load the pictures right away, and they write
 * the same text, background and music fields, so a request uses one or the other. The remaining
 * setters each touch a single field and can come in any order.
 */
#include "scenes/ending/intent_builder.hpp"

#include <string>

#include "app/game_def.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Ending {

// A missing text leaves the message as it was, while background and music are set regardless.
// IsProlog is not set here; callers set it separately, and ShowEnding keeps the banner only when
// it is true.
IntentBuilder& IntentBuilder::SetOpening() {
    if (const auto* json = Json::JsonManager::Instance())
        if (const auto* text = json->System().get("OPENING_TEXT"))
            _intent.MessageBeforeStill = text->message();
    _intent.BackgroundPath = BACKGROUND_IMAGE;
    _intent.Background = engine::Sprite::Load(BACKGROUND_IMAGE);
    _intent.BgmId = SoundManager::BGM::EndingNormal;
    return *this;
}

// Ending 3 gives "ending03" in the main scenario and, with 100 added, "ending103" in the
// additional one.
std::string IntentBuilder::StillImagePath(int id, int scenarioId) {
    return engine::Format(ENDING_BG_FORMAT,
                          scenarioId == GameDef::SCENARIO_ADD_ID ? id + ENDING_ADD_IMAGE_ID : id);
}

IntentBuilder& IntentBuilder::SetEnding(int id) {
    const auto* json = Json::JsonManager::Instance();
    const Json::Entity::Ending* ending = json ? json->Endings().get(id) : nullptr;
    if (!ending) {
        engine::Log::Error("ending request: no ending " + std::to_string(id) +
                           " in the master data");
        // Background and still stay unset too, but the chain goes on, so fades and callback still
        // apply.
        return *this;
    }
    _intent.MessageBeforeStill = ending->text_1();
    _intent.MessageAfterStill = ending->text_2();
    _intent.BackgroundPath = BACKGROUND_IMAGE;
    _intent.Background = engine::Sprite::Load(BACKGROUND_IMAGE);
    // The scenario comes from the save, not from the ending; without a save the main scenario's
    // still is used.
    const auto* save = SaveData::SaveManager::Instance();
    _intent.StillImagePath =
        StillImagePath(id, save ? save->PlayingScenarioId : GameDef::SCENARIO_MAIN_ID);
    _intent.StillImage = engine::Sprite::Load(_intent.StillImagePath);
    // The table's number is taken directly as a BGM value, so the enum's numbering has to stay in
    // step with the data.
    _intent.BgmId = static_cast<SoundManager::BGM>(static_cast<int>(ending->bgm_id));
    return *this;
}

IntentBuilder& IntentBuilder::SetFadeIn(bool enable) {
    _intent.EnableFadeIn = enable;
    return *this;
}

IntentBuilder& IntentBuilder::SetFadeOut(bool enable) {
    _intent.EnableFadeOut = enable;
    return *this;
}

IntentBuilder& IntentBuilder::SetIsProloge(bool isProlog) {
    _intent.IsProlog = isProlog;
    return *this;
}

IntentBuilder& IntentBuilder::SetCallbackComplete(std::function<void()> callback) {
    _intent.CallbackComplete = std::move(callback);
    return *this;
}

}  // namespace Yorrel::Scene::Ending
