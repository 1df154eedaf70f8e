// Headless play speed: how long the autoplayer needs for ten minutes of stall time at
// 45 frames a second (27000 frames with guests, balloons and taps).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "cli/sim_command.hpp"

namespace {

void BM_SimTenMinutes(benchmark::State& state) {
    Yorrel::Cli::SimOptions o;
    o.hours = 10.0 / 60.0;
    o.assetRoots = {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (Yorrel::Cli::RunSim(o, out, err) != 0) state.SkipWithError("sim could not start");
        benchmark::DoNotOptimize(out.str());
    }
    state.counters["frames/s"] = benchmark::Counter(27000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
