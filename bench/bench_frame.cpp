// What a frame of the stall costs the player's machine: an idle one where nothing on screen
// changes, a drawn one with thirty balloons through the SDL backend (window-less), and the
// spread of headless main-scene frames with three guests and thirty balloons.
#include <benchmark/benchmark.h>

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
    std::filesystem::path store =
        std::filesystem::temp_directory_path() / "oden-bench-draw.sqlite3";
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

// The spread of headless main-scene frames (no drawing): 2000 frames timed one by one.
void BM_HeadlessStallFrameSpread(benchmark::State& state) {
    Stall stall(false);
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        for (int i = 0; i < 2000; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            stall.game.Step();
            us.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    state.counters["balloons"] =
        double(Yorrel::Scene::Main::Balloon::BalloonManager::GetAllBalloonCount());
}
BENCHMARK(BM_HeadlessStallFrameSpread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
