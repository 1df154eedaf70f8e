#include "main/clock/game_timer.hpp"

#include <algorithm>

#include "app/main_app_event_handler.hpp"
#include "app/services.hpp"
#include "app/utility.hpp"
#include "engine/process_state.hpp"
#include "engine/time.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main {

using SaveData::SaveManager;

engine::ReactiveProperty<float>& GameTimer::DeltaTime() {
    static engine::ReactiveProperty<float> v(0.0f);
    return v;
}

engine::ReactiveProperty<float>& GameTimer::RealTime() {
    static engine::ReactiveProperty<float> v(0.0f);
    return v;
}

engine::ReactiveProperty<float>& GameTimer::ComeBackDeltaTime() {
    static engine::ReactiveProperty<float> v(0.0f);
    return v;
}

const bool GameTimer::s_resetRegistered =
    engine::ProcessState::OnReset(&GameTimer::ResetClassState);

void GameTimer::ResetClassState() {
    DeltaTime().SetValue(0.0f);
    RealTime().SetValue(0.0f);
    ComeBackDeltaTime().SetValue(0.0f);
    playSpeed = 1.0f;
    GuchiDuration = 0.0f;
}

void GameTimer::DriveAutoSave() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The save wakes after the services object's hooks, so it subscribes when it always did.
    ExtraServiceHooks().push_back([](engine::Object& services) {
        if (auto* save = services.GetComponent<SaveManager>()) save->autoSaveClock = &RealTime();
    });
}

void GameTimer::Awake() {
    playSpeed = 1.0f;
    GuchiDuration = 0.0f;
    _saveManager = SaveManager::Instance();
    AddSubscription(
        MainAppEventHandler::OnAppActiveEvent().Subscribe([this] { OnMainSceneActive(); }));
    AddSubscription(
        MainAppEventHandler::OnAppInactiveEvent().Subscribe([this] { OnMainScreenInactive(); }));
}

namespace {
/// Every frame that has time is published, even when it lasts exactly as long as the one
/// before (fixed-step frames would otherwise be lost to the simulation); a stopped clock
/// publishes its zero once and then stays quiet.
void Publish(engine::ReactiveProperty<float>& value, float v) {
    if (v > 0.0f)
        value.SetValueAndForceNotify(v);
    else
        value.SetValue(v);
}
}  // namespace

void GameTimer::Update() {
    const float d = engine::Time::DeltaTime();
    Publish(DeltaTime(), d * std::max(playSpeed, 1.0f));
    Publish(RealTime(), d);
    GuchiDuration += d;
}

void GameTimer::OnMainSceneActive() {
    if (!_saveManager) return;
    const int64_t now = Utility::GetCurrentDateTime();
    const int64_t away = now - _saveManager->Time;
    const float seconds = static_cast<float>(away / 10'000'000);
    _saveManager->Time = now;
    // Under six whole seconds, or a clock set back: nothing to apply.
    if (away < 60'000'000) return;
    const float pot = _saveManager->ServedFoodsAvailableTime;
    const float comeBack = pot > seconds ? seconds : pot;
    _saveManager->BeginCatchUp();
    RealTime().SetValue(RealTime().Value() + seconds);
    ComeBackDeltaTime().SetValue(comeBack);
    DeltaTime().SetValue(DeltaTime().Value() + seconds);
    _saveManager->EndCatchUp();
}

void GameTimer::OnMainScreenInactive() { ComeBackDeltaTime().SetValue(-1.0f); }

void GamePlayTimer::Awake() {
    AddSubscription(GameTimer::DeltaTime().Subscribe([this](float v) {
        t += v;
        if (t >= 1.0f) {
            const int64_t n = static_cast<int64_t>(t);
            t -= static_cast<float>(n);
            if (SaveManager* save = SaveManager::Instance())
                save->PlayTimeSum = SaveData::SaturatingAdd(save->PlayTimeSum, n);
        }
    }));
}

}  // namespace Yorrel::Scene::Main
