// Cost of saving: a flush of 50 changed keys to a file-backed store, and a flush with
// nothing changed (the auto-save's common case when the player is idle).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"

namespace {

// A temporary folder holding a store with a save-sized set of keys.
struct StoreFixture {
    std::filesystem::path dir;
    std::unique_ptr<engine::KvStore> store;

    StoreFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "oden-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        engine::Log::SetQuiet(true);
        store = std::make_unique<engine::KvStore>((dir / "prefs.sqlite3").string());
        for (int i = 0; i < 300; ++i) {
            store->SetInt("int_" + std::to_string(i), i);
            store->SetString("text_" + std::to_string(i), std::string(200, char('a' + i % 26)));
        }
        store->Flush();
    }
    ~StoreFixture() {
        store.reset();
        engine::Log::SetQuiet(false);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_StoreFlushFiftyChanged(benchmark::State& state) {
    StoreFixture f;
    std::vector<std::string> keys;
    for (int i = 0; i < 50; ++i) keys.push_back("int_" + std::to_string(i * 6));
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) f.store->SetInt(key, round);
        if (!f.store->Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_StoreFlushFiftyChanged)->Unit(benchmark::kMicrosecond);

void BM_StoreFlushNothingChanged(benchmark::State& state) {
    StoreFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.store->Flush());
}
BENCHMARK(BM_StoreFlushNothingChanged);

}  // namespace
