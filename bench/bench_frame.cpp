// What a frame of the stall costs the player's machine: an idle one where nothing on screen
// changes, a drawn one with thirty balloons through the SDL backend (window-less), and the
// spread of headless main-scene frames with three guests and thirty balloons.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/asset_roots.hpp"
#include "cli/headless_game.hpp"
#include "cli/sim_command.hpp"
#include "engine/engine.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "full_stall.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_key.hpp"

namespace {
using Yorrel::Cli::HeadlessGame;

struct Stall {
    explicit Stall(bool drawing) {
        if (drawing) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        oden_bench::PrepareFullStall(store, Yorrel::Cli::DefaultAssetRoots(""), {-240.0f, -220.0f},
                                     {96.0f, 90.0f});
        game.SetDrawing(drawing);
        game.Open(0);
        for (int i = 0; i < 90; ++i) game.Step();
    }
    ~Stall() {
        game.Close();
        std::filesystem::remove(store);
    }
    // Per process: another run of the benchmarks on the same machine would share the file.
    std::filesystem::path store = std::filesystem::temp_directory_path() /
                                  ("oden-bench-draw-" + std::to_string(getpid()) + ".sqlite3");
    HeadlessGame game;
};

// A frame in which nothing on screen changes: the stall with its clock stopped (as while a
// popup holds it), drawn through the SDL backend whenever the engine decides to draw.
void BM_IdleStallFrameOffscreen(benchmark::State& state) {
    Stall stall(true);
    engine::Engine& e = stall.game.Engine();
    engine::Time::SetTimeScale(0);
    e.renderEnabled = true;
    for (int i = 0; i < 5; ++i) e.Step(HeadlessGame::kFrame);
    for (auto _ : state) e.Step(HeadlessGame::kFrame);
    e.renderEnabled = false;
    engine::Time::SetTimeScale(1);
}
BENCHMARK(BM_IdleStallFrameOffscreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole frame that is drawn: three guests, thirty balloons drifting, every pixel through
// the SDL software renderer (the frame is drawn whether or not it changed).
void BM_DrawnStallFrameOffscreen(benchmark::State& state) {
    Stall stall(true);
    engine::Engine& e = stall.game.Engine();
    // A few of the measured frames as pictures, to compare a drawing change before and after.
    if (const char* dir = std::getenv("ODEN_BENCH_PICTURES")) {
        std::filesystem::create_directories(dir);
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < 30; ++i) stall.game.Step();
            stall.game.StepAndCapture(
                (std::filesystem::path(dir) / ("stall-" + std::to_string(k) + ".png")).string());
        }
    }
    state.counters["balloons"] =
        double(Yorrel::Scene::Main::Balloon::BalloonManager::GetAllBalloonCount());
    for (auto _ : state) {
        e.Step(HeadlessGame::kFrame);
        e.Render();
    }
}
BENCHMARK(BM_DrawnStallFrameOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The same frames for every run, so that two builds are compared on the same scenes.
BENCHMARK(BM_DrawnStallFrameOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the loop pays for a frame of the drifting stall: only the parts that changed are
// drawn (or nothing, when nothing did), the rest of the canvas is kept.
void BM_DriftingStallFrameOffscreen(benchmark::State& state) {
    Stall stall(true);
    engine::Engine& e = stall.game.Engine();
    e.renderEnabled = true;
    for (int i = 0; i < 5; ++i) e.Step(HeadlessGame::kFrame);
    const int64_t drawn = e.FramesDrawn(), inPart = e.FramesDrawnInPart();
    int64_t frames = 0;
    for (auto _ : state) {
        e.Step(HeadlessGame::kFrame);
        ++frames;
    }
    e.renderEnabled = false;
    state.counters["drawn_share"] = double(e.FramesDrawn() - drawn) / double(frames);
    state.counters["in_part_share"] = double(e.FramesDrawnInPart() - inPart) / double(frames);
}
BENCHMARK(BM_DriftingStallFrameOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int kSpreadFrames = 2000;

double Micros(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since)
        .count();
}

std::vector<double> TimeFrames(Stall& stall) {
    std::vector<double> us;
    us.reserve(kSpreadFrames);
    for (int i = 0; i < kSpreadFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        stall.game.Step();
        us.push_back(Micros(t0));
    }
    return us;
}

void SpreadCounters(benchmark::State& state, std::vector<double> us, const std::string& prefix) {
    std::sort(us.begin(), us.end());
    state.counters[prefix + "p50_us"] = us[us.size() / 2];
    state.counters[prefix + "p99_us"] = us[us.size() * 99 / 100];
    state.counters[prefix + "max_us"] = us.back();
}

// The p99 this machine gives to pieces of plain arithmetic as long as the frames' median:
// what interrupts and neighbours add to any frame of that length, whatever it does.
double MachineP99(double medianUs) {
    volatile float x = 1.0f;
    auto spin = [&x](int n) {
        for (int k = 0; k < n; ++k) x = x * 0.999999f + 1e-6f;
    };
    const auto c0 = std::chrono::steady_clock::now();
    spin(1'000'000);
    const double perSpin = Micros(c0) / 1e6;
    const int n = std::max(1, int(medianUs / perSpin));
    std::vector<double> us;
    for (int i = 0; i < kSpreadFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        spin(n);
        us.push_back(Micros(t0));
    }
    std::sort(us.begin(), us.end());
    return us[us.size() * 99 / 100];
}

// The spread of headless main-scene frames (no drawing): 2000 frames timed one by one.
void BM_HeadlessStallFrameSpread(benchmark::State& state) {
    Stall stall(false);
    std::vector<double> us;
    for (auto _ : state) us = TimeFrames(stall);
    SpreadCounters(state, us, "");
    state.counters["machine_p99_us"] = MachineP99(state.counters["p50_us"]);
    state.counters["balloons"] =
        double(Yorrel::Scene::Main::Balloon::BalloonManager::GetAllBalloonCount());
}
BENCHMARK(BM_HeadlessStallFrameSpread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

// The same 2000 frames played three times from the same stall, each frame's quickest
// time kept: what the frames themselves cost, with the machine's interruptions mostly
// filtered out (a frame is seldom hit in all three plays).
void BM_HeadlessStallFrameOwnSpread(benchmark::State& state) {
    std::vector<double> best;
    for (auto _ : state) {
        for (int play = 0; play < 3; ++play) {
            Stall stall(false);
            const std::vector<double> us = TimeFrames(stall);
            if (best.empty()) best = us;
            for (size_t i = 0; i < best.size(); ++i) best[i] = std::min(best[i], us[i]);
        }
    }
    SpreadCounters(state, best, "own_");
}
BENCHMARK(BM_HeadlessStallFrameOwnSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
