/*
 * Checks that the key-value store keeps exact values and types in an SQLite file, and that the
 * lock beside the file admits one holder at a time. Most tests write through one KvStore, let it
 * close at the end of a scope, and open a second one on the same path, so that what they read
 * comes from the disk and not from memory. Changes reach the file on Flush, apart from corrupt
 * copies, which are saved on their own. Other tests make files with plain SQLite calls to show
 * what the store accepts, converts or refuses without touching.
 */
#include "engine/kv_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <variant>

#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"

namespace engine {
namespace {

using testing::ScratchDir;
using Value = std::variant<int32_t, float, std::string>;
using namespace std::string_literals;

// Silences the log for its lifetime. The destructor sets quiet to false instead of restoring the
// earlier setting, so an inner guard would also end the silence of an outer one.
struct QuietLog {
    QuietLog() { Log::SetQuiet(true); }
    ~QuietLog() { Log::SetQuiet(false); }
};

class KvStoreFile : public ::testing::Test {
protected:
    QuietLog quiet;
    ScratchDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // calls dir.File.
    std::string path = dir.File("prefs.sqlite3");
};

// The variant's active alternative picks the setter, so a test case chooses the stored type by its
// literal: 1 is an int, 1.0f a float and "42"s a string.
void Put(KvStore& s, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v))
        s.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&v))
        s.SetFloat(key, *f);
    else
        s.SetString(key, std::get<std::string>(v));
}

// Exact comparison, floats bit for bit (so -0.0 is not 0.0).
::testing::AssertionResult Holds(const KvStore& s, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) {
        // The type is checked as well as the value, because a missing key reads as the default.
        // Without that, an expected 0 would pass for a key that was never stored.
        if (s.TypeOf(key) == KvStore::Type::Int && s.GetInt(key) == *i)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "int key " << key << " reads " << s.GetInt(key, -12345);
    }
    if (auto* f = std::get_if<float>(&v)) {
        // The unusual fallback makes a missing key easy to tell from a stored 0 in the failure
        // message.
        float got = s.GetFloat(key, 12345.0f);
        if (s.TypeOf(key) == KvStore::Type::Float && std::memcmp(&got, f, sizeof got) == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "float key " << key << " reads " << got << " not " << *f;
    }
    const auto& want = std::get<std::string>(v);
    if (s.TypeOf(key) == KvStore::Type::String && s.GetString(key, "<default>") == want) {
        return ::testing::AssertionSuccess();
    }
    // Cut to 80 characters, as one of the test strings is 300000 long.
    return ::testing::AssertionFailure() << "string key " << key << " reads \""
                                         << s.GetString(key, "<default>").substr(0, 80) << "\"";
}

TEST(KvStore, AbsentOrOtherTypeGivesDefaults) {
    KvStore s(":memory:");
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.TypeOf("missing"), KvStore::Type::None);
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");

    // A key keeps its type: reads as another type give the default.
    s.SetInt("count", 5);
    s.SetString("name", "5");
    EXPECT_TRUE(s.HasKey("count"));
    EXPECT_EQ(s.GetString("count"), "");
    // The stored 5 would convert to 5.0, so getting -1 back shows that no conversion takes place.
    EXPECT_EQ(s.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(s.GetInt("name"), 0);
    EXPECT_TRUE(s.Flush());  // an in-memory store flushes fine
}

TEST(KvStore, NaNIsRefusedAndLeavesTheKey) {
    QuietLog quiet;
    KvStore s(":memory:");
    s.SetFloat("speed", 1.5f);
    s.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.GetFloat("speed"), 1.5f);
    // The message is still recorded while the log is quiet, and it must name the key that was
    // refused.
    EXPECT_NE(Log::LastError().find("speed"), std::string::npos);
}

TEST_F(KvStoreFile, ValuesAndTypesSurviveReopen) {
    std::string longText;
    // Far larger than even the biggest SQLite page (65536 bytes), so the value has to be spread
    // over several pages and joined again.
    for (int i = 0; i < 300000; ++i) longText += char('a' + i % 26);
    // The keys "nul" and "nul\0key" are both here on purpose: code that stopped at the zero byte
    // would merge them into one entry. The s suffix on the literal is what keeps the bytes after
    // the zero.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.zero", 0},
        {"int.minus", -1},
        {"float.integral", 1.0f},  // must not come back as an int
        {"float.tenth", 0.1f},
        {"float.negzero", -0.0f},
        {"float.tiny", FLT_TRUE_MIN},
        {"float.max", FLT_MAX},
        {"float.lowest", -FLT_MAX},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.neginf", -std::numeric_limits<float>::infinity()},
        {"str.empty", ""s},
        {"str.utf8", "おでん 大根 关东煮 關東煮 오뎅 🍢"s},
        {"str.long", longText},
        {"str.nul", "a\0b"s},
        {"str.sql", "'); DROP TABLE kv; --"s},
        {"str.digits", "42"s},  // a string of digits stays a string
        // Keys that would break naive SQL or text handling.
        {"it's", 1},
        {"say \"hi\"", 2},
        {"k; DELETE FROM kv; --", 3},
        {"%_*?[", 4},
        {"back\\slash", 5},
        {"", 6},
        {"大根_0", 7},
        {"nul\0key"s, 8},
        {"nul", 9},
    };
    {
        KvStore s(path);
        ASSERT_FALSE(s.Refused());
        for (const auto& [key, v] : cases) Put(s, key, v);
        ASSERT_TRUE(s.Flush());
    }
    KvStore s(path);
    std::set<std::string> want;
    for (const auto& [key, v] : cases) {
        EXPECT_TRUE(Holds(s, key, v)) << "key " << key;
        want.insert(key);
    }
    auto keys = s.Keys();
    // Comparing the whole set also catches extra keys, which the loop above would not notice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), want);
}

TEST_F(KvStoreFile, DeletesAndTypeChangesReachTheFile) {
    {
        KvStore s(path);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetString("c", "three");
        s.SetFloat("z", 0.0f);
        ASSERT_TRUE(s.Flush());
        // Everything from here to the next Flush is one batch, so for each key its last state must
        // win: "c" ends as the int 3, and "gone" ends as absent.
        s.DeleteKey("a");
        s.DeleteKey("c");
        s.SetInt("c", 3);        // re-set after delete, as another type
        s.SetFloat("z", -0.0f);  // equal as numbers, different as stored
        s.SetInt("gone", 4);
        s.DeleteKey("gone");  // never flushed: must not appear
        ASSERT_TRUE(s.Flush());
    }
    {
        KvStore s(path);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(Holds(s, "b", 2));
        EXPECT_TRUE(Holds(s, "c", 3));
        EXPECT_EQ(s.GetString("c"), "");
        EXPECT_TRUE(Holds(s, "z", -0.0f));
        EXPECT_FALSE(s.HasKey("gone"));

        s.DeleteAll();
        // Set after DeleteAll but saved by the same Flush, so the clearing must not take this key
        // with it.
        s.SetString("fresh", "x");
        ASSERT_TRUE(s.Flush());
    }
    KvStore s(path);
    EXPECT_EQ(s.Keys(), std::vector<std::string>{"fresh"});
}

TEST_F(KvStoreFile, UnflushedChangesAreNotOnDisk) {
    // Held by pointer so that the test can close the store midway with reset().
    auto writer = std::make_unique<KvStore>(path);
    writer->SetInt("money", 100);
    writer->SetString("name", "first");
    ASSERT_TRUE(writer->Flush());
    writer->SetInt("money", 250);
    writer->SetInt("extra", 1);
    writer->DeleteKey("name");
    EXPECT_EQ(writer->GetInt("money"), 250);  // memory has the change

    {
        KvStore reader(path);  // a second connection sees only what was committed
        EXPECT_EQ(reader.GetInt("money"), 100);
        EXPECT_FALSE(reader.HasKey("extra"));
        EXPECT_EQ(reader.GetString("name"), "first");
    }
    // Leaves a pending wipe at the moment of closing. If closing saved changes, the reads below
    // would find nothing.
    writer->DeleteAll();
    writer.reset();  // closing does not flush
    KvStore reopened(path);
    EXPECT_EQ(reopened.GetInt("money"), 100);
    EXPECT_FALSE(reopened.HasKey("extra"));
    EXPECT_EQ(reopened.GetString("name"), "first");
}

TEST_F(KvStoreFile, EmptyFileBecomesAStore) {
    // What a crash right after creating the file leaves behind.
    ScratchDir::Write(path, "");
    {
        KvStore s(path);
        ASSERT_FALSE(s.Refused());
        s.SetInt("x", 1);
        ASSERT_TRUE(s.Flush());
    }
    EXPECT_EQ(KvStore(path).GetInt("x"), 1);
}

// Builds an SQLite file with the given statements.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Sorted because directory iteration has no fixed order, and callers compare two listings
// directly.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(KvStoreFile, NumbersTheTypesCannotHoldReadAsTheirTextAndStayOnDisk) {
    { KvStore(path).Flush(); }
    // The Flush above has already created the kv table these rows go into.
    MakeDatabase(path,
                 "INSERT INTO kv VALUES('big', 2147483648), ('small', -2147483649), ('huge', "
                 "9223372036854775807),"
                 "('wide', 1e39), ('inf', 9e999), ('-inf', -9e999), ('bytes', x'41ff00'),"
                 "('edge', 2147483647), ('max float', 3.4028234663852886e38);");
    struct Case {
        const char* key;
        Value read;
    };
    // 2147483648 is one above the int32 range and -2147483649 one below it, while 1e39 exceeds
    // FLT_MAX, about 3.4e38; these read as text. SQLite turns 9e999 into infinity, which a float
    // can hold, so it stays a float. The last two rows sit exactly on the limits and must still
    // read as numbers.
    const Case cases[] = {
        {"big", "2147483648"s},
        {"small", "-2147483649"s},
        {"huge", "9223372036854775807"s},
        {"wide", "1e+39"s},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"bytes", "A\xff\0"s},
        {"edge", int32_t(2147483647)},
        {"max float", FLT_MAX},
    };
    {
        KvStore s(path);
        ASSERT_FALSE(s.Refused());
        for (const Case& c : cases) EXPECT_TRUE(Holds(s, c.key, c.read)) << c.key;
        EXPECT_NE(Log::LastError().find("read as its text"), std::string::npos) << Log::LastError();
        // Gives Flush something to write, so the check below shows that saving one key leaves the
        // other rows alone.
        s.SetInt("other", 1);
        ASSERT_TRUE(s.Flush());
    }
    // Only rewritten keys change on disk: the odd values are still there as they were.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(
            db, "SELECT typeof(value) FROM kv WHERE key IN ('huge', 'inf', 'bytes') ORDER BY key",
            -1, &stmt, nullptr),
        SQLITE_OK);
    std::vector<std::string> kinds;
    // The text pointer is valid only until the next step, so each one is copied into a string at
    // once.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        kinds.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The statement must be finalised first, as sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Sorted by key the rows are bytes, huge, inf, which gives blob, integer, real. Had the store
    // written back what it read, "huge" and "bytes" would now be text.
    EXPECT_EQ(kinds, (std::vector<std::string>{"blob", "integer", "real"}));
    KvStore again(path);
    EXPECT_EQ(again.ValueText("inf"), "inf");
}

TEST_F(KvStoreFile, CorruptCopyKeepsTheFirstTextAndReachesTheDiskAlone) {
    {
        KvStore s(path);
        s.SetFloat("pot", -0.5f);
        s.SetInt("money", 7);
        ASSERT_TRUE(s.Flush());
        EXPECT_EQ(s.ValueText("pot"), "-0.5");
        EXPECT_EQ(s.ValueText("money"), "7");
        EXPECT_EQ(s.ValueText("absent"), "");
        s.SetInt("pending", 1);  // an unsaved change must not ride along with the copy
        // There is no Flush after this line, so the copy found on reopening was saved by this call
        // itself.
        s.KeepCorruptCopy("pot");
        s.SetFloat("pot", 3.0f);
        // The value is now 3.0, so a second copy that replaced the first would no longer read
        // "-0.5".
        s.KeepCorruptCopy("pot");  // the first copy stays
        s.KeepCorruptCopy("absent");
        EXPECT_EQ(s.GetString("pot__CORRUPT"), "-0.5");
    }
    KvStore s(path);
    EXPECT_EQ(s.GetString(std::string("pot") + KvStore::kCorruptSuffix), "-0.5");
    EXPECT_FALSE(s.HasKey("pending"));
    EXPECT_FALSE(s.HasKey("absent__CORRUPT"));
    // The 3.0 was set in memory and never flushed, so the file still holds the original value.
    EXPECT_TRUE(Holds(s, "pot", -0.5f));
}

TEST_F(KvStoreFile, UnusableFileIsRefusedAndLeftAlone) {
    std::string garbage;
    // A repeatable byte pattern. It starts with a zero byte, so it cannot pass for an SQLite
    // header.
    for (int i = 0; i < 5000; ++i) garbage += char((i * 7919) % 251);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;  // empty: the path is not created
        std::string pathSuffix;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [&](const std::string& p) { ScratchDir::Write(p, garbage); }, ""},
        {"damaged database",
         [&](const std::string& p) { ScratchDir::Write(p, "SQLite format 3\0"s + garbage); }, ""},
        {"another program's database",
         [](const std::string& p) {
             MakeDatabase(p,
                          "CREATE TABLE scores(name TEXT, points INT);"
                          "INSERT INTO scores VALUES('me', 10);");
         },
         ""},
        {"another program's database in WAL mode",
         [](const std::string& p) {
             // Opening a WAL database can create -wal and -shm files next to it. The folder
             // listing compared at the end would show any left behind.
             MakeDatabase(p,
                          "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT);"
                          "INSERT INTO scores VALUES('me');");
         },
         ""},
        {"store of a newer game",
         [](const std::string& p) {
             // The kv table is present here, so finding it must not be enough for the store to
             // accept the file.
             MakeDatabase(
                 p,
                 "PRAGMA application_id=1331971438; PRAGMA user_version=99;"
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;");
         },
         ""},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, ""},
        {"missing folder", nullptr, "/missing/prefs.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        const std::string file = here.File("prefs.sqlite3") + c.pathSuffix;
        // Calling an empty std::function throws, hence the test for the case that creates nothing.
        if (c.make) c.make(file);
        // The contents and the folder listing are recorded before the store opens, for comparison
        // once it has closed. A folder or a missing path has no bytes to compare, so those cases
        // rely on the listing alone.
        const bool isFile = std::filesystem::is_regular_file(file);
        const std::string before = isFile ? ScratchDir::Read(file) : "";
        const auto listing = Listing(here.Path());
        {
            KvStore s(file);
            EXPECT_TRUE(s.Refused());
            EXPECT_NE(Log::LastError().find(file), std::string::npos) << Log::LastError();
            s.SetInt("money", 5);  // still works in memory
            EXPECT_EQ(s.GetInt("money"), 5);
            // Refusal lasts as long as the store is open: the change lives in memory, and Flush
            // reports that it was not saved.
            EXPECT_FALSE(s.Flush());
        }
        if (isFile) {
            EXPECT_EQ(ScratchDir::Read(file), before);
        }
        EXPECT_EQ(Listing(here.Path()), listing);
    }
}

TEST_F(KvStoreFile, OneHolderAtATimeAndTheHolderHearsOfEachAttempt) {
    // Starts at -1 so that the 0 expected below must have been written by Take.
    long holder = -1;
    auto first = StoreLock::Take(path, holder);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(holder, 0);
    EXPECT_FALSE(first->TakeOpenRequest()) << "taking the hold is no request";
    struct stat st {};
    ASSERT_EQ(stat((path + ".lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ScratchDir::Read(path + ".lock"), std::to_string(getpid()) + "\n");

    // A second attempt is turned away even within the same process, and holder then receives the
    // process id of whoever has the lock.
    EXPECT_EQ(StoreLock::Take(path, holder), nullptr);
    EXPECT_EQ(holder, long(getpid()));
    EXPECT_TRUE(first->TakeOpenRequest());
    EXPECT_FALSE(first->TakeOpenRequest()) << "each attempt is told once";
    // The refused attempt must not have rewritten or emptied the lock file.
    EXPECT_EQ(ScratchDir::Read(path + ".lock"), std::to_string(getpid()) + "\n");

    // The store keeps its hold until it closes.
    {
        // The lock moves into the store, so from here on it is the store's lifetime that decides
        // when the hold ends.
        KvStore s(path, std::move(first));
        ASSERT_NE(s.Lock(), nullptr);
        EXPECT_EQ(StoreLock::Take(path, holder), nullptr);
    }
    EXPECT_NE(StoreLock::Take(path, holder), nullptr);
}

TEST_F(KvStoreFile, AKilledHolderLeavesTheStoreFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If an ASSERT below ends the test early, nobody kills the child, which would wait in
        // pause() for good. This makes it die with its parent.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        long ignored = 0;
        auto lock = StoreLock::Take(path, ignored);
        // Reports whether the lock was taken. The parent's read blocks until this byte arrives, so
        // it never tries the lock too soon.
        const char byte = lock ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        // Stays alive holding the lock until the parent kills it.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 1) << "the child could not take the hold";
    long holder = 0;
    EXPECT_EQ(StoreLock::Take(path, holder), nullptr);
    EXPECT_EQ(holder, long(child));
    kill(child, SIGKILL);
    // Waiting for the child's end matters: kill only sends the signal, and the lock may still be
    // held until the process is gone.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_NE(StoreLock::Take(path, holder), nullptr)
        << "the kernel dropped the dead holder's lock";
}

TEST_F(KvStoreFile, StoreJournalAndLockAreThePlayersAlone) {
    // For a file created with mode 0666 this mask leaves 0644, so the 0600 expected below needs a
    // deliberate restriction.
    const mode_t old = umask(022);  // the usual mask, which alone would leave them readable by all
    long holder = 0;
    {
        KvStore s(path, StoreLock::Take(path, holder));
        s.SetInt("money", 1);
        ASSERT_TRUE(s.Flush());
        // Checked while the store is open, because SQLite normally removes -wal and -shm when the
        // last connection closes.
        for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
            struct stat st {};
            ASSERT_EQ(stat((path + suffix).c_str(), &st), 0) << suffix;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "prefs.sqlite3" << suffix;
        }
    }
    // The mask belongs to the whole process, so it is put back for the tests that follow.
    umask(old);
}

TEST_F(KvStoreFile, SharedStoreIsInMemoryUntilSet) {
    // The shared store outlives a single test, so this starts from a known state whatever ran
    // before.
    KvStore::SetShared(nullptr);
    EXPECT_EQ(KvStore::Shared().Path(), ":memory:");
    KvStore::Shared().SetInt("left", 1);

    KvStore::SetShared(std::make_unique<KvStore>(path));
    EXPECT_EQ(KvStore::Shared().Path(), path);
    EXPECT_FALSE(KvStore::Shared().HasKey("left"));

    // This also lets go of the store on path, so later tests do not inherit a store in this test's
    // scratch folder.
    KvStore::SetShared(nullptr);  // back to a fresh in-memory store
    EXPECT_EQ(KvStore::Shared().Path(), ":memory:");
    EXPECT_FALSE(KvStore::Shared().HasKey("left"));
}

}  // namespace
}  // namespace engine
