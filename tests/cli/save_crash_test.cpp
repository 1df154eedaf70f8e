// A process killed at any write of an import (the backup of the store, then the store's
// own transaction) or of a backup leaves the store as it was or as imported, and a backup
// as it was or whole, never a mix. The child dies at each write in turn, before or just
// after it reaches the file.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/save_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"
#include "save/save_backups.hpp"
#include "save/save_code.hpp"
#include "support/counting_vfs.hpp"

namespace Yorrel::Cli {
namespace {
namespace fs = std::filesystem;
using SaveData::StoreImage;

std::vector<fs::path> AssetRoots() {
    return {fs::path(ODEN_BINARY_DIR) / "assets/Resources",
            fs::path(ODEN_SOURCE_DIR) / "assets/Resources"};
}

// Stores the game starts from (no block saved yet), big enough to span many pages, and
// different in every key, so that any mix shows.
StoreImage Image(char fill, int32_t language) {
    StoreImage image;
    image.entries.emplace_back("LANGUAGE_SETTING", language);
    // Note i is 1500 copies of the letter fill + i: Image('a', 1) runs from 'a' to 'j' and
    // Image('A', 4) from 'A' to 'J', so the two share their keys but no value.
    for (int i = 0; i < 10; ++i)
        image.entries.emplace_back("NOTE_" + std::to_string(10 + i),
                                   std::string(1500, char(fill + i % 20)));
    return image;
}

// Makes the store anew from nothing. A killed child can leave a -wal and -shm that belong to the
// old file, so they go with it. The handle is gone on return, before InChild forks, as SQLite
// connections must not be carried across a fork.
void Fill(const std::string& path, const StoreImage& image) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    engine::KvStore store(path);
    ASSERT_TRUE(image.ReplaceContentsOf(store));
}

// Opening the store lets SQLite recover from what the killed child left behind, so the image is
// what the next start would find.
StoreImage Read(const std::string& path) {
    engine::KvStore store(path);
    EXPECT_FALSE(store.Refused()) << path;
    return StoreImage::Of(store);
}

// A child that was killed has exitStatus -1 and writes 0, since it never got to report them.
struct Outcome {
    bool killed = false;
    int exitStatus = -1;
    int64_t writes = 0;
};

// Runs `work` in a child that dies at write `dieAt` (-1: never).
template <class F>
Outcome InChild(int64_t dieAt, bool before, F work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        // Set up only after the fork, so the parent's Fill and Read are neither counted nor
        // killed.
        testsupport::killAt = dieAt;
        testsupport::killBefore = before;
        testsupport::InstallCountingVfs();
        const int status = work();
        if (write(fds[1], &testsupport::writes, sizeof testsupport::writes) !=
            sizeof testsupport::writes)
            _exit(9);
        // _exit skips the exit handlers and stream buffers copied from the parent, which would
        // otherwise run or print twice.
        _exit(status);
    }
    // With the parent's write end open, the read below would never see the end of the pipe when a
    // killed child wrote nothing, and would wait for ever.
    close(fds[1]);
    Outcome o;
    if (read(fds[0], &o.writes, sizeof o.writes) != sizeof o.writes) o.writes = 0;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Only SIGKILL counts: a child that crashes otherwise gets killed false and exitStatus -1,
    // which the tests refuse.
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    o.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(SaveCrashTest, AnImportKilledAtAnyWriteLeavesTheOldStoreOrTheNewOne) {
    engine::testing::ScratchDir dir;
    engine::Log::SetQuiet(true);
    const std::string store = dir.File("prefs.sqlite3");
    const StoreImage before = Image('a', 1), imported = Image('A', 4);
    const std::string code = SaveData::SaveCode::Encode(imported, "0.0.1");
    auto import = [&] {
        std::istringstream in(code);
        std::ostringstream out, err;
        return RunSaveCommand({"import", "-", "--store", store}, "", AssetRoots(), in, out, err);
    };

    Fill(store, before);
    // A run that is never killed proves the import works and gives the number of writes the loop
    // then goes through.
    const Outcome whole = InChild(-1, false, import);
    ASSERT_EQ(whole.exitStatus, 0);
    ASSERT_TRUE(Read(store) == imported);
    ASSERT_GT(whole.writes, 20);

#if defined(__SANITIZE_ADDRESS__)
    const int64_t stride = 3;  // the sanitizer build starts each child far slower
#else
    const int64_t stride = 1;
#endif
    int kills = 0, old = 0, replaced = 0;
    for (int64_t at = 1; at <= whole.writes; at += stride) {
        for (bool strikeBefore : {true, false}) {
            SCOPED_TRACE("killed at write " + std::to_string(at) +
                         (strikeBefore ? " (before it)" : " (after it)"));
            // A backup left by the round before would break the count of exactly one below.
            fs::remove_all(dir.File("backups"));
            Fill(store, before);
            const Outcome o = InChild(at, strikeBefore, import);
            ASSERT_TRUE(o.killed || o.exitStatus == 0) << o.exitStatus;
            kills += o.killed;
            const StoreImage now = Read(store);
            const bool isOld = now == before, isNew = now == imported;
            EXPECT_TRUE(isOld || isNew) << "a mix of " << now.entries.size() << " keys";
            old += isOld;
            replaced += isNew;
            // Replaced only after the store before it was kept whole.
            if (isNew) {
                const auto kept = SaveData::SaveBackups(store).List();
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(Read(kept[0].path) == before);
            }
        }
    }
    engine::Log::SetQuiet(false);
    // With stride 1 and 30 writes there are 60 children, and more than 30 of them must have died;
    // otherwise the kill is not taking hold and the checks above prove little.
    EXPECT_GT(kills, whole.writes / stride);
    EXPECT_GT(old, 0);
    EXPECT_GT(replaced, 0);
}

TEST(SaveCrashTest, ABackupKilledAtAnyWriteIsAbsentOrWhole) {
    engine::testing::ScratchDir dir;
    engine::Log::SetQuiet(true);
    const std::string store = dir.File("prefs.sqlite3"), target = dir.File("copy.sqlite3");
    const StoreImage earlier = Image('a', 1), now = Image('A', 4);
    auto copy = [&] {
        std::string why;
        return engine::KvStore::WriteCopy(store, target, why) ? 0 : 1;
    };
    Fill(store, now);
    // Counted with no copy at the target. The same count serves the rounds over an older copy,
    // where a child that finishes unharmed is accepted too.
    const Outcome whole = InChild(-1, false, copy);
    ASSERT_EQ(whole.exitStatus, 0);
    ASSERT_GT(whole.writes, 10);

    for (bool overOlder : {false, true}) {
        for (int64_t at = 1; at <= whole.writes; ++at) {
            for (bool strikeBefore : {true, false}) {
                SCOPED_TRACE((overOlder ? "over an older copy, " : "") + std::string("write ") +
                             std::to_string(at) + (strikeBefore ? " before" : " after"));
                for (const char* suffix : {"", ".part", "-wal", "-shm"})
                    fs::remove(target + suffix);
                if (overOlder) {
                    Fill(target, earlier);
                    for (const char* suffix : {"-wal", "-shm"}) fs::remove(target + suffix);
                }
                const Outcome o = InChild(at, strikeBefore, copy);
                ASSERT_TRUE(o.killed || o.exitStatus == 0);
                // A missing copy is right only if there was none before. Read must not be reached
                // then, as opening the path would make an empty store there.
                if (!fs::exists(target)) {
                    EXPECT_FALSE(overOlder) << "the older copy was lost";
                    continue;
                }
                const StoreImage got = Read(target);
                EXPECT_TRUE(got == now || (overOlder && got == earlier))
                    << "a torn copy of " << got.entries.size() << " keys";
            }
        }
    }
    engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace Yorrel::Cli
