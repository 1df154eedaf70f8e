/*
 * Builds install layouts in a scratch folder and checks which asset roots are derived from the
 * folder of the executable, then checks the executable's own folder and the default icon against
 * the real build tree. The fixture creates only the folders that decide the layout, and each test
 * adds the one its case needs.
 */
#include "cli/asset_roots.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using Yorrel::Cli::AssetRootsBeside;
using Yorrel::Cli::DefaultIconPath;
using Yorrel::Cli::ExecutableDir;

namespace {

class AssetRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("oden-roots-" + std::to_string(::getpid()));
        // The process id in the name keeps parallel runs apart. Clearing first matters because a
        // leftover share folder would turn the fallback case into an installed one.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "bin");
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

bool Has(const std::vector<fs::path>& roots, const fs::path& p) {
    return std::find(roots.begin(), roots.end(), p) != roots.end();
}

}  // namespace

TEST_F(AssetRootsTest, InstalledLayoutReadsOnlyItsShareFolder) {
    fs::create_directories(_dir / "share/oden/Resources");
    const auto roots = AssetRootsBeside(_dir / "bin");
    ASSERT_EQ(roots.size(), 1u);
    // Path equality compares the elements as written and resolves no "..", so the returned root
    // has to be normalised already.
    EXPECT_EQ(roots[0], (_dir / "share/oden/Resources").lexically_normal());
}

TEST_F(AssetRootsTest, OutsideAnInstallTheBuildAndSourceTreesAreTheFallbacks) {
    fs::create_directories(_dir / "bin/assets/Resources");
    const auto roots = AssetRootsBeside(_dir / "bin");
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots[0], _dir / "bin/assets/Resources");
    EXPECT_TRUE(Has(roots, fs::path(ODEN_BINARY_DIR) / "assets/Resources"));
    EXPECT_TRUE(Has(roots, fs::path(ODEN_SOURCE_DIR) / "assets/Resources"));
}

TEST(ExecutableDirTest, ComesFromTheRunningProgramNotArgvZero) {
    // A bare name, as PATH hands it over, has no folder of its own.
    const fs::path dir = ExecutableDir("oden");
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_TRUE(fs::exists(dir / "test_cli"));
}

TEST(DefaultIconPathTest, FindsTheIconTheBuildDrew) {
    const fs::path icon = DefaultIconPath("oden");
    EXPECT_EQ(icon, fs::path(ODEN_BINARY_DIR) / "icons/hicolor/128x128/apps/oden.png");
}
