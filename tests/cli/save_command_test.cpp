// `oden save`: a played store goes through a save code into a fresh one unchanged, every
// kind of bad code is refused in one line with the store left byte for byte as it was, a
// store in use is not touched, and a backup brings the store before an import back.
#include "cli/save_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app_version.hpp"
#include "cli/prefs_dump_command.hpp"
#include "cli/sim_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/time.hpp"
#include "save/base64.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_code.hpp"

namespace Yorrel::Cli {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using SaveData::SaveCode;
using SaveData::StoreImage;

// The simulation and the save command get the same roots, so a code is checked against the master
// data its store was played with.
std::vector<fs::path> AssetRoots() {
    return {fs::path(ODEN_BINARY_DIR) / "assets/Resources",
            fs::path(ODEN_SOURCE_DIR) / "assets/Resources"};
}

// Binary mode prevents newline translation, which the byte for byte comparisons depend on.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares stores by decoded values, since two SQLite files with equal contents may still differ
// in their bytes.
json Dump(const std::string& store) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsDumpCommand({"--store", store}, "", out, err), 0) << err.str();
    return json::parse(out.str()).at("keys");
}

struct Result {
    int status;
    std::string out, err;
};
// Takes the arguments by value because it appends the store path to them; the input serves as
// stdin for calls that pass "-".
Result Save(std::vector<std::string> args, const std::string& store,
            const std::string& input = "") {
    args.push_back("--store");
    args.push_back(store);
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunSaveCommand(args, "", AssetRoots(), in, out, err);
    return {status, out.str(), err.str()};
}

// One played store is made for the whole suite, so the simulation is not repeated for each test.
// The scratch folder in dir is new for each test and holds the stores that imports and restores
// write to.
class SaveCommandTest : public ::testing::Test {
protected:
    // Both scenarios played for a while, with guests met and seated and balloons up.
    static void SetUpTestSuite() {
        played = new engine::testing::ScratchDir;
        // Both runs write to the same file, so it ends up with the blocks of both scenarios, and
        // scenario 0 is the last one played. The fixed seed keeps the play repeatable.
        for (int scenario : {1, 0}) {
            SimOptions o;
            o.storePath = played->File("prefs.sqlite3");
            o.scenario = scenario;
            o.hours = 0.3;
            o.seed = 7;
            o.assetRoots = AssetRoots();
            std::ostringstream out, err;
            ASSERT_EQ(RunSim(o, out, err), 0) << err.str();
        }
        // The clock is shared by the whole process, so it is put back on real time for the tests
        // that follow.
        engine::DeviceClock::UseRealClock();
    }
    static void TearDownTestSuite() { delete played; }

    // A copy of the played store, as another machine's data folder would hold it.
    std::string PlayedStore(const std::string& name) {
        const std::string path = dir.File(name + "/prefs.sqlite3");
        fs::create_directories(fs::path(path).parent_path());
        engine::KvStore from(played->File("prefs.sqlite3"));
        engine::KvStore to(path);
        // The contents are copied through an image, and both stores are closed on return, so
        // callers can read the finished file directly.
        EXPECT_TRUE(StoreImage::Of(from).ReplaceContentsOf(to));
        return path;
    }
    std::string PlayedCode() {
        const Result r = Save({"export"}, played->File("prefs.sqlite3"));
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    /// A code of the played store with one key set to another value (added if new).
    std::string CodeWith(const std::string& key, StoreImage::Value value,
                         const char* version = AppVersion()) {
        engine::KvStore from(played->File("prefs.sqlite3"));
        // Makes sure the key has an entry before the image is taken; the loop then swaps in the
        // wanted value, which may be of another type.
        from.SetInt(key, 0);
        StoreImage image = StoreImage::Of(from);
        for (auto& [k, v] : image.entries)
            if (k == key) v = value;
        // Encoding after the change gives the code a matching checksum, so the import gets past
        // that test and has to judge the value or the version itself.
        return SaveCode::Encode(image, version);
    }

    static inline engine::testing::ScratchDir* played = nullptr;
    engine::testing::ScratchDir dir;
};

TEST_F(SaveCommandTest, ExportThenImportIntoAFreshStoreGivesTheSameDump) {
    const std::string code = PlayedCode();
    // The first newline is also the last character only if the code is a single line with a line
    // end.
    EXPECT_EQ(code.find('\n'), code.size() - 1) << "one line";
    const std::string fresh = dir.File("other/prefs.sqlite3");
    std::ofstream(dir.File("code.txt")) << code;
    const Result r = Save({"import", dir.File("code.txt")}, fresh);
    ASSERT_EQ(r.status, 0) << r.err;
    const json before = Dump(played->File("prefs.sqlite3")), after = Dump(fresh);
    EXPECT_GT(before.size(), 40u) << "both scenarios and the common block";
    EXPECT_TRUE(before.contains("PREF_KEY_BALLOONS_0"));
    EXPECT_EQ(before, after);
    // The fresh store before the import (empty) is kept, and stdin works as the file.
    const Result again = Save({"import", "-"}, fresh, code);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Dump(fresh), before);
    // Each import keeps the store it replaced, so two imports leave two entries.
    const Result list = Save({"restore", "--list"}, fresh);
    EXPECT_NE(list.out.find("1  import  "), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("2  import  "), std::string::npos) << list.out;
}

TEST_F(SaveCommandTest, ABadCodeIsRefusedInOneLineAndTheStoreIsLeftByteForByte) {
    const std::string code = PlayedCode();
    std::string changed = code;
    // Another Base64 letter keeps the text decodable, so the checksum has to catch the change. R
    // is used where the character is already Q, since writing Q again would change nothing.
    changed[code.size() / 3] = code[code.size() / 3] == 'Q' ? 'R' : 'Q';
    // The line end of the export is dropped before decoding.
    auto bytes = SaveData::Base64::Decode(code.substr(0, code.size() - 1));
    std::string newer(bytes->begin(), bytes->end());
    // The decoded code opens with readable text, and the character after its first space belongs
    // to the format number. Putting 7 there makes a later format while the rest stays as it was.
    newer.replace(newer.find(' ') + 1, 1, "7");
    const std::string newerFormat =
        SaveData::Base64::Encode({reinterpret_cast<const uint8_t*>(newer.data()), newer.size()});
    // The list itself is well formed, so it decodes and can be refused only by looking its foods
    // up in the master data.
    const std::string badList = SaveData::PrefsUtility::Serialize(
        SaveData::IntList::FromVector({1, 2, 999}));  // no food 999
    struct Case {
        const char* what;
        std::string code;
        const char* says;
    } cases[] = {
        {"one character changed", changed, "checksum"},
        {"cut short", code.substr(0, code.size() * 2 / 3), "cut short"},
        {"newer format", newerFormat, "newer version of the game"},
        {"newer game", CodeWith("PREF_KEY_MONEY_0", int32_t(5), "99.0.0"),
         "made by version 99.0.0 of the game, newer than this one"},
        {"money as text", CodeWith("PREF_KEY_MONEY_0", std::string("lots")), "PREF_KEY_MONEY_0"},
        {"a flag the reader refuses", CodeWith("PREF_KEY_IS_GAME_CLEAR_1", std::string("maybe")),
         "PREF_KEY_IS_GAME_CLEAR_1"},
        {"a collection that does not decode",
         CodeWith("PREF_KEY_RELEASE_GUEST_0", std::string("AAAA")), "PREF_KEY_RELEASE_GUEST_0"},
        {"a pot time beyond a full pot",
         CodeWith("PREF_KEY_SERVED_FOODS_AVAILABLE_TIME_0", 99999.0f), "full pot"},
        {"a complaint table of a guest no longer in the master data that does not decode",
         CodeWith("PREF_KEY_RELEASE_GUCHI_9999_0", std::string("AAAA")),
         "PREF_KEY_RELEASE_GUCHI_9999_0"},
        {"a food the master data lacks", CodeWith("PREF_KEY_SERVED_FOOD_IDS_0", badList),
         "food 999"},
        {"a language that does not exist", CodeWith("LANGUAGE_SETTING", int32_t(42)),
         "names no language"},
    };
    const std::string target = PlayedStore("target");
    const std::string original = FileBytes(target);
    // With a write-ahead log beside it, the main file might not hold the whole store, and
    // comparing its bytes would prove too little.
    ASSERT_FALSE(fs::exists(target + "-wal"));
    // All cases run against the same target, so a store damaged by one would also fail the ones
    // after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Save({"import", "-"}, target, c.code);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_NE(r.err.find("unchanged"), std::string::npos) << r.err;
        EXPECT_EQ(FileBytes(target), original);
        EXPECT_FALSE(fs::exists(target + "-wal"));
        // No backup folder may appear either: the code is judged before anything is kept or
        // replaced.
        EXPECT_FALSE(fs::exists(fs::path(target).parent_path() / "backups"));
    }
}

TEST_F(SaveCommandTest, AStoreAGameHasOpenIsNotReplaced) {
    const std::string target = PlayedStore("busy");
    long holder = 0;
    // The lock is held until the test ends. It covers only the target, so the export from the
    // played store still works.
    auto lock = engine::StoreLock::Take(target, holder);
    ASSERT_TRUE(lock);
    const std::string original = FileBytes(target);
    const Result r = Save({"import", "-"}, target, PlayedCode());
    // Status 3 sets a busy store apart from a refused code, which gives 1, and from a bad backup
    // number, which gives 2.
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("close the game first"), std::string::npos) << r.err;
    EXPECT_EQ(FileBytes(target), original);
}

TEST_F(SaveCommandTest, RestoreBringsBackTheStoreAsItWasBeforeTheImport) {
    const std::string target = dir.File("mine/prefs.sqlite3");
    {
        fs::create_directories(fs::path(target).parent_path());
        engine::KvStore mine(target);
        // A store of a game only just begun: no block saved yet.
        mine.SetInt("HOUSEAD_INIT", 1);
        mine.SetInt("LANGUAGE_SETTING", 4);
        ASSERT_TRUE(mine.Flush());
    }
    const json mine = Dump(target);
    ASSERT_EQ(Save({"import", "-"}, target, PlayedCode()).status, 0);
    // Without this check the restore could seem to work even if the import had changed nothing.
    ASSERT_NE(Dump(target), mine);
    const Result r = Save({"restore", "1"}, target);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump(target), mine);
    const Result list = Save({"restore"}, target);
    // The newest backup is number 1. The restore kept the store it replaced, which moved the
    // backup from the import down to number 2, so numbers have to be read from a new list after
    // each change.
    EXPECT_NE(list.out.find("1  restore  "), std::string::npos)
        << "the played store was kept: " << list.out;
    EXPECT_NE(list.out.find("2  import  "), std::string::npos) << list.out;
    // Two backups exist at this point, so 3 is past the end, 0 lies below the first number and
    // "two" is no number. Each must leave the restored store alone.
    for (const char* n : {"3", "0", "two"}) {
        SCOPED_TRACE(n);
        const Result bad = Save({"restore", n}, target);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(Dump(target), mine);
    }
}

}  // namespace
}  // namespace Yorrel::Cli
