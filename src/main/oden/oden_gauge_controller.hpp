#pragma once
// The pot's stock clock: counts the seconds of stock down by real time (time away
// included, play speed not), publishes the gauge's fill level once per second, and plans
// the pot-empty notification when the app leaves the foreground.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/observable.hpp"
#include "engine/ref.hpp"

namespace Yorrel::SaveData {
class SaveManager;
}
namespace Yorrel::Scene::Main {
class GameTimer;
}
namespace Yorrel::Scene::Main::Oden {
class SceneLifetime;
}

namespace Yorrel::Scene::Main::Systems::OdenGauge {

class OdenGaugeController {
public:
    /// Fill level of the pot, stock seconds / 10800 (0 to 1). Lives for the whole run.
    static engine::ReactiveProperty<float>& OdenGaugeValue();

    /// Main-scene start (after the coin display): shows the stock, then for this visit of
    /// the scene refreshes the gauge every second, counts the stock down with every frame's
    /// real time and plans the notification when the app goes inactive. Calling it again
    /// replaces the previous visit's handlers, so only one ever counts the stock.
    static void Initialize();
    /// OdenGaugeValue := stock seconds / 10800.
    static void UpdateOdenGauge();

    /// True when more than 180 whole seconds of stock are left.
    static bool IsLocalNotification();
    /// With enough stock, picks a notification text at random and plans it for the moment
    /// the stock runs out (whole seconds from now).
    static void AddLocalNotification();

    /// Where the planned notification goes: the notification service sets this. Unset, the
    /// plan is only logged.
    static inline std::function<void(const std::string& message, int64_t seconds)>
        scheduleNotification;
    /// Called when the app comes back (and when the scene starts): drops the planned one.
    static inline std::function<void()> cancelNotification;

private:
    /// Ends the visit's handlers and empties the gauge, as a new process has it; run for every new
    /// engine.
    static void ResetClassState();
    static const bool s_resetRegistered;
    static void CountDown(float dt);
    static SaveData::SaveManager* Save();

    static inline engine::Ref<SaveData::SaveManager> _saveManager;
    static inline engine::Ref<Oden::SceneLifetime> _lifetime;
    static inline engine::Ref<GameTimer> _timer;
    static inline int64_t _countedFrame = -1;
};

}  // namespace Yorrel::Scene::Main::Systems::OdenGauge
