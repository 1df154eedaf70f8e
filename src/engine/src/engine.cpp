#include "engine/engine.hpp"

#include <algorithm>
#include <cassert>

#include "draw_walk.hpp"
#include "engine/component.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/process_state.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "engine_state.hpp"
#include "frame_damage.hpp"

namespace engine {

Engine::Engine(std::unique_ptr<Backend> backend)
    : _backend(std::move(backend)), _physics(std::make_unique<PhysicsWorld>()) {
    assert(!_current && "only one Engine at a time");
    _current = this;
    detail::AdoptState();
    ProcessState::ResetAll();
}

Engine::~Engine() {
    // Objects may hold bodies and channels: clear the world while the engine still exists.
    World::Get().Reset();
    Tweens::Clear();
    Timers::Clear();
    _physics.reset();
    if (_backend) _backend->Shutdown();
    // Everything else the run kept goes with it; the next Engine starts afresh.
    detail::DropState();
    _current = nullptr;
}

Engine& Engine::Get() {
    assert(_current && "no Engine: create one first (headless in tests)");
    return *_current;
}

bool Engine::Exists() { return _current != nullptr; }

bool Engine::Init(const BackendConfig& config) {
    _canvasWidth = config.canvasWidth;
    _canvasHeight = config.canvasHeight;
    _damage.reset();
    return _backend->Init(config);
}

void Engine::HandleEvents(std::vector<InputEvent>& events) {
    std::vector<InputEvent> forInput;
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Quit:
                Quit();
                break;
            case InputEvent::Kind::Background:
                SetBackground(true);
                break;
            case InputEvent::Kind::Foreground:
                SetBackground(false);
                break;
            default:
                forInput.push_back(e);
        }
    }
    events = std::move(forInput);
}

void Engine::SetBackground(bool background) {
    if (_background == background) return;
    _background = background;
    Log::Info(background ? "app paused (background)" : "app resumed");
    World::Get().Broadcast([background](Component& c) { c.OnApplicationPause(background); });
    _onPause.OnNext(background);
    if (!background) _cameBack = true;
    _lastFrameTime = -1;  // the time away is the game's to apply, not the frame's
}

void Engine::Quit() { _quitting = true; }

void Engine::Step(float frameSeconds) {
    std::vector<InputEvent> events;
    _backend->PollEvents(events);
    HandleEvents(events);
    if (_background || _quitting) return;
    auto injected = Input::TakeInjected();
    HandleEvents(injected);
    events.insert(events.end(), injected.begin(), injected.end());
    if (_background || _quitting) return;

    // Coming back to the window counts as a touch: the player is looking again.
    const bool touched =
        _cameBack || std::any_of(events.begin(), events.end(), [](const InputEvent& e) {
            return e.kind != InputEvent::Kind::Quit && e.kind != InputEvent::Kind::Background &&
                   e.kind != InputEvent::Kind::Foreground;
        });
    _cameBack = false;
    _sinceInput = touched ? 0.0 : _sinceInput + frameSeconds;
    _sinceDraw += frameSeconds;

    Time::BeginFrame(frameSeconds);
    World& world = World::Get();
    Input::ProcessFrame(events);
    _everyUpdate.OnNext();
    world.RunUpdate();
    world.RunLateUpdate();
    Tweens::Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
    Timers::Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
    _physics->Step(Time::DeltaTime());
    _backend->Audio().Advance(Time::UnscaledDeltaTime());
    world.EndOfFrame();
    if (!renderEnabled) return;
    // Idle: draw only at the idle rate (half a frame early still counts as due).
    if (_pacedFrame && idleDrawRate > 0 && _sinceInput >= idleAfterSeconds &&
        _sinceDraw + frameSeconds * 0.5 < 1.0 / idleDrawRate) {
        ++_framesHeld;
        return;
    }
    RenderIfChanged();
}

void Engine::DrawWhole() {
    _sinceDraw = 0;
    _backend->BeginFrame(clearColor);
    DrawScene(_backend->GetRenderer());
    _backend->EndFrame();
    ++_framesDrawn;
}

void Engine::Render() {
    DrawWhole();
    // What is on the canvas now is not the frame last written down.
    if (_damage) _damage->Forget();
}

void Engine::RenderIfChanged() {
    // Writing the frame down costs a walk over the tree; drawing it costs every pixel, so
    // only the pixels that can differ from the last frame are drawn.
    if (_backend->TakeRedrawRequest()) {
        Render();
        return;
    }
    Renderer& renderer = _backend->GetRenderer();
    if (!_damage) _damage = std::make_unique<FrameDamage>(renderer, _canvasWidth, _canvasHeight);
    _damage->Begin(clearColor);
    DrawScene(*_damage);
    const bool whole = _damage->Compare(_regions);
    if (whole || (!_regions.empty() && !_backend->KeepsCanvas())) {
        DrawWhole();
        return;
    }
    if (_regions.empty()) {
        ++_framesSkipped;
        return;
    }
    ++_framesInParts;
    for (const PixelRect& r : _regions) {
        _backend->BeginRegion(clearColor, r);
        DrawScene(renderer, _framesInParts);
    }
    _backend->EndRegions(_regions);
    _sinceDraw = 0;
    ++_framesDrawn;
    ++_framesDrawnInPart;
}

bool Engine::RunFrame() {
    const double now = _backend->NowSeconds();
    _frameStart = now;
    float dt = _lastFrameTime < 0 ? 0.0f : static_cast<float>(now - _lastFrameTime);
    _lastFrameTime = now;
    _pacedFrame = true;
    Step(dt);
    _pacedFrame = false;
    return !_quitting;
}

bool Engine::Iterate() {
    RunFrame();
    if (_quitting) return false;
    if (_background) {
        // Nothing runs in the background; only an event can bring the window back.
        _backend->WaitEvents(0.25);
        return !_quitting;
    }
    // Paced whatever the scene: a frame that finishes early waits for input or its time.
    // With vertical sync the present has already waited, and the rest is about nothing.
    const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const double spent = _backend->NowSeconds() - _frameStart;
    const double frame = 1.0 / fps;
    if (spent < frame) _backend->WaitEvents(frame - spent);
    return !_quitting;
}

void Engine::Run() {
    while (Iterate()) {
    }
    NotifyQuit();
}

void Engine::NotifyQuit() {
    if (_quitNotified) return;
    _quitNotified = true;
    World::Get().Broadcast([](Component& c) { c.OnApplicationQuit(); });
    _onQuit.OnNext();
}

}  // namespace engine
