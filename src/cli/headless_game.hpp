#pragma once
// The game as a process without a window: services, master data and the stall scene on
// the headless backend, opened and closed the way the app starts and quits. Shared by
// `oden sim` and the benchmarks.
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace Yorrel::Cli {

class HeadlessGame {
public:
    /// Frame length of every step: the game's 45 frames a second.
    static constexpr float kFrame = 1.0f / 45.0f;
    /// Longest physics step of a long frame. The balloons are slow and soft: coarser steps
    /// move them as the game's frames do, and each step has a fixed cost.
    static constexpr float kLongFrameStep = 1.0f / 15.0f;

    HeadlessGame();
    ~HeadlessGame();

    /// Starts like a fresh process on the shared store: services, the start-up loader,
    /// the given scenario, then the main scene (built on the next step). False when the
    /// master data of that scenario cannot be read.
    bool Open(int scenario);
    /// Starts like the app itself: every scene registered and the first one ("Splash")
    /// loaded, which creates the services and runs the start-up loader.
    bool Launch();
    /// Draws frames through the SDL backend (offscreen driver without a display) instead of
    /// the headless one, so that Capture can take pictures. Set before Open.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    /// Runs the next frame drawn and writes it as a PNG; false when it cannot.
    bool StepAndCapture(const std::string& pngPath);
    /// Quits: the game's inactive handler saves and the store reaches the disk. The next
    /// Open starts a new engine, so every value of the run is fresh, as for a new process;
    /// the store, the device clock, the asset roots and the random stream carry over.
    void Close();
    bool IsOpen() const { return _engine != nullptr; }
    /// The running engine (only while open).
    engine::Engine& Engine() { return *_engine; }

    /// One frame of kFrame seconds; the device clock moves on by the same amount.
    void Step() { Step(kFrame); }
    /// One frame of the given length (at most a second, the engine's longest frame).
    void Step(float seconds);

private:
    /// The engine on its backend, with every scene of the game registered.
    bool StartEngine();

    std::unique_ptr<engine::Engine> _engine;
    std::string _firstScene;
    bool _drawing = false;
};

}  // namespace Yorrel::Cli
