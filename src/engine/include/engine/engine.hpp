#pragma once
// The app loop, on a backend (SDL2 or headless):
//   poll input → per-frame stream and updates → late updates → tweens and timers →
//   physics → removal and scene loads → drawing.
// Desktop calls Run() (or Iterate() in its own loop); tests call Step(seconds). The Engine
// owns everything the engine keeps (world, tweens, timers, time, input, random, clock,
// store, asset roots, picture cache): one Engine at a time, and a new one starts fresh.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend.hpp"
#include "engine/observable.hpp"

namespace engine {

class PhysicsWorld;

class Engine {
public:
    /// Takes the backend, and the state set up since the last Engine ended (asset roots, store,
    /// clock); runs every ProcessState reset. One Engine at a time.
    explicit Engine(std::unique_ptr<Backend> backend);
    /// Removes every object (with OnDestroy), shuts the backend down and drops the whole run
    /// state: the next Engine starts fresh.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running Engine; asserts that one exists.
    static Engine& Get();
    /// True while an Engine exists (parts that work without one ask first).
    static bool Exists();

    /// Starts the backend (window, sound); false, logged, when it cannot. Once, before Step.
    bool Init(const BackendConfig& config);

    /// One frame with the given frame time in seconds (input, updates, tweens, physics,
    /// removal, drawing). Does nothing while the app is in the background.
    void Step(float frameSeconds);
    /// One frame on the real clock, without waiting: the entry for a platform that calls
    /// the game once per frame from its own loop. False once quitting.
    bool RunFrame();
    /// RunFrame, then waits for input or the next frame due at the target frame rate
    /// (in the background, only for input). False once quitting.
    bool Iterate();
    /// Iterate until quitting, then notify quit and shut the backend down.
    void Run();
    /// Asks the loop to stop after this frame; Step does nothing from then on.
    void Quit();
    /// Tells every component and subscriber that the app quits (once; later calls do nothing).
    void NotifyQuit();
    /// True once Quit was asked for (or the window closed).
    bool IsQuitting() const { return _quitting; }

    /// Background state (minimised or hidden window). Going there notifies pause; no frame
    /// runs until the return, which notifies resume.
    void SetBackground(bool background);
    /// True while sent to the background (no frames run).
    bool IsInBackground() const { return _background; }

    /// The backend given at construction; lives as long as the Engine.
    Backend& GetBackend() { return *_backend; }
    /// The backend's renderer (text measures, drawing hooks).
    Renderer& GetRenderer() { return _backend->GetRenderer(); }
    /// The backend's sound device; channels come from it.
    AudioDevice& Audio() { return _backend->Audio(); }
    /// The physics world, stepped by the loop; lives as long as the Engine.
    PhysicsWorld& Physics() { return *_physics; }

    /// Published once per frame before the components' updates.
    Subject<>& EveryUpdate() { return _everyUpdate; }
    /// true when sent to the background, false on return.
    Subject<bool>& OnPause() { return _onPause; }
    /// Published once, when the app quits (after the components' OnApplicationQuit).
    Subject<>& OnQuit() { return _onQuit; }

    /// Draws the current frame (also done by Step); for screenshots between frames.
    void Render();
    /// Frames drawn and frames left out because they showed the same as the one before.
    int64_t FramesDrawn() const { return _framesDrawn; }
    int64_t FramesSkipped() const { return _framesSkipped; }
    /// Of the frames drawn, those where only the changed parts of the canvas were drawn.
    int64_t FramesDrawnInPart() const { return _framesDrawnInPart; }
    /// Colour behind everything; read at every drawn frame.
    Color clearColor = Color::Hex(0x101018);
    /// Off for simulations that never look at the screen (saves the drawing walk).
    bool renderEnabled = true;
    /// Frames a second at most that RunFrame draws once nobody has touched the game for
    /// `idleAfterSeconds`: what drifts on its own is as well seen at half the rate, for half
    /// the power. The game itself keeps its own rate; 0 draws every frame.
    float idleDrawRate = 15.0f;
    float idleAfterSeconds = 5.0f;
    /// Frames RunFrame did not draw for the idle rate.
    int64_t FramesHeldIdle() const { return _framesHeld; }

private:
    void HandleEvents(std::vector<InputEvent>& events);
    /// Draws the frame unless it would show what the last drawn one shows.
    void RenderIfChanged();
    std::unique_ptr<Backend> _backend;
    void DrawWhole();
    std::unique_ptr<class FrameDamage> _damage;
    std::vector<PixelRect> _regions;
    int _canvasWidth = 720, _canvasHeight = 1280;
    int64_t _framesDrawn = 0;
    int64_t _framesSkipped = 0;
    int64_t _framesDrawnInPart = 0;
    int64_t _framesHeld = 0;
    uint64_t _framesInParts = 0;  // names each frame drawn in parts, for its passes
    bool _pacedFrame = false;     // inside RunFrame: the idle rate applies
    bool _cameBack = false;       // back from the background since the last frame
    double _sinceInput = 0, _sinceDraw = 0;
    double _frameStart = 0;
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
