#pragma once
// Holds the subscriptions and timers a process-wide controller makes for one visit of the
// main scene. It lives on a small object of that scene, so the connections end with the
// scene; Release() ends them at once when the controller is initialised again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/observable.hpp"

namespace Yorrel::Scene::Main::Oden {

class SceneLifetime : public engine::Component {
public:
    /// A new holder object named `name` at the root of the active scene.
    static SceneLifetime& Create(const std::string& name);

    void Hold(engine::Subscription s) { _subscriptions.push_back(std::move(s)); }
    void HoldTimer(uint64_t timerId) { _timers.push_back(timerId); }
    /// Called after every update of the frame (the controllers' frame-end work).
    std::function<void()> lateUpdate;

    /// Ends everything now and removes the holder at the end of the frame.
    void Release();

    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
    void OnDestroy() override { Release(); }

private:
    std::vector<engine::Subscription> _subscriptions;
    std::vector<uint64_t> _timers;
};

}  // namespace Yorrel::Scene::Main::Oden
