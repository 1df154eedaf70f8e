// The game played on a store file by a child process that is SIGKILLed at a chosen write
// of the store, again and again on the same file, as a player whose machine keeps dying.
// After each kill the store must open, hold every key of a save, readable and consistent,
// and the game must start from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "cli/headless_game.hpp"
#include "cli/sim_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "save/save_key.hpp"
#include "save/save_manager.hpp"
#include "support/counting_vfs.hpp"

namespace Yorrel::Cli {
namespace {

using testsupport::InstallCountingVfs;
using testsupport::killAt;
using testsupport::killBefore;
using testsupport::writes;

// --- The game on the store, in a child process. ---

std::vector<std::filesystem::path> AssetRoots() {
    return {std::filesystem::path(ODEN_BINARY_DIR) / "assets/Resources",
            std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
}

SimOptions Play(const std::string& store, uint64_t seed) {
    SimOptions o;
    o.storePath = store;
    o.hours = 0.1;
    o.seed = seed;
    o.aways = {{600, 0.05}};  // a quit and a return with its catch-up save
    o.assetRoots = AssetRoots();
    return o;
}

struct Outcome {
    bool killed = false;
    int exitStatus = 0;
    int64_t writes = 0;  // of a run that was not killed
};

Outcome RunChild(const SimOptions& o, int64_t dieAt, bool before) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
        close(fds[0]);
        killAt = dieAt;
        killBefore = before;
        InstallCountingVfs();
        std::ostringstream out, err;
        const int status = RunSim(o, out, err);
        if (write(fds[1], &writes, sizeof writes) != sizeof writes) _exit(9);
        _exit(status);
    }
    close(fds[1]);
    Outcome result;
    int status = 0;
    if (read(fds[0], &result.writes, sizeof result.writes) != sizeof result.writes)
        result.writes = 0;
    close(fds[0]);
    waitpid(pid, &status, 0);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// --- What the store must hold after a kill. ---

std::vector<std::string> SaveKeys() {
    using SaveData::SaveKey;
    std::vector<std::string> keys = {SaveKey::PREF_KEY_SAVE_COMMON_VERSION,
                                     SaveKey::PREF_KEY_PLAYING_SCENARIO_ID,
                                     SaveKey::PREF_KEY_IS_FIRST_LAUNCH,
                                     SaveKey::PREF_KEY_IS_BGM,
                                     SaveKey::PREF_KEY_IS_SE,
                                     SaveKey::PREF_KEY_IS_NOTIFICATION,
                                     SaveKey::PREF_KEY_IS_REVEW,
                                     SaveKey::PREF_KEY_REVIEW_COUNT};
    for (const char* k :
         {SaveKey::PREF_KEY_SAVE_SCENARIO_VERSION, SaveKey::PREF_KEY_IS_SAVE_INITED,
          SaveKey::PREF_KEY_RELEASE_FOOD_IDS, SaveKey::PREF_KEY_RELEASE_GUEST,
          SaveKey::PREF_KEY_MONEY, SaveKey::PREF_KEY_SEAT_GUEST_IDS,
          SaveKey::PREF_KEY_SEAT_GUEST_SEATS, SaveKey::PREF_KEY_BALLOONS,
          SaveKey::PREF_KEY_SERVED_FOOD_IDS, SaveKey::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME,
          SaveKey::PREF_KEY_GUEST_APPER_COUNTUP, SaveKey::PREF_KEY_GAME_START_TIME,
          SaveKey::PREF_KEY_PLAY_TIME_SUM, SaveKey::PREF_KEY_GAME_TIME,
          SaveKey::PREF_KEY_IS_GAME_CLEAR})
        keys.push_back(std::string(k) + "_0");
    return keys;
}

// Starts the game on a copy of the store (so the check itself writes nothing the next child
// sees) and returns the play time it found; fails the test on anything amiss.
int64_t CheckStartsFrom(const std::string& store, const std::string& copy) {
    namespace fs = std::filesystem;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix);
    fs::copy_file(store, copy);
    if (fs::exists(store + "-wal")) fs::copy_file(store + "-wal", copy + "-wal");

    engine::Resources::SetRoots(AssetRoots());
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(copy));
    engine::KvStore& kv = engine::KvStore::Shared();
    EXPECT_FALSE(kv.Refused());
    for (const std::string& key : SaveKeys()) EXPECT_TRUE(kv.HasKey(key)) << key;
    for (const std::string& key : kv.Keys())
        EXPECT_EQ(key.find(engine::KvStore::kCorruptSuffix), std::string::npos) << key;
    const int32_t storedMoney = kv.GetInt("PREF_KEY_MONEY_0", -1);

    engine::Random::Shared().Seed(1);
    int64_t played = -1;
    {
        HeadlessGame game;
        EXPECT_TRUE(game.Open(0));
        for (int i = 0; i < 3; ++i) game.Step();
        EXPECT_NE(engine::World::Get().Find("GameManager"), nullptr) << "the stall did not start";
        if (const SaveManager* save = SaveManager::Instance()) {
            EXPECT_TRUE(save->LoadErrors().empty()) << save->LoadErrors().front();
            EXPECT_EQ(save->Money, storedMoney);
            for (const auto& [guestId, guest] : save->Guests) {
                EXPECT_TRUE(kv.HasKey(SaveData::GuchiKey(guestId, "_0")))
                    << "guest " << guestId << " without complaints";
            }
            for (int seated : save->SeatGuestIds)
                EXPECT_TRUE(seated == -1 || save->Guests.Contains(seated))
                    << "seated guest " << seated << " never met";
            played = save->PlayTimeSum;
        }
        game.Close();
    }
    engine::KvStore::SetShared(nullptr);
    return played;
}

TEST(StoreCrashTest, AGameKilledAtStoreWritesAlwaysRestartsFromAWholeSave) {
    engine::testing::ScratchDir dir;
    const std::string store = dir.File("prefs.sqlite3"), copy = dir.File("copy.sqlite3");
    engine::Log::SetQuiet(true);
    engine::DeviceClock::Set(0);  // the children set their own clock

    // One whole run first: the store holds a save, and the run's writes give the range to strike
    // in.
    const Outcome whole = RunChild(Play(store, 1), -1, false);
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.exitStatus, 0);
    ASSERT_GT(whole.writes, 10);
    int64_t played = CheckStartsFrom(store, copy);
    ASSERT_GT(played, 0);

    std::mt19937_64 rng(20261224);
#if defined(__SANITIZE_ADDRESS__)
    const int rounds = 6;  // the sanitizer build plays some twenty times slower
#else
    const int rounds = 30;
#endif
    int kills = 0, ranThrough = 0, before = 0, progressed = 0;
    int64_t range = whole.writes;  // narrowed to the writes of the shortest whole run seen
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int64_t dieAt = 1 + int64_t(rng() % uint64_t(range));
        const bool strikeBefore = rng() % 2 == 0;
        const Outcome run = RunChild(Play(store, 2 + uint64_t(round)), dieAt, strikeBefore);
        if (run.killed) {
            ++kills;
            before += strikeBefore;
        } else {
            ASSERT_EQ(run.exitStatus, 0) << "the game did not start from the last store";
            ++ranThrough;
            range = std::min(range, std::max<int64_t>(run.writes, 1));
        }
        const int64_t now = CheckStartsFrom(store, copy);
        ASSERT_FALSE(HasFailure())
            << "after a kill at write " << dieAt << (strikeBefore ? " (before it)" : " (after it)");
        EXPECT_GE(now, played) << "a save older than the last start came back";
        progressed += now > played;
        played = now;
    }
    engine::Log::SetQuiet(false);
    engine::DeviceClock::UseRealClock();
    EXPECT_GE(kills, rounds / 2);
    // Not asserted beyond that, but shows how the kills fell.
    std::printf(
        "store crash test: %d rounds, %d killed (%d before the write, %d after), %d ran through; "
        "%lld writes in a whole run; the saved play time moved on in %d rounds, to %lld s\n",
        rounds, kills, before, kills - before, ranThrough, static_cast<long long>(whole.writes),
        progressed, static_cast<long long>(played));
}

}  // namespace
}  // namespace Yorrel::Cli
