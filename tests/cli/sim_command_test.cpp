/*
 * Plays simulated games through RunSim and RunSimCommand and checks what they print, log, store,
 * picture and report, and that bad options or data are refused. Options builds a run, Play demands
 * status 0 and returns its text, RunJson parses the summary, and RunSeeds does so for a range of
 * seeds, so tests compare runs as whole strings or field by field. The runs share one process, and
 * the shared KvStore can outlive a run, so code here that opens a run's store file itself drops
 * that handle first. Temporary paths carry the process id or lie in a ScratchDir.
 */
#include "cli/sim_command.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/headless_game.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/resources.hpp"
#include "engine/scratch_dir.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_key.hpp"
#include "support/env_override.hpp"

namespace Yorrel::Cli {
namespace {

// Fields not set here keep SimOptions' own defaults, among them long frames and a guest book visit
// every 3 hours; tests change the returned copy.
SimOptions Options(double hours, uint64_t seed) {
    SimOptions o;
    o.hours = hours;
    o.seed = seed;
    o.assetRoots = {std::filesystem::path(ODEN_BINARY_DIR) / "assets/Resources",
                    std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    return o;
}

// Returns the run's standard output and shows its error text if the status is not 0. The check is
// an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::string Play(const SimOptions& o) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err), 0) << err.str();
    return out.str();
}

// Takes the options by value, so turning json on does not reach the caller's copy.
nlohmann::json RunJson(SimOptions o) {
    o.json = true;
    return nlohmann::json::parse(Play(o));
}

TEST(SimCommandTest, SameOptionsGiveTheSameOutputByteForByte) {
    SimOptions o = Options(0.15, 7);
    o.trace = true;
    // Closed for 900 s at 0.08 h, 288 s into a run of 540 s, so there is play on both sides of the
    // gap.
    o.aways = {{900, 0.08}};
    const std::string first = Play(o);
    EXPECT_EQ(first, Play(o));
    EXPECT_NE(first.find("app closed for 900 s"), std::string::npos) << first;
    EXPECT_NE(first.find("help closed"), std::string::npos) << first;
    EXPECT_NE(first.find("popup closed: NewGuestPopup"), std::string::npos) << first;
    EXPECT_NE(first.find("sits down"), std::string::npos) << first;

    o.seed = 8;
    EXPECT_NE(first, Play(o)) << "the seed reaches the game's randomness";
}

TEST(SimCommandTest, TimeAwayIsPlayedInOneCatchUpStep) {
    SimOptions o = Options(0.2, 3);
    const nlohmann::json stayed = RunJson(o);
    o.aways = {{3600, 0.1}};
    const nlohmann::json away = RunJson(o);

    // Popups stop the game's clock a little, so play time stays just under the time played.
    const int64_t played = stayed["play_time_seconds"].get<int64_t>();
    // The run lasts 0.2 h, 720 s, which the play time can reach but not pass.
    EXPECT_LE(played, 720);
    EXPECT_GT(played, 600);
    // The hour away counts as played and runs the pot down by the same hour.
    EXPECT_NEAR(double(away["play_time_seconds"].get<int64_t>() - played), 3600, 60);
    EXPECT_NEAR(stayed["stock_seconds"].get<double>() - away["stock_seconds"].get<double>(), 3600,
                60);
}

TEST(SimCommandTest, AGivenStoreCarriesTheGameOverToTheNextRun) {
    const auto store = std::filesystem::temp_directory_path() /
                       ("oden_sim_test_store_" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(store);
    SimOptions o = Options(0.1, 5);
    o.storePath = store.string();
    const nlohmann::json first = RunJson(o);
    const nlohmann::json second = RunJson(o);
    // Each run plays 0.1 h, 360 s, so the second summary should show about 720. A game begun
    // afresh would show about 360 and miss the margin of 60.
    EXPECT_NEAR(double(second["play_time_seconds"].get<int64_t>()),
                2.0 * first["play_time_seconds"].get<double>(), 60);
    EXPECT_GE(second["money"].get<int64_t>(), first["money"].get<int64_t>());
    for (const char* suffix : {"", ".log", ".lock"})
        std::filesystem::remove(store.string() + suffix);
}

TEST(SimCommandTest, TheRunIsLoggedNextToItsStoreOrWhereAsked) {
    engine::testing::ScratchDir dir;
    SimOptions o = Options(0.02, 5);
    o.storePath = dir.File("prefs.sqlite3");
    const std::string summary = Play(o);
    const std::string log = engine::testing::ScratchDir::Read(o.storePath + ".log");
    EXPECT_NE(log.find("store: opened"), std::string::npos) << log;
    struct stat st {};
    ASSERT_EQ(stat((o.storePath + ".log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The same store is played again with a log path of its own; the first log, read above, must
    // then stay byte for byte the same.
    o.logPath = dir.File("run.log");
    EXPECT_EQ(Play(o).empty(), false);
    EXPECT_NE(engine::testing::ScratchDir::Read(o.logPath).find("master data loaded"),
              std::string::npos);
    EXPECT_EQ(engine::testing::ScratchDir::Read(o.storePath + ".log"), log)
        << "the default log was left alone";

    SimOptions parsed;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--log", "x.log"}, parsed, error)) << error;
    EXPECT_EQ(parsed.logPath, "x.log");
}

TEST(SimCommandTest, PicturesAreTakenWithoutChangingThePlay) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("oden_sim_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SimOptions o = Options(0.05, 9);
    o.json = true;
    o.step = 0;  // pictured runs take the game's own frames
    // With long frames here the plain run could take another course than the pictured one, and the
    // comparison could fail whatever the pictures did.
    const std::string plain = Play(o);
    o.picturesDir = dir.string();
    // SDL reads these variables when it starts its video and audio, so they are set before the
    // pictured run; offscreen and dummy need no screen or sound device.
    testsupport::EnvOverride video("SDL_VIDEODRIVER", "offscreen"),
        audio("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(Play(o), plain);
    // The first guest's discovery popup comes within the first minute.
    EXPECT_TRUE(std::filesystem::exists(dir / "popup.png"));
    // The size tells a drawn screen from a file that is empty or nearly so.
    EXPECT_GT(std::filesystem::file_size(dir / "popup.png"), 10000u);
    std::filesystem::remove_all(dir);
}

/// A store whose save has four heard diary complaints not yet read (one of guests 1 to 4
/// each), so the diary's badge is lit from the start.
std::filesystem::path StoreWithUnreadDiaryEntries(const std::string& name) {
    const auto path =
        std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(path);
    // A run of 36 s makes a proper save first, and the complaints are then written into it.
    SimOptions o = Options(0.01, 1);
    o.storePath = path.string();
    Play(o);
    engine::KvStore::SetShared(nullptr);  // the run's own handle on the file goes first
    engine::KvStore store(path.string());
    for (auto [guest, guchi] : {std::pair{1, 7}, {2, 5}, {3, 7}, {4, 5}}) {
        SaveData::GuchiTable heard;
        heard.Add(guchi, {1, false, false});
        store.SetString(SaveData::GuchiKey(guest, "_0"), SaveData::PrefsUtility::Serialize(heard));
    }
    // The caller's run opens the file by its path, so the entries must be on disk before this
    // handle goes.
    EXPECT_TRUE(store.Flush());
    return path;
}

TEST(SimCommandTest, ThePlayerReadsWhatIsNewInTheDiary) {
    const auto store = StoreWithUnreadDiaryEntries("oden_sim_diary_");
    SimOptions o = Options(0.05, 1);
    o.storePath = store.string();
    o.trace = true;
    const std::string trace = Play(o);
    // The bracket belongs to the trace lines. The closing summary, which also says "diary opened",
    // has none and so is not taken for a second opening.
    const size_t opened = trace.find("] diary opened");
    ASSERT_NE(opened, std::string::npos) << trace;
    EXPECT_EQ(trace.find("] diary opened", opened + 1), std::string::npos)
        << "not again within half an hour";
    int read = 0;
    for (size_t at = trace.find("] diary entry read"); at != std::string::npos;
         at = trace.find("] diary entry read", at + 1))
        ++read;
    EXPECT_EQ(read, 4);
    EXPECT_NE(
        trace.find(
            "diary opened 1 times (at most every 30 min, while something is new), 4 entries read"),
        std::string::npos)
        << trace;
    std::filesystem::remove(store);
}

TEST(SimCommandTest, TheDiaryIsPicturedWithoutChangingThePlay) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("oden_sim_diary_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A run saves its progress into its store, so a second run on the same file would start from a
    // different game. Two stores made alike give both runs the same start.
    const auto store = StoreWithUnreadDiaryEntries("oden_sim_diary_plain_");
    const auto copy = StoreWithUnreadDiaryEntries("oden_sim_diary_pictures_");
    SimOptions o = Options(0.02, 1);
    o.json = true;
    o.step = 0;
    o.storePath = store.string();
    const std::string plain = Play(o);
    o.storePath = copy.string();
    o.picturesDir = dir.string();
    testsupport::EnvOverride video("SDL_VIDEODRIVER", "offscreen"),
        audio("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(Play(o), plain);
    for (const char* name : {"diary.png", "diary-entry.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
        if (std::filesystem::exists(dir / name)) {
            EXPECT_GT(std::filesystem::file_size(dir / name), 10000u) << name;
        }
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(store);
    std::filesystem::remove(copy);
}

TEST(SimCommandTest, ThePlayerReadsTheGuestBookNowAndThenAndItsPicturesChangeNothing) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("oden_sim_book_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SimOptions o = Options(0.25, 1);
    o.guestBookHours = 0.1;
    o.json = true;
    o.step = 0;
    const std::string plain = Play(o);
    const nlohmann::json summary = nlohmann::json::parse(plain);
    // Visits come every 0.1 h, so in 0.25 h they fall due near 0.1 and 0.2 and the next, at 0.3,
    // lies past the end: 2 visits.
    EXPECT_EQ(summary["guest_book_visits"], 2);
    EXPECT_EQ(summary["guest_book_every_hours"], 0.1);
    o.picturesDir = dir.string();
    testsupport::EnvOverride video("SDL_VIDEODRIVER", "offscreen"),
        audio("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(Play(o), plain);
    for (const char* name : {"guestbook.png", "guestbook-detail.png", "guestbook-complaint.png"}) {
        ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
        EXPECT_GT(std::filesystem::file_size(dir / name), 10000u) << name;
    }
    std::filesystem::remove_all(dir);
}

// Declared here for the report test; the definition stands further down, in the same unnamed
// namespace opened again.
std::string ReadFile(const std::filesystem::path& p);

/// The runs of a range of seeds as the command prints them with --json.
nlohmann::json RunSeeds(SimOptions o, uint64_t last) {
    // The range runs from o.seed to last, both included. It goes through RunSimCommand, and the
    // result holds the runs under "summaries" in seed order and their minimum, median and maximum
    // under "spread".
    o.lastSeed = last;
    o.json = true;
    std::ostringstream out, err;
    EXPECT_EQ(RunSimCommand(o, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

int Total(const nlohmann::json& summaries, const char* field) {
    int sum = 0;
    for (const auto& s : summaries)
        for (const auto& g : s["guests"]) sum += g[field].get<int>();
    return sum;
}

TEST(SimCommandTest, ALongFrameMovesBodiesAsFarAsTheGamesFramesDo) {
    // Balloons that drift less in a long second crowd less, and more of them stay in reach
    // of a tap: the fast mode then earns more than the game would.
    engine::Resources::SetRoots(Options(0, 1).assetRoots);
    // No RunSim here to prepare things: the game is opened directly, so the asset roots and the
    // shared store must be set first. SQLite keeps ":memory:" off the disk.
    engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
    {
        // The block ends the game before the shared store is taken away below.
        HeadlessGame game;
        ASSERT_TRUE(game.Open(0));
        game.Step();
        engine::Object& ball = engine::Object::Create("ball");
        auto& body = ball.AddComponent<engine::Rigidbody2D>();
        body.SetVelocity({60, 0});
        const float start = ball.position.x;
        game.Step(1.0f);
        const float inOneFrame = ball.position.x - start;
        // 45 frames of 1/45 s make the same second as the single long step. The distance of the
        // first second is taken off to leave only theirs.
        for (int i = 0; i < 45; ++i) game.Step();
        const float inGameFrames = ball.position.x - start - inOneFrame;
        EXPECT_NEAR(inOneFrame, inGameFrames, 0.02f * inGameFrames);
        // Without this a body that never moved would pass, as 0 is within 2 percent of 0.
        EXPECT_GT(inGameFrames, 0.0f);
    }
    engine::KvStore::SetShared(nullptr);
}

TEST(SimCommandTest, LongFramesPlayAsTheGamesOwnFramesDo) {
    // Each seed's run takes its own course once a frame differs, so single figures are
    // compared loosely and the sums over the seeds closely: a clock that stalls or drops
    // time (a balloon or an arrival late by a frame, every time) shows in the complaints
    // heard.
    for (int scenario : {0, 1}) {
        SimOptions o = Options(0.5, 1);
        o.scenario = scenario;
        const nlohmann::json fast = RunSeeds(o, 3);
        o.step = 0;
        const nlohmann::json exact = RunSeeds(o, 3);
        ASSERT_EQ(fast["summaries"].size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const auto &f = fast["summaries"][i], &e = exact["summaries"][i];
            // At 1800 s of play the margin of 4 percent is 72 s either way.
            EXPECT_NEAR(f["play_time_seconds"].get<double>(), e["play_time_seconds"].get<double>(),
                        0.04 * e["play_time_seconds"].get<double>())
                << "scenario " << scenario << ", seed " << i + 1;
            EXPECT_EQ(f["guests"].size(), e["guests"].size()) << "the same characters came";
        }
        // Taps, not familiarity: what a tap is worth depends on the complaint drawn.
        const double heard = Total(exact["summaries"], "times_heard");
        // If the exact runs hear 400 complaints together, the fast ones must hear from 394 to 406.
        EXPECT_NEAR(Total(fast["summaries"], "times_heard"), heard, 0.015 * heard) << scenario;
    }
}

TEST(SimCommandTest, ARangeOfSeedsRunsEachSeedAsAloneAndGivesTheSpread) {
    SimOptions o = Options(0.05, 4);
    // RunSeeds works on a copy, so o.lastSeed stays unset and the runs below play one seed each.
    const nlohmann::json all = RunSeeds(o, 6);
    ASSERT_EQ(all["summaries"].size(), 3u);
    std::vector<int> money;
    for (uint64_t seed = 4; seed <= 6; ++seed) {
        o.seed = seed;
        const nlohmann::json alone = RunJson(o);
        // Index seed - 4 turns seeds 4, 5 and 6 into 0, 1 and 2. Equality also shows that a run's
        // result does not depend on the seeds played before it in the process.
        EXPECT_EQ(all["summaries"][seed - 4], alone) << seed;
        money.push_back(alone["money"]);
    }
    std::sort(money.begin(), money.end());
    // Of three sorted values the first, second and third are the minimum, the median and the
    // maximum.
    EXPECT_EQ(all["spread"]["money"]["min"], money[0]);
    EXPECT_EQ(all["spread"]["money"]["median"], money[1]);
    EXPECT_EQ(all["spread"]["money"]["max"], money[2]);

    o.seed = 1;
    o.lastSeed = 2;
    std::ostringstream out, err;
    ASSERT_EQ(RunSimCommand(o, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("seeds 1..2: 2 runs, 0 cleared"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("money"), std::string::npos) << out.str();
}

TEST(SimCommandTest, TheReportPlotsEveryRunOfTheRange) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("oden_sim_report_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SimOptions o = Options(0.1, 1);
    // Neither dir nor page exists at this point, so the command has to make both levels itself.
    o.reportDir = (dir / "page").string();
    const nlohmann::json all = RunSeeds(o, 2);
    const std::string page = ReadFile(dir / "page/index.html");
    for (const char* plot : {"Money over time", "The pot over the first day",
                             "When each character first sits down", "familiarity"})
        EXPECT_NE(page.find(plot), std::string::npos) << plot;
    for (const auto& s : all["summaries"]) {
        EXPECT_NE(page.find("<td>" + std::to_string(s["money"].get<int>()) + "</td>"),
                  std::string::npos)
            << "a row for seed " << s["seed"];
        for (const auto& g : s["guests"])
            EXPECT_NE(page.find(g["name"].get<std::string>()), std::string::npos) << g["name"];
    }
    // One money line per seed.
    const size_t money = page.find("Money over time"), pot = page.find("The pot over");
    int lines = 0;
    // Counts only between the two headings, so lines of later plots stay out; this needs the money
    // plot to come before the pot. If no further line is found, npos is not below pot and the loop
    // ends.
    for (size_t at = page.find("<polyline", money); at < pot; at = page.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2);

    // A single run is reported too, next to its summary.
    o.lastSeed = 0;
    o.reportDir = (dir / "one").string();
    std::ostringstream out, err;
    ASSERT_EQ(RunSimCommand(o, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("scenario 0, 0.1 h, seed 1"), std::string::npos) << out.str();
    EXPECT_NE(ReadFile(dir / "one/index.html").find("<svg"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SimCommandTest, BadOptionsAreRefusedWithAMessage) {
    // Each case pairs arguments with a part of the message they must give. Values outside the
    // limits are there as well as malformed ones, such as 0 and 1.5 for a step of 1/45 to 1.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--scenario", "2"}, "--scenario is 0 or 1"},
        {{"--hours", "0"}, "--hours needs a positive number"},
        {{"--hours"}, "--hours needs a value"},
        {{"--seed", "x1"}, "--seed needs a whole number"},
        {{"--away", "3600"}, "--away takes SECONDS@HOURS"},
        {{"--away", "-5@1"}, "--away takes SECONDS@HOURS"},
        {{"--guest-book-every", "0"}, "--guest-book-every needs a positive number of hours"},
        {{"--fast"}, "unknown option for sim: --fast"},
        {{"--step", "0"}, "--step needs seconds from 1/45 to 1"},
        {{"--step", "1.5"}, "--step needs seconds from 1/45 to 1"},
        {{"--step", "1/0"}, "--step needs seconds from 1/45 to 1"},
        {{"--step", "1/x"}, "--step needs seconds from 1/45 to 1"},
        {{"--seeds", "4..1"}, "--seeds takes FIRST..LAST"},
        {{"--seeds", "1-4"}, "--seeds takes FIRST..LAST"},
        {{"--seeds", "..4"}, "--seeds takes FIRST..LAST"},
        {{"--seeds", "1..4", "--store", "s.sqlite3"}, "--seeds runs each seed afresh"},
        {{"--trace", "--seeds", "1..4"}, "--seeds runs each seed afresh"},
    };
    for (const auto& c : cases) {
        SimOptions o;
        std::string error;
        EXPECT_FALSE(ParseSimOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    SimOptions o;
    std::string error;
    EXPECT_DOUBLE_EQ(o.guestBookHours, 3.0);
    ASSERT_TRUE(ParseSimOptions({"--scenario", "1", "--hours", "2.5", "--away", "60@1", "--away",
                                 "30@0.5", "--json", "--guest-book-every", "1.5"},
                                o, error));
    EXPECT_EQ(o.scenario, 1);
    EXPECT_FALSE(o.Exact()) << "long frames unless asked";
    EXPECT_DOUBLE_EQ(o.guestBookHours, 1.5);
    EXPECT_DOUBLE_EQ(o.hours, 2.5);
    ASSERT_EQ(o.aways.size(), 2u);
    EXPECT_TRUE(o.json);

    // The exact mode is the game's own frame, as the float the game computes it.
    SimOptions exact;
    ASSERT_TRUE(ParseSimOptions({"--step", "1/45", "--seeds", "3..5"}, exact, error)) << error;
    EXPECT_EQ(exact.step, 1.0f / 45.0f);
    EXPECT_TRUE(exact.Exact());
    // The range sets both ends: FIRST goes to seed and LAST to lastSeed.
    EXPECT_EQ(exact.seed, 3u);
    EXPECT_EQ(exact.lastSeed, 5u);
    SimOptions half;
    ASSERT_TRUE(ParseSimOptions({"--step", "0.5"}, half, error)) << error;
    EXPECT_EQ(half.step, 0.5f);
    half.picturesDir = "pictures";
    EXPECT_TRUE(half.Exact()) << "pictures are taken of the game's own frames";
}

/// Every key of the store file with its value, to tell whether a run wrote anything.
std::map<std::string, std::string> StoreContents(const std::string& path) {
    // A key's type is not known here, so it is read as text, whole number and float, and a change
    // of whichever it holds shows. Callers drop the shared handle on the file first.
    engine::KvStore store(path);
    std::map<std::string, std::string> out;
    for (const std::string& k : store.Keys())
        out[k] = store.GetString(k) + "|" + std::to_string(store.GetInt(k)) + "|" +
                 std::to_string(store.GetFloat(k));
    return out;
}

/// An asset root (searched before the shipped ones) with a changed copy of one scenario's
/// master-data file, or with that file unreadable.
std::filesystem::path BrokenRoot(const char* file,
                                 const std::function<void(nlohmann::json&)>& change) {
    namespace fs = std::filesystem;
    // The count gives each call its own directory, so the roots of several cases can stand side by
    // side.
    static int made = 0;
    const fs::path root =
        fs::temp_directory_path() /
        ("oden_sim_broken_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    fs::remove_all(root);
    fs::create_directories(root / "Common/Data");
    std::ofstream out(root / "Common/Data" / file);
    if (change) {
        // Starts from the shipped file, so the one change made is all that is wrong with the data.
        std::ifstream in(fs::path(ODEN_SOURCE_DIR) / "assets/Resources/Common/Data" / file);
        nlohmann::json data = nlohmann::json::parse(in);
        change(data);
        out << data.dump();
    } else {
        // Cut off in the middle of an array, which is not valid JSON.
        out << "{\"character\": [";
    }
    return root;
}

// Each case first plays a good run, keeps what the store then holds, and runs again with broken
// data. That run must return 2, print nothing as its result, name the file and fault, and leave
// the store's contents equal.
TEST(SimCommandTest, UnusableMasterDataStopsWithStatus2AndTheStoreUntouched) {
    namespace fs = std::filesystem;
    const std::string store =
        (fs::temp_directory_path() / ("oden_sim_refuse_" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    struct Case {
        const char* what;
        int scenario;
        fs::path root;
        std::vector<std::string> inMessage;
        // True leaves the broken root as the only one; otherwise the shipped roots stay behind it
        // and supply the files it lacks.
        bool aloneInRoots = false;
    };
    const Case cases[] = {
        {"no master data at all",
         0,
         fs::temp_directory_path() / "oden_no_assets_here",
         {"\"Common/Data/masterData\" not found"},
         true},
        {"not JSON at start-up",
         0,
         BrokenRoot("masterData.json", nullptr),
         {"Common/Data/masterData", "not valid JSON"}},
        {"a dangling food at start-up",
         0,
         BrokenRoot("masterData.json",
                    [](auto& j) { j["character"][1]["favorite_food_ids"].push_back(999); }),
         {"Common/Data/masterData", "table \"character\"", "key \"favorite_food_ids\"",
          "food 999"}},
        {"a dangling ending at the scenario change",
         1,
         BrokenRoot("additionalData_1.json", [](auto& j) { j["character"][0]["ending_id"] = 999; }),
         {"Common/Data/additionalData_1", "table \"character\"", "key \"ending_id\"",
          "ending 999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(store + end);
        SimOptions o = Options(0.05, 1);
        o.storePath = store;
        Play(o);  // progress on scenario 0, which the store says is playing
        engine::KvStore::SetShared(nullptr);
        const auto before = StoreContents(store);
        ASSERT_FALSE(before.empty());

        // Asking for scenario 1 of a store that is playing 0 is what makes the run change scenario
        // and load the additional data.
        o.scenario = c.scenario;
        if (c.aloneInRoots)
            o.assetRoots = {c.root};
        else
            o.assetRoots.insert(o.assetRoots.begin(), c.root);
        std::ostringstream out, err;
        EXPECT_EQ(RunSim(o, out, err), 2);
        // The failed run may still hold the store, so its handle goes before the file is read
        // again.
        engine::KvStore::SetShared(nullptr);
        EXPECT_EQ(out.str(), "");
        for (const std::string& part : c.inMessage)
            EXPECT_NE(err.str().find(part), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("untouched"), std::string::npos) << err.str();
        EXPECT_EQ(StoreContents(store), before) << "nothing was saved over the store";
    }
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(store + end);
}

}  // namespace
}  // namespace Yorrel::Cli

namespace Yorrel::Cli {
namespace {
// A file that cannot be opened gives an empty string, so a search for text in it finds nothing
// instead of throwing.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
TEST(SimCommandTest, OnlyARewardedRunTakesTheOffersAndItsFeversBringMoney) {
    SimOptions o = Options(0.5, 5);
    o.analyticsFile = (std::filesystem::temp_directory_path() /
                       ("oden_sim_reward_" + std::to_string(::getpid()) + ".jsonl"))
                          .string();
    const nlohmann::json plain = RunJson(o);
    EXPECT_FALSE(plain.contains("fevers")) << "the summary keeps its shape without the option";
    const std::string shown = ReadFile(o.analyticsFile);
    // The quotes keep "reward_icon_touch" from matching. This check also shows that the file has
    // content, without which the next one would pass on an empty string.
    EXPECT_NE(shown.find("\"reward_icon\""), std::string::npos) << "offers come all the same";
    EXPECT_EQ(shown.find("reward_icon_touch"), std::string::npos) << "and are left alone";

    o.rewarded = true;
    const nlohmann::json watched = RunJson(o);
    EXPECT_GE(watched["reward_offers"].get<int>(), 5);
    // Each offer must go through the whole chain: taken, its video watched, and a fever started,
    // so all four counts are equal.
    EXPECT_EQ(watched["reward_offers_accepted"], watched["reward_offers"]);
    EXPECT_EQ(watched["reward_videos_watched"], watched["reward_offers"]);
    EXPECT_EQ(watched["fevers"], watched["reward_offers"]);
    EXPECT_GT(watched["fever_balloon_money"].get<long long>(), 0);
    EXPECT_GT(watched["fever_tip_money"].get<long long>(), 0);
    EXPECT_GT(watched["money"].get<long long>(), plain["money"].get<long long>());
    const std::string events = ReadFile(o.analyticsFile);
    for (const char* e : {"reward_icon_touch", "reward_start", "reward_end"})
        EXPECT_NE(events.find(e), std::string::npos) << e;
    std::filesystem::remove(o.analyticsFile);
}

}  // namespace

TEST(SimCommandTest, AdsComeFromTheSettingsFileAndEventsGoToTheAnalyticsFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("oden_sim_ads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SimOptions o = Options(1, 3);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the run reads it.
    std::ofstream(dir / "ads.json") << R"({"fill_rate": 0})";
    o.adsFile = (dir / "ads.json").string();
    o.analyticsFile = (dir / "events.jsonl").string();
    const nlohmann::json empty = RunJson(o);
    EXPECT_EQ(empty["interstitials_shown"], 0);
    EXPECT_EQ(empty["banner_seconds"], 0);
    const std::string events = ReadFile(dir / "events.jsonl");
    EXPECT_NE(events.find("\"name\":\"scenario1_guchi_10\""), std::string::npos) << events;
    // A run that added to the file instead of starting it afresh would leave the events twice.
    RunJson(o);
    EXPECT_EQ(ReadFile(dir / "events.jsonl"), events)
        << "each run writes its own events, the same each time";

    // Text where a number belongs: the run is refused with status 2 and the message names the key.
    std::ofstream(dir / "ads.json") << R"({"fill_rate": "full"})";
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err), 2);
    EXPECT_NE(err.str().find("fill_rate"), std::string::npos) << err.str();
    std::filesystem::remove_all(dir);
}

}  // namespace Yorrel::Cli
