/*
 * Keeps the remaining stock in the save and publishes it as a fraction. CountDown lowers the saved
 * seconds frame by frame, while a one-second timer copies them into OdenGaugeValue, so observers
 * change at most about once a second. All state is static; the timer and subscriptions of a visit
 * belong to one SceneLifetime, and releasing it ends them together. Leaving the app plans a
 * notification from the same saved seconds, and returning cancels it.
 */
#include "main/oden/oden_gauge_controller.hpp"

#include <algorithm>
#include <string>

#include "app/game_def.hpp"
#include "app/main_app_event_handler.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/process_state.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "main/oden/scene_lifetime.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Systems::OdenGauge {

using SaveData::SaveManager;

engine::ReactiveProperty<float>& OdenGaugeController::OdenGaugeValue() {
    static engine::ReactiveProperty<float> v(0.0f);
    return v;
}

// Looks the manager up again once the cached reference is empty. The result can still be null, so
// callers check it.
SaveManager* OdenGaugeController::Save() {
    if (SaveManager* s = _saveManager.Get()) return s;
    _saveManager = engine::Ref<SaveManager>(SaveManager::Instance());
    return _saveManager.Get();
}

void OdenGaugeController::Initialize() {
    _saveManager = engine::Ref<SaveManager>(SaveManager::Instance());
    // Publishes at once, so the display need not wait for the first timer tick.
    UpdateOdenGauge();

    if (auto* old = _lifetime.Get()) old->Release();
    auto& life = Oden::SceneLifetime::Create("OdenGaugeClock");
    _lifetime = engine::Ref<Oden::SceneLifetime>(&life);
    _timer = engine::Ref<GameTimer>(engine::World::Get().FindObjectOfType<GameTimer>());
    // Marks no frame as counted yet, so the late update can count the first one.
    _countedFrame = -1;

    // The tick also searches for the clock again while none is held, since the late update counts
    // nothing without it.
    life.HoldTimer(engine::Timers::Every(&life.GetObject(), 1.0f, [] {
        UpdateOdenGauge();
        if (!_timer)
            _timer = engine::Ref<GameTimer>(engine::World::Get().FindObjectOfType<GameTimer>());
    }));
    // Only new values: the one current at subscription is a past frame's time.
    life.Hold(GameTimer::RealTime().SubscribeChanges([](float dt) {
        _countedFrame = engine::Time::FrameCount();
        CountDown(dt);
    }));
    // The clock publishes only changed values, so a frame exactly as long as the one
    // before would go uncounted. Count it here, after the clock's update has run.
    life.lateUpdate = [] {
        // Keeps a frame from being counted twice. If two frames both last 0.016 s, the first is
        // published and counted above; the second publishes nothing, leaves the older frame number
        // here and is counted below.
        if (_countedFrame == engine::Time::FrameCount()) return;
        GameTimer* timer = _timer.Get();
        // Without a running clock, RealTime still holds its last value, and counting that would
        // drain stock for time that was never measured.
        if (!timer || !timer->IsActiveAndEnabled()) return;
        CountDown(GameTimer::RealTime().Value());
    };
    life.Hold(MainAppEventHandler::OnAppInactiveEvent().Subscribe([] { AddLocalNotification(); }));
    // Back in the game, the notice planned on leaving is no longer wanted: it would fire
    // during play, after a restock, or after the player switched notifications off.
    life.Hold(MainAppEventHandler::OnAppActiveEvent().Subscribe([] {
        if (cancelNotification) cancelNotification();
    }));
}

void OdenGaugeController::CountDown(float dt) {
    SaveManager* save = Save();
    if (!save) return;
    // Stops at exactly 0: with 0.01 s left, a frame of 0.016 s gives 0 and not -0.006.
    save->ServedFoodsAvailableTime = std::max(save->ServedFoodsAvailableTime - dt, 0.0f);
}

void OdenGaugeController::UpdateOdenGauge() {
    SaveManager* save = Save();
    if (!save) return;
    // For example, 2700 s of stock gives 2700 / 10800 = 0.25.
    OdenGaugeValue().SetValue(save->ServedFoodsAvailableTime / GameDef::ODEN_MAX);
}

bool OdenGaugeController::IsLocalNotification() {
    SaveManager* save = Save();
    if (!save) return false;
    // The cast drops the fraction: 180.9 s counts as 180 and is not enough, 181 s is.
    return GameDef::NOTIFICATION_ODEN_POD_MIN_SEC <
           static_cast<int>(save->ServedFoodsAvailableTime);
}

void OdenGaugeController::AddLocalNotification() {
    if (!IsLocalNotification()) return;
    // Not null here, as IsLocalNotification returns false without a save. The message stays empty
    // when there are no notification texts.
    SaveManager* save = Save();
    std::string message;
    if (const Json::JsonManager* json = Json::JsonManager::Instance();
        json && !json->Notifications().empty()) {
        const auto& table = json->Notifications();
        const int n = engine::Random::Shared().Range(0, static_cast<int>(table.size()) - 1);
        message = (table.begin() + n)->second.message();
    }
    const auto seconds = static_cast<int64_t>(save->ServedFoodsAvailableTime);
    if (scheduleNotification) {
        scheduleNotification(message, seconds);
        return;
    }
    engine::Log::Info(
        "pot-empty notification planned in " + std::to_string(seconds) + " s" +
        (save->SystemMenu.isNotificationDisabled ? " (notifications switched off)" : "") + ": " +
        message);
}

// Defined for the side effect of its initializer, which registers the reset before any instance or
// call is needed.
const bool OdenGaugeController::s_resetRegistered =
    engine::ProcessState::OnReset(&OdenGaugeController::ResetClassState);

// Releases the handlers first, so none of them runs on cleared references. Setting the gauge to 0
// still reaches subscribers outside this class.
void OdenGaugeController::ResetClassState() {
    if (auto* old = _lifetime.Get()) old->Release();
    _lifetime.Reset();
    _timer.Reset();
    _saveManager.Reset();
    _countedFrame = -1;
    OdenGaugeValue().SetValue(0.0f);
    scheduleNotification = nullptr;
    cancelNotification = nullptr;
}

}  // namespace Yorrel::Scene::Main::Systems::OdenGauge
