// Backups of the store: the daily copies roll over after seven days, a copy is made once a
// day, an import keeps the store it replaces, and reading a backup leaves it as it was.
#include "save/save_backups.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"

namespace Yorrel::SaveData {
namespace {
namespace fs = std::filesystem;

// One day in ticks of 100 ns: 86,400 seconds times 10,000,000.
constexpr int64_t kDay = 864'000'000'000;
// 2026-12-25 00:00 in ticks since 0001-01-01.
constexpr int64_t kChristmas = 739'974 * kDay;

// Reads in binary mode so that no line ending is translated and two results can be compared byte
// for byte.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The default of -1 is no amount these tests store, so a copy without the key cannot pass for a
// good one.
int32_t MoneyIn(const std::string& path) {
    engine::KvStore copy(path);
    return copy.GetInt("MONEY", -1);
}

TEST(SaveBackupsTest, StampsAreLocalDatesAndTimes) {
    EXPECT_EQ(SaveBackups::DayStamp(kChristmas), "2026-12-25");
    // 13 hours plus 61 seconds after midnight gives 13:01:01.
    EXPECT_EQ(SaveBackups::TimeStamp(kChristmas + 3600LL * 10'000'000 * 13 + 61LL * 10'000'000),
              "2026-12-25-130101");
    EXPECT_EQ(SaveBackups::DayStamp(kChristmas + 7 * kDay), "2027-01-01");
}

TEST(SaveBackupsTest, OneDailyCopyADayAndOnlyTheSevenNewestKept) {
    engine::testing::ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    engine::KvStore store(path);
    const SaveBackups backups(path);
    std::string why;
    for (int day = 0; day < 9; ++day) {
        store.SetInt("MONEY", 100 + day);
        // The backups object knows the store only by its path, so the amount has to be in the file
        // before the copy is taken.
        ASSERT_TRUE(store.Flush());
        ASSERT_TRUE(backups.TakeDaily(SaveBackups::DayStamp(kChristmas + day * kDay), why)) << why;
    }
    // Later the same day: that day's copy is already there and stays as it was.
    store.SetInt("MONEY", 999);
    ASSERT_TRUE(store.Flush());
    // Success is also the answer when that day's copy already exists. That it was not overwritten
    // shows further down, where the newest copy must hold 108 and not 999.
    ASSERT_TRUE(backups.TakeDaily(SaveBackups::DayStamp(kChristmas + 8 * kDay), why));

    const auto list = backups.List();
    ASSERT_EQ(list.size(), 7u);
    // The list runs from newest to oldest. Nine days from 2026-12-25 end on 2027-01-02, and
    // dropping the 25th and 26th leaves the 27th as the oldest.
    EXPECT_EQ(list.front().stamp, "2027-01-02");
    EXPECT_EQ(list.back().stamp, "2026-12-27") << "the two oldest days went";
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].kind, "daily");
        // Day 8 stored 108 and comes first, so entry i holds 108 - i, down to 102 for the seventh.
        EXPECT_EQ(MoneyIn(list[i].path), 108 - int(i)) << list[i].path;
    }
    for (const auto& f : fs::directory_iterator(backups.Folder()))
        EXPECT_EQ(f.path().extension(), ".sqlite3") << "no part or journal left: " << f.path();
}

TEST(SaveBackupsTest, ReplaceKeepsTheStoreBeforeAndReadingABackupLeavesItUntouched) {
    engine::testing::ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    engine::KvStore store(path);
    store.SetInt("MONEY", 5);
    store.SetString("ONLY_BEFORE", "x");
    ASSERT_TRUE(store.Flush());
    const SaveBackups backups(path);
    std::string why;
    // A daily copy is taken first so that the list must later hold both kinds, with the newer
    // import in front.
    ASSERT_TRUE(backups.TakeDaily("2026-12-24", why));

    StoreImage pasted;
    pasted.entries = {{"MONEY", int32_t(70)}, {"ONLY_AFTER", std::string("y")}};
    // 10,000,000 ticks is one second, hence the stamp ending in 000001 below. Replace first saves
    // the current store under the given kind, then puts the pasted entries in its place.
    ASSERT_TRUE(backups.Replace(store, pasted, "import", kChristmas + 10'000'000, why)) << why;
    // Equality also proves that ONLY_BEFORE is gone: the new contents replace the old ones and are
    // not merged into them.
    EXPECT_TRUE(StoreImage::Of(store) == pasted);
    const auto list = backups.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, "import");
    EXPECT_EQ(list[0].stamp, "2026-12-25-000001");
    // Taken before Read opens the backup, so the comparison after it would show any write to the
    // file.
    const std::string before = FileBytes(list[0].path);
    StoreImage kept;
    ASSERT_TRUE(backups.Read(list[0], kept, why)) << why;
    EXPECT_EQ(FileBytes(list[0].path), before) << "reading a backup does not change it";
    StoreImage old;
    old.entries = {{"MONEY", int32_t(5)}, {"ONLY_BEFORE", std::string("x")}};
    EXPECT_TRUE(kept == old);
}

TEST(SaveBackupsTest, ACopyOfAFileThatIsNoStoreIsRefusedAndTheTargetKept) {
    engine::testing::ScratchDir dir;
    const std::string junk = dir.File("junk.sqlite3"), target = dir.File("target.sqlite3");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // WriteCopy runs.
    std::ofstream(junk) << "not a database at all, just some text that is long enough to look "
                           "like a header of a hundred bytes or more, and then some more text";
    std::ofstream(target) << "the old copy";
    std::string why;
    EXPECT_FALSE(engine::KvStore::WriteCopy(junk, target, why));
    EXPECT_NE(why.find("not a store"), std::string::npos) << why;
    // A refused copy must leave the earlier target whole and remove its own partial file.
    EXPECT_EQ(FileBytes(target), "the old copy");
    EXPECT_FALSE(fs::exists(target + ".part"));
}

}  // namespace
}  // namespace Yorrel::SaveData
