#pragma once
// Everything the engine keeps between calls, in one place. An Engine owns one: what was
// set up before it started (asset roots, the store, a frozen clock) is taken over, and
// when the Engine ends the whole state goes with it, so the next one starts fresh.
// While no Engine runs (tools, tests of single parts) the accessors reach a state of
// their own, which the next Engine takes over.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.hpp"
#include "engine/device.hpp"
#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/random.hpp"
#include "engine/renderer.hpp"
#include "engine/texture.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace engine::detail {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
    double time = 0, unscaledTime = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool vSync = true;
};

struct ClockState {
    bool manual = false;
    int64_t manualTicks = 0;
};

struct InputState {
    std::set<Key> held, downThisFrame;
    bool pointerDown = false;
    Vec2 pointer;
    std::vector<InputEvent> injected;
    PointerEventData data;
    Ref<Object> downHandler, clickHandler, dragHandler;
    bool eligibleForClick = false;
    std::vector<Ref<Object>> hovered;  // hit object and its parents, deepest first
};

struct TweenState {
    std::vector<std::unique_ptr<Tween>> tweens;
    uint64_t nextId = 0;
    /// Walks of the list under way (Step, Kill): while any runs, Clear only marks.
    int walking = 0;
};

struct Timer {
    uint64_t id = 0;
    Ref<Object> owner;
    bool hasOwner = false;
    float remaining = 0, interval = 0;
    bool repeat = false, unscaled = false, done = false;
    std::function<void()> fn;
};

struct TimerState {
    std::vector<Timer> timers;
    uint64_t nextId = 0;
    bool stepping = false;
};

struct EngineState {
    EngineState();
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // What the run finds on the device.
    std::vector<std::filesystem::path> resourceRoots;
    std::unique_ptr<KvStore> store;
    ClockState clock;
    Device::Spawner spawner;

    // The run itself.
    Random random;
    TimeState time;
    FontFace face = FontFace::Japanese;
    // Strong cache: the screens reuse the same few hundred pictures all the time, and a
    // reload would also drop the backend's GPU copy.
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    InputState input;
    TweenState tweens;
    TimerState timers;
    // Declared last so that it goes first: objects may still reach the rest as they go.
    std::unique_ptr<World> world;

    bool ownedByEngine = false;
};

/// The running Engine's state, or the one used while no Engine runs.
EngineState& State();
/// Makes the current state the Engine's (taking over what was set up before it).
void AdoptState();
/// Ends the current state; the next State() starts a fresh one.
void DropState();

}  // namespace engine::detail
