#include "cli/sim_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/env_override.hpp"

namespace Yorrel::Cli {
namespace {

SimOptions Options(double hours, uint64_t seed) {
    SimOptions o;
    o.hours = hours;
    o.seed = seed;
    o.assetRoots = {std::filesystem::path(ODEN_BINARY_DIR) / "assets/Resources",
                    std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    return o;
}

std::string Play(const SimOptions& o) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err), 0) << err.str();
    return out.str();
}

nlohmann::json RunJson(SimOptions o) {
    o.json = true;
    return nlohmann::json::parse(Play(o));
}

TEST(SimCommandTest, SameOptionsGiveTheSameOutputByteForByte) {
    SimOptions o = Options(0.15, 7);
    o.trace = true;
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
    EXPECT_LE(played, 720);
    EXPECT_GT(played, 600);
    // The hour away counts as played and runs the pot down by the same hour.
    EXPECT_NEAR(double(away["play_time_seconds"].get<int64_t>() - played), 3600, 60);
    EXPECT_NEAR(stayed["stock_seconds"].get<double>() - away["stock_seconds"].get<double>(), 3600, 60);
}

TEST(SimCommandTest, AGivenStoreCarriesTheGameOverToTheNextRun) {
    const auto store = std::filesystem::temp_directory_path() /
                       ("oden_sim_test_store_" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(store);
    SimOptions o = Options(0.1, 5);
    o.storePath = store.string();
    const nlohmann::json first = RunJson(o);
    const nlohmann::json second = RunJson(o);
    EXPECT_NEAR(double(second["play_time_seconds"].get<int64_t>()), 2.0 * first["play_time_seconds"].get<double>(), 60);
    EXPECT_GE(second["money"].get<int64_t>(), first["money"].get<int64_t>());
    std::filesystem::remove(store);
}

TEST(SimCommandTest, PicturesAreTakenWithoutChangingThePlay) {
    const auto dir = std::filesystem::temp_directory_path() / ("oden_sim_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SimOptions o = Options(0.05, 9);
    o.json = true;
    const std::string plain = Play(o);
    o.picturesDir = dir.string();
    testsupport::EnvOverride video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(Play(o), plain);
    // The first guest's discovery popup comes within the first minute.
    EXPECT_TRUE(std::filesystem::exists(dir / "popup.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "popup.png"), 10000u);
    std::filesystem::remove_all(dir);
}

TEST(SimCommandTest, BadOptionsAreRefusedWithAMessage) {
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
        {{"--fast"}, "unknown option for sim: --fast"},
    };
    for (const auto& c : cases) {
        SimOptions o;
        std::string error;
        EXPECT_FALSE(ParseSimOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--scenario", "1", "--hours", "2.5", "--away", "60@1", "--away", "30@0.5", "--json"}, o, error));
    EXPECT_EQ(o.scenario, 1);
    EXPECT_DOUBLE_EQ(o.hours, 2.5);
    ASSERT_EQ(o.aways.size(), 2u);
    EXPECT_TRUE(o.json);
}

TEST(SimCommandTest, MissingMasterDataIsAnErrorNotASummary) {
    SimOptions o = Options(0.1, 1);
    o.assetRoots = {std::filesystem::temp_directory_path() / "oden_no_assets_here"};
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no master data for scenario 0"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace Yorrel::Cli

namespace Yorrel::Cli {
namespace {
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(SimCommandTest, AdsComeFromTheSettingsFileAndEventsGoToTheAnalyticsFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("oden_sim_ads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SimOptions o = Options(1, 3);
    std::ofstream(dir / "ads.json") << R"({"fill_rate": 0})";
    o.adsFile = (dir / "ads.json").string();
    o.analyticsFile = (dir / "events.jsonl").string();
    const nlohmann::json empty = RunJson(o);
    EXPECT_EQ(empty["interstitials_shown"], 0);
    EXPECT_EQ(empty["banner_seconds"], 0);
    const std::string events = ReadFile(dir / "events.jsonl");
    EXPECT_NE(events.find("\"name\":\"scenario1_guchi_10\""), std::string::npos) << events;
    RunJson(o);
    EXPECT_EQ(ReadFile(dir / "events.jsonl"), events) << "each run writes its own events, the same each time";

    std::ofstream(dir / "ads.json") << R"({"fill_rate": "full"})";
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err), 2);
    EXPECT_NE(err.str().find("fill_rate"), std::string::npos) << err.str();
    std::filesystem::remove_all(dir);
}

}  // namespace Yorrel::Cli
