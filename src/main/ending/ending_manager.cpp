/*
 * Plays endings in two stages. FinishCharaEnding puts a due character's id in a queue shared by
 * the class, and Update takes one id from it when the stall is quiet. Showing an ending marks it
 * in the save, then opens the ending scene, whose leaving callback either starts the last ending
 * or hands the stall back. After the last ending, LoadTitle sets a frame countdown that Update
 * also runs.
 */
#include "main/ending/ending_manager.hpp"

#include <algorithm>
#include <string>

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/process_state.hpp"
#include "engine/ref.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/save_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/applovin_max_controller.hpp"

namespace Yorrel::Scene::Main::Ending {
namespace {
// The guests waiting for their ending belong to one run.
[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::OnReset(&EndingManager::ResetState);
}  // namespace

using Event::Guest::GuestEventManager;
using Event::Popup::PopupManager;
using SaveData::SaveManager;

void EndingManager::FinishCharaEnding(int guestId) {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const Json::Entity::Character* chara = json ? json->Characters().get(guestId) : nullptr;
    const SaveData::Entity::Guest* record = save ? save->Guests.Find(guestId) : nullptr;
    // If guest 5 lists 5 and 8, entry 5 is skipped and only 8 has to be complete; a partner
    // without a record counts as incomplete.
    bool ready = chara != nullptr;
    if (chara)
        for (int partner : chara->ending_flag_character_id) {
            if (partner == guestId) continue;  // a character may list itself
            const SaveData::Entity::Guest* p = save->Guests.Find(partner);
            if (!p || !p->isCompleted) ready = false;
        }
    if (ready && record && record->isCompleted && !record->isEventShown) {
        // IsSpecialEventDoing is left as it is, so normal guest events keep waiting while it is
        // set; the ending callbacks clear it.
        EnableEnding(guestId);
        return;
    }
    GuestEventManager::IsSpecialEventDoing = false;
}

void EndingManager::EnableEnding(int guestId) { _endingGuests.push_back(guestId); }

bool EndingManager::IsEndingGuest(int guestId) {
    return std::find(_endingGuests.begin(), _endingGuests.end(), guestId) != _endingGuests.end();
}

// Catches a save in which every character is complete but the last ending has not started, as when
// the game was closed during the final character's ending.
void EndingManager::Start() { CheckShowLastEnding(); }

bool EndingManager::IsQuietFrame() const {
    if (_endingGuests.empty()) return false;
    if (PopupManager::IsPopuping || GuestEventManager::IsGuestEventDoing) return false;
    // Nothing open over the stall (the ending scene itself, for one).
    if (engine::World::Get().SceneCount() != 1) return false;
    return GameTimer::GuchiDuration > GameDef::WAIT_GUCHI_DURATION;
}

void EndingManager::Update() {
    if (_titleFrame >= 0) {
        if (engine::Time::FrameCount() >= _titleFrame) {
            // LoadTitle at frame 100 gives 103, and the first Update at or after it loads.
            // Clearing the field first makes that happen once; until then the return below keeps
            // queued endings waiting.
            _titleFrame = -1;
            engine::World::Get().LoadScene(TITLE_SCENE_NAME);
        }
        return;
    }
    if (!IsQuietFrame()) return;
    const int id = _endingGuests.front();
    // The character's own popups come first: they move to the front and the ending waits.
    if (PopupManager::HasGuestPopup(id)) {
        // The id stays at the front of the queue, so a later quiet frame tries it again.
        PopupManager::ShowAllPopup(id);
        return;
    }
    _endingGuests.pop_front();
    ShowEndingScroll(id);
}

void EndingManager::OpenEnding(int endingId, void (EndingManager::*onLeft)()) {
    if (!_openEnding) return;
    _openEnding(endingId, engine::Bound(*this, onLeft));
}

void EndingManager::ShowEndingScroll(int guestId) {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return;
    SaveData::Entity::Guest* record = save->Guests.Find(guestId);
    if (record && record->isEventShown) return;
    SaveData::Entity::Guest shown = record ? *record : SaveData::Entity::Guest{};
    // Marked and saved before the scene opens, so an ending the player breaks off still counts as
    // shown. Set receives a whole record, hence the copy, which keeps the other fields.
    shown.isEventShown = true;
    save->Guests.Set(guestId, shown);
    save->Save(false);
    const Json::Entity::Character* chara = json->Characters().get(guestId);
    OpenEnding(chara ? chara->ending_id : 0, &EndingManager::OnCallbackGuestEndingComplete);
}

void EndingManager::OnCallbackGuestEndingComplete() {
    // When the last ending follows, IsSpecialEventDoing remains set until
    // OnCallbackLastEndingComplete clears it.
    if (CheckShowLastEnding()) return;
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowBanner();
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (save && json)
        if (const auto* scenario = json->Scenarios().get(std::to_string(save->PlayingScenarioId)))
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(scenario->bgm_id);
    GuestEventManager::IsSpecialEventDoing = false;
}

bool EndingManager::CheckShowLastEnding() {
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json || save->IsGameClear) return false;
    // The loop below sees only guests with a record. With 12 characters and 11 records, all
    // complete, it would pass, so the sizes are compared first.
    if (json->Characters().size() != save->Guests.size()) return false;
    for (const auto& [id, g] : save->Guests)
        if (!g.isCompleted) return false;
    StartLastEnding();
    return true;
}

void EndingManager::StartLastEnding() {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return;
    save->IsGameClear = true;
    save->Save(false);
    // Takes the last entry in the map's order; an empty map gives 0, because std::prev of end
    // needs at least one entry.
    const int id = json->Endings().empty() ? 0 : std::prev(json->Endings().end())->first;
    OpenEnding(id, &EndingManager::OnCallbackLastEndingComplete);
    Analytics::AnalyticsManager::SendScenarioEndLogEvent(save->PlayingScenarioId);
    Analytics::AnalyticsManager::SendScenarioEndTimeLogEvent(save->PlayingScenarioId,
                                                             save->PlayTimeSum);
}

void EndingManager::OnCallbackLastEndingComplete() {
    GuestEventManager::IsSpecialEventDoing = false;
    if (SaveManager* save = SaveManager::Instance()) {
        save->ReviewCount = 0;
        save->Save(false);
    }
    LoadTitle();
}

void EndingManager::LoadTitle() {
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->HideBanner();
    if (SaveManager* save = SaveManager::Instance()) save->Save(true);
    _titleFrame = engine::Time::FrameCount() + LOAD_TITLE_FRAMES;
}

}  // namespace Yorrel::Scene::Main::Ending
