// The stall's own costs: a whole save, one main-scene frame with three guests seated and the
// balloon layer full (physics included), the catch-up step after a year away, and how many hours of
// play `oden sim` gets through in a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/headless_game.hpp"
#include "cli/sim_command.hpp"
#include "cli/sim_record.hpp"
#include "engine/engine.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "full_stall.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_key.hpp"
#include "save/save_manager.hpp"

namespace {
using oden_bench::kSimStartTicks;
using oden_bench::kTicksPerSecond;
using Yorrel::Cli::HeadlessGame;

/// The stall with pictures from the source tree's generated assets.
void PrepareFullStall(const std::filesystem::path& store) {
    oden_bench::PrepareFullStall(store,
                                 {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"},
                                 {-300.0f, -250.0f}, {120.0f, 110.0f});
}

void BM_MainSceneFrameThreeGuestsFullLayer(benchmark::State& state) {
    const auto store = std::filesystem::temp_directory_path() / "oden-bench-frame.sqlite3";
    PrepareFullStall(store);
    HeadlessGame game;
    game.Open(0);
    for (int i = 0; i < 45; ++i) game.Step();
    state.counters["seated"] =
        double(3 - std::count(Yorrel::SaveManager::Instance()->SeatGuestIds.begin(),
                              Yorrel::SaveManager::Instance()->SeatGuestIds.end(), -1));
    state.counters["balloons"] =
        double(Yorrel::Scene::Main::Balloon::BalloonManager::GetAllBalloonCount());
    for (auto _ : state) game.Step();
    game.Close();
    std::filesystem::remove(store);
}
BENCHMARK(BM_MainSceneFrameThreeGuestsFullLayer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The return to a running stall (window brought back from the background) and the frame
// after it, after `seconds` away: the time away is applied in one catch-up step.
void BM_ReturnAfterTimeAway(benchmark::State& state) {
    const auto store = std::filesystem::temp_directory_path() / "oden-bench-return.sqlite3";
    PrepareFullStall(store);
    const int64_t start = engine::DeviceClock::NowTicks();
    for (auto _ : state) {
        state.PauseTiming();
        engine::DeviceClock::Set(start);
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(store.string()));
        HeadlessGame game;
        game.Open(0);
        for (int i = 0; i < 5; ++i) game.Step();
        game.Engine().SetBackground(true);
        engine::DeviceClock::Advance(double(state.range(0)));
        state.ResumeTiming();
        game.Engine().SetBackground(false);
        game.Step();
        state.PauseTiming();
        // Quit without saving, so every round starts from the same store.
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        game.Close();
        state.ResumeTiming();
    }
    std::filesystem::remove(store);
}
BENCHMARK(BM_ReturnAfterTimeAway)->Arg(10)->Arg(365 * 86400)->Unit(benchmark::kMillisecond);

// One whole save as the auto-save makes it, store flushes included, of a large scenario:
// twenty characters with twenty-five heard complaints each, thirty balloons, three seats.
void BM_WholeSave(benchmark::State& state) {
    const auto store = std::filesystem::temp_directory_path() / "oden-bench-save.sqlite3";
    PrepareFullStall(store);
    HeadlessGame game;
    game.Open(0);
    for (int i = 0; i < 45; ++i) game.Step();
    Yorrel::SaveManager* save = Yorrel::SaveManager::Instance();
    for (int c = 1; c <= 20; ++c) {
        Yorrel::SaveData::GuchiTable heard;
        for (int g = 1; g <= 25; ++g) heard.Set(g, {g * 3, g % 2 == 0, g % 3 == 0});
        save->Guchies.Set(c, heard);
        save->Guests.Set(c, {c * 40, true, c % 4 == 0, false});
    }
    state.counters["balloons"] =
        double(Yorrel::Scene::Main::Balloon::BalloonManager::GetAllBalloonCount());
    for (auto _ : state) {
        save->Money += 1;  // something to write, as after any play
        save->Save(true);
    }
    game.Close();
    std::filesystem::remove(store);
}
BENCHMARK(BM_WholeSave)->Unit(benchmark::kMicrosecond);

/// Half an hour of play; argument 0: the game's own frames throughout, 1: the default.
void BM_SimHoursPerSecond(benchmark::State& state) {
    Yorrel::Cli::SimOptions o;
    o.hours = 0.5;
    if (state.range(0) == 0) o.step = 0;
    o.assetRoots = {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (Yorrel::Cli::RunSim(o, out, err) != 0) state.SkipWithError("sim could not start");
    }
    state.counters["sim_hours/s"] =
        benchmark::Counter(o.hours * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimHoursPerSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// `oden sim --scenario 0 --hours 60` as shipped: the run ends when the last ending sends the
/// player to the title (about 30 hours in). Reported as times real time.
void BM_SimMainScenario60Hours(benchmark::State& state) {
    Yorrel::Cli::SimOptions o;
    o.hours = 60;
    o.assetRoots = {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    double played = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        Yorrel::Cli::SimRecord record;
        if (Yorrel::Cli::RunSim(o, out, err, &record) != 0 || record.samples.empty())
            state.SkipWithError("sim could not start");
        else
            played += record.samples.back().at;
    }
    state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimMainScenario60Hours)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
