#pragma once
// The main scene's clock. Every frame it publishes the game time (frame time × play
// speed) and the real frame time; on a return after time away it publishes the whole
// time away once, and first the part of it during which the pot still had food.
#include "engine/component.hpp"
#include "engine/observable.hpp"

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main {

class GameTimer : public engine::Component {
public:
    /// Game seconds of the last frame (or the time away). Lives for the whole run.
    static engine::ReactiveProperty<float>& DeltaTime();
    /// Seconds of the last frame, not multiplied by the play speed (or the time away).
    static engine::ReactiveProperty<float>& RealTime();
    /// On a return: the time away limited to the pot time left; -1 while in the background.
    static engine::ReactiveProperty<float>& ComeBackDeltaTime();

    static float PlaySpeed() { return playSpeed; }
    static void SetPlaySpeed(float speed) { playSpeed = speed; }
    /// Frame seconds since the last balloon tap.
    static inline float GuchiDuration = 0.0f;

    static constexpr float BACKGROUND_THRESHOLD = 5.0f;

    void Awake() override;
    void Update() override;

    void OnMainSceneActive();
    void OnMainScreenInactive();

    /// From now on every services object made gives its save this clock's real time for the
    /// auto-save. Once per run (further calls do nothing); the main scene's registration does it.
    static void DriveAutoSave();

private:
    /// Back to the values a new process has; run for every new engine.
    static void ResetClassState();
    static const bool s_resetRegistered;
    static inline float playSpeed = 1.0f;
    SaveData::SaveManager* _saveManager = nullptr;
};

/// Adds the game seconds played, in whole seconds, to the save data.
class GamePlayTimer : public engine::Component {
public:
    void Awake() override;

private:
    float t = 0.0f;
};

}  // namespace Yorrel::Scene::Main
