/*
 * Fills a small store, runs the dump command on its file and checks the JSON it prints, where the
 * name of a key decides how its value is decoded. The store has to be flushed and closed before
 * the command opens the same file.
 */
#include "cli/prefs_dump_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/kv_store.hpp"
#include "save/prefs_utility.hpp"

using nlohmann::json;
namespace fs = std::filesystem;

TEST(PrefsDumpCommandTest, EveryKeyWithItsDecodedValue) {
    const fs::path path =
        fs::temp_directory_path() / ("oden_prefs_dump_" + std::to_string(::getpid()) + ".sqlite3");
    // Keys left in a file from an earlier run would otherwise mix with the ones set here.
    fs::remove(path);
    {
        engine::KvStore store(path.string());
        store.SetInt("PREF_KEY_MONEY_0", 1200);
        // 42.5 has an exact binary form, so the stored float still equals the double literal after
        // the trip through JSON.
        store.SetFloat("PREF_KEY_SERVED_FOODS_AVAILABLE_TIME_0", 42.5f);
        // Booleans and large numbers are kept as text: the spaces around "true" are tolerated,
        // while the letter in "12x" makes the whole number unreadable.
        store.SetString("PREF_KEY_IS_GAME_CLEAR_1", " true ");
        store.SetString("PREF_KEY_PLAY_TIME_SUM_0", "90061");
        store.SetString("PREF_KEY_GAME_TIME_0", "12x");
        store.SetString("PREF_KEY_SERVED_FOOD_IDS_0",
                        Yorrel::SaveData::PrefsUtility::Serialize(
                            Yorrel::SaveData::IntList::FromVector({1, 2, 3})));
        store.SetString("PREF_KEY_RELEASE_GUCHI_12_0", "AAAA");
        ASSERT_TRUE(store.Flush());
    }
    std::ostringstream out, err;
    ASSERT_EQ(Yorrel::Cli::RunPrefsDumpCommand({"--store", path.string()}, "", out, err), 0)
        << err.str();
    const json j = json::parse(out.str());
    const json& k = j.at("keys");
    EXPECT_EQ(k.at("PREF_KEY_MONEY_0"), 1200);
    EXPECT_EQ(k.at("PREF_KEY_SERVED_FOODS_AVAILABLE_TIME_0"), 42.5);
    EXPECT_EQ(k.at("PREF_KEY_IS_GAME_CLEAR_1"), true);
    EXPECT_EQ(k.at("PREF_KEY_PLAY_TIME_SUM_0"), 90061);
    EXPECT_EQ(k.at("PREF_KEY_SERVED_FOOD_IDS_0").at("items"), json({1, 2, 3}));
    // Unreadable values show their text and why, and the rest still comes out.
    EXPECT_EQ(k.at("PREF_KEY_GAME_TIME_0").at("raw"), "12x");
    // One value that fails to decode is reported under its own key and leaves the exit status at
    // 0.
    EXPECT_TRUE(k.at("PREF_KEY_RELEASE_GUCHI_12_0").contains("error"));
    fs::remove(path);
}

TEST(PrefsDumpCommandTest, MissingStoreAndBadArgumentsExitWithTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(Yorrel::Cli::RunPrefsDumpCommand({"--store", "/nonexistent/x.sqlite3"}, "", out, err),
              2);
    EXPECT_NE(err.str().find("/nonexistent/x.sqlite3"), std::string::npos);
    EXPECT_EQ(Yorrel::Cli::RunPrefsDumpCommand({"--bogus"}, "", out, err), 2);
    // The result is a type name that the nrbf command takes after --type; a key that holds no
    // collection gives an empty name.
    EXPECT_EQ(Yorrel::Cli::CollectionTypeOfKey("PREF_KEY_SEAT_GUEST_SEATS_1"), "list-guestseat");
    EXPECT_EQ(Yorrel::Cli::CollectionTypeOfKey("PREF_KEY_MONEY_1"), "");
}
