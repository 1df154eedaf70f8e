/*
 * Covers two helpers: loading resources by relative path, confined to a set of root folders, and
 * filling numbered placeholders in text. The loading test builds a real tree with one file inside
 * the root and one outside it.
 */
#include "engine/resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.hpp"

using namespace engine;
namespace fs = std::filesystem;

TEST(ResourcesTest, PathsThatTryToLeaveTheRootAreRefused) {
    const char* bad[] = {"../secret",    "Common/../../etc/passwd",
                         "/etc/passwd",  "a//b",
                         "a/./b",        "C:\\x",
                         "Common\\Data", "",
                         "a/b/"};
    for (const char* p : bad) EXPECT_FALSE(Resources::IsSafePath(p)) << p;
    EXPECT_TRUE(Resources::IsSafePath("Common/Data/masterData"));
    EXPECT_TRUE(Resources::IsSafePath("Jp/Textures/system/level_01"));
}

TEST(ResourcesTest, LoadsTextAndNeverFollowsALinkOutOfTheRoot) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path base =
        fs::temp_directory_path() / ("oden_resources_test_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root/Common/Data");
    std::ofstream(base / "root/Common/Data/hello.json") << "{\"a\":1}";
    std::ofstream(base / "outside.json") << "secret";
    // The link's name is acceptable and its target exists, so a refusal can only come from where
    // it leads.
    fs::create_symlink(base / "outside.json", base / "root/Common/Data/link.json");
    Resources::SetRoots({base / "root"});
    Log::SetQuiet(true);
    // The path is given without its extension; the file on disk is hello.json.
    auto text = Resources::LoadText("Common/Data/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\"a\":1}");
    EXPECT_FALSE(Resources::LoadText("Common/Data/link"));
    EXPECT_FALSE(Resources::LoadText("Common/Data/missing"));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    Log::SetQuiet(false);
    fs::remove_all(base);
}

#include "engine/text_format.hpp"

TEST(TextFormatTest, IndexedPlaceholders) {
    EXPECT_EQ(Format("Common/Textures/balloon/balloon{0:D2}", 6),
              "Common/Textures/balloon/balloon06");
    EXPECT_EQ(Format("od1_{0:D2}_{1:D2}", 12, 1), "od1_12_01");
    // The width is a minimum, so longer numbers are not cut.
    EXPECT_EQ(Format("ending{0:D2}", 101), "ending101");
    EXPECT_EQ(Format("Bill: {0} yen {1}", 1200), "Bill: 1200 yen {1}")
        << "missing args stay as written";
    // Doubled braces stand for literal ones and use up no argument.
    EXPECT_EQ(Format("{{0}} {0}", "x"), "{0} x");
    // The sign doesn't count towards the three digits.
    EXPECT_EQ(Format("{0:D3}", -5), "-005");
}
