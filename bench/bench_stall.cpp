// The stall's own costs: one main-scene frame with three guests seated and the balloon
// layer full (physics included), the catch-up step after a year away, and how many hours
// of play `oden sim` gets through in a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/headless_game.hpp"
#include "cli/sim_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "save/save_manager.hpp"

namespace {
using Yorrel::Cli::HeadlessGame;
constexpr int64_t kTicksPerSecond = 10'000'000;

constexpr int64_t kSimStartTicks = 639'036'000'000'000'000LL;  // where `oden sim` starts its clock

/// A stall where three guests have voiced their complaints: half an hour of steady play by
/// the autoplayer, then a day away (the catch-up fills the balloon layer).
void PrepareFullStall(const std::filesystem::path& store) {
    std::filesystem::remove(store);
    Yorrel::Cli::SimOptions o;
    o.hours = 0.5;
    o.seed = 2;
    o.storePath = store.string();
    o.assetRoots = {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    std::ostringstream out, err;
    Yorrel::Cli::RunSim(o, out, err);
    engine::Log::SetQuiet(true);
    engine::Resources::SetRoots(o.assetRoots);
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(o.storePath));
    engine::DeviceClock::Set(kSimStartTicks + int64_t(1800 + 86400) * kTicksPerSecond);
    HeadlessGame::FreshProcessState();
}

void BM_MainSceneFrameThreeGuestsFullLayer(benchmark::State& state) {
    const auto store = std::filesystem::temp_directory_path() / "oden-bench-frame.sqlite3";
    PrepareFullStall(store);
    HeadlessGame game;
    game.Open(0);
    for (int i = 0; i < 45; ++i) game.Step();
    state.counters["seated"] = double(3 - std::count(Yorrel::SaveManager::Instance()->SeatGuestIds.begin(),
                                                      Yorrel::SaveManager::Instance()->SeatGuestIds.end(), -1));
    state.counters["balloons"] = double(Yorrel::Scene::Main::Balloon::BalloonManager::GetAllBalloonCount());
    for (auto _ : state) game.Step();
    game.Close();
    std::filesystem::remove(store);
}
BENCHMARK(BM_MainSceneFrameThreeGuestsFullLayer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening the stall and its first frame, after `awayDays` days away. The difference
// between a year and no time away is the catch-up step.
void BM_OpenAndFirstFrameAfterDaysAway(benchmark::State& state) {
    const auto store = std::filesystem::temp_directory_path() / "oden-bench-stall.sqlite3";
    PrepareFullStall(store);
    HeadlessGame game;
    game.Open(0);
    for (int i = 0; i < 45; ++i) game.Step();
    game.Close();
    const int64_t saved = engine::DeviceClock::NowTicks();
    for (auto _ : state) {
        state.PauseTiming();
        engine::DeviceClock::Set(saved + state.range(0) * 86400 * kTicksPerSecond);
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(store.string()));
        state.ResumeTiming();
        game.Open(0);
        game.Step();
        state.PauseTiming();
        // Quit without saving, so every round starts from the same store.
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        game.Close();
        state.ResumeTiming();
    }
    std::filesystem::remove(store);
}
BENCHMARK(BM_OpenAndFirstFrameAfterDaysAway)->Arg(0)->Arg(365)->Unit(benchmark::kMillisecond);

void BM_SimHoursPerSecond(benchmark::State& state) {
    Yorrel::Cli::SimOptions o;
    o.hours = 0.5;
    o.assetRoots = {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (Yorrel::Cli::RunSim(o, out, err) != 0) state.SkipWithError("sim could not start");
    }
    state.counters["sim_hours/s"] = benchmark::Counter(o.hours * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimHoursPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace
