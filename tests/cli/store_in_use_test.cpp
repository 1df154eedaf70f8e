// A second game or sim on a store that is being played: it says who holds the store, exits
// with status 3 and leaves the store, its log and everything else as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/play_command.hpp"
#include "cli/sim_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/scratch_dir.hpp"
#include "support/env_override.hpp"

namespace Yorrel::Cli {
namespace {

std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StoreInUseTest : public ::testing::Test {
protected:
    engine::testing::ScratchDir dir;
    std::string store = dir.File("prefs.sqlite3");
    testsupport::EnvOverride data{"XDG_DATA_HOME", dir.File("data")};
    std::unique_ptr<engine::StoreLock> held = [this] {
        long holder = 0;
        return engine::StoreLock::Take(store, holder);
    }();
    const std::string pid = "process " + std::to_string(::getpid());
};

TEST_F(StoreInUseTest, ASecondSimSaysWhoHasTheStoreAndDoesNothing) {
    ASSERT_NE(held, nullptr);
    const auto before = Listing(dir.Path());
    SimOptions o;
    o.storePath = store;
    o.assetRoots = {std::filesystem::path(ODEN_SOURCE_DIR) / "assets/Resources"};
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err), 3);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("in use by " + pid), std::string::npos) << err.str();
    EXPECT_EQ(Listing(dir.Path()), before) << "no store, log or journal was made";
    EXPECT_TRUE(held->TakeOpenRequest()) << "the holder heard of the attempt";
}

TEST_F(StoreInUseTest, ASecondWindowSaysWhoHasTheStoreAndDoesNothing) {
    ASSERT_NE(held, nullptr);
    const auto before = Listing(dir.Path());
    testing::internal::CaptureStderr();
    PlayOptions o;
    o.storePath = store;
    o.screenshotPath = dir.File("never.png");  // would run frames and exit, were the store free
    EXPECT_EQ(RunPlay(o), 3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("in use by " + pid), std::string::npos) << said;
    EXPECT_EQ(Listing(dir.Path()), before);
}

}  // namespace
}  // namespace Yorrel::Cli
