#pragma once
// The app loop. One Engine per process, on a backend (SDL2 or headless):
//   poll input → per-frame stream and updates → late updates → tweens and timers →
//   physics → removal and scene loads → drawing.
// Desktop calls Run() (or Iterate() in its own loop); tests call Step(seconds).
#include <memory>
#include <vector>

#include "engine/backend.hpp"
#include "engine/observable.hpp"

namespace engine {

class PhysicsWorld;

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    bool Init(const BackendConfig& config);

    /// One frame with the given frame time in seconds (input, updates, tweens, physics,
    /// removal, drawing). Does nothing while the app is in the background.
    void Step(float frameSeconds);
    /// One frame on the real clock, paced to the target frame rate. False once quitting.
    bool Iterate();
    /// Iterate until quitting, then notify quit and shut the backend down.
    void Run();
    void Quit();
    /// Tells every component and subscriber that the app quits (once).
    void NotifyQuit();
    bool IsQuitting() const { return _quitting; }

    /// Background state (minimised or hidden window). Going there notifies pause; no frame
    /// runs until the return, which notifies resume.
    void SetBackground(bool background);
    bool IsInBackground() const { return _background; }

    Backend& GetBackend() { return *_backend; }
    Renderer& GetRenderer() { return _backend->GetRenderer(); }
    AudioDevice& Audio() { return _backend->Audio(); }
    PhysicsWorld& Physics() { return *_physics; }

    /// Published once per frame before the components' updates.
    Subject<>& EveryUpdate() { return _everyUpdate; }
    /// true when sent to the background, false on return.
    Subject<bool>& OnPause() { return _onPause; }
    Subject<>& OnQuit() { return _onQuit; }

    /// Draws the current frame (also done by Step); exposed for screenshots.
    void Render();
    /// Colour behind everything.
    Color clearColor = Color::Hex(0x101018);
    /// Off for simulations that never look at the screen (saves the drawing walk).
    bool renderEnabled = true;

private:
    void HandleEvents(std::vector<InputEvent>& events);
    std::unique_ptr<Backend> _backend;
    std::unique_ptr<PhysicsWorld> _physics;
    Subject<> _everyUpdate;
    Subject<bool> _onPause;
    Subject<> _onQuit;
    bool _quitting = false;
    bool _quitNotified = false;
    bool _background = false;
    double _lastFrameTime = -1;
    static inline Engine* _current = nullptr;
};

}  // namespace engine
