// Cost of the store's backups: a whole copy of a save-sized store (written whole, synced and
// renamed), which runs on a thread of its own, and what the frame loop itself pays: the
// look at the date a few times a second, and starting the copy's thread once a day.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "save/save_backups.hpp"

namespace {

// A store shaped like a player's: some thirty keys, the collections a few kilobytes each.
struct SaveFixture {
    std::filesystem::path dir;
    std::string path;

    SaveFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "oden-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        engine::Log::SetQuiet(true);
        path = (dir / "prefs.sqlite3").string();
        engine::KvStore store(path);
        for (int i = 0; i < 20; ++i) store.SetInt("int_" + std::to_string(i), i);
        for (int i = 0; i < 10; ++i)
            store.SetString("list_" + std::to_string(i), std::string(2000, char('A' + i)));
        store.Flush();
    }
    ~SaveFixture() {
        engine::Log::SetQuiet(false);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_BackupWholeCopy(benchmark::State& state) {
    SaveFixture f;
    const std::string target = (f.dir / "copy.sqlite3").string();
    std::string why;
    for (auto _ : state)
        if (!engine::KvStore::WriteCopy(f.path, target, why)) state.SkipWithError(why.c_str());
}
BENCHMARK(BM_BackupWholeCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackupDateLookOnTheFrameLoop(benchmark::State& state) {
    std::string last = Yorrel::SaveData::SaveBackups::DayStamp(engine::DeviceClock::NowTicks());
    for (auto _ : state) {
        const std::string day =
            Yorrel::SaveData::SaveBackups::DayStamp(engine::DeviceClock::NowTicks());
        benchmark::DoNotOptimize(day == last);
    }
}
BENCHMARK(BM_BackupDateLookOnTheFrameLoop);

void BM_BackupStartOnTheFrameLoop(benchmark::State& state) {
    SaveFixture f;
    const Yorrel::SaveData::SaveBackups backups(f.path);
    int day = 0;
    for (auto _ : state) {
        std::string why;
        std::thread worker(
            [&, stamp = "day-" + std::to_string(++day)] { backups.TakeDaily(stamp, why); });
        state.PauseTiming();
        worker.join();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackupStartOnTheFrameLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
