#pragma once
// The stall the frame benchmarks measure: half an hour of steady play by the autoplayer at the
// game's own frames (three guests seated), then thirty balloons of the seated guests on a
// grid, as if nobody had tapped for a while.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/sim_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_key.hpp"

namespace oden_bench {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kSimStartTicks = 639'036'000'000'000'000LL;  // `oden sim`'s clock start

/// Plays the store at `store` with pictures from `roots`, fills its layer with six columns of
/// five balloons from `first`, `spacing` apart, and sets the clock a minute past the play.
inline void PrepareFullStall(const std::filesystem::path& store,
                             std::vector<std::filesystem::path> roots, engine::Vec2 first,
                             engine::Vec2 spacing) {
    std::filesystem::remove(store);
    Yorrel::Cli::SimOptions o;
    o.hours = 0.5;
    o.seed = 2;
    o.storePath = store.string();
    o.step = 0;  // the game's own frames, so the stall is the same whatever the sim's default
    o.assetRoots = std::move(roots);
    std::ostringstream out, err;
    Yorrel::Cli::RunSim(o, out, err);
    engine::Log::SetQuiet(true);
    engine::Resources::SetRoots(o.assetRoots);
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(o.storePath));
    using namespace Yorrel::SaveData;
    const auto seats =
        PrefsUtility::LoadList<IntList>(std::string(SaveKey::PREF_KEY_SEAT_GUEST_IDS) + "_0");
    std::vector<int> seated;
    if (seats)
        for (int id : seats.value().items)
            if (id > 0) seated.push_back(id);
    if (!seated.empty()) {
        BalloonList full;
        for (int i = 0; i < 30; ++i) {
            Entity::Balloon b;
            b.guestId = seated[size_t(i) % seated.size()];
            b.guchiId = 1 + i / 3 % 4;
            b.totalTime = 60.0f;
            b.price = 30;
            b.posX = first.x + spacing.x * float(i % 6);
            b.posY = first.y + spacing.y * float(i / 6);
            full.Add(b);
        }
        PrefsUtility::SaveList(std::string(SaveKey::PREF_KEY_BALLOONS) + "_0", full);
        engine::KvStore::Shared().Flush();
    }
    engine::DeviceClock::Set(kSimStartTicks + int64_t(1800 + 60) * kTicksPerSecond);
}

}  // namespace oden_bench
