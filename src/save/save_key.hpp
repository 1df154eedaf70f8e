/*
 * Holds the fixed part of the names that values have in the key-value store, and the two helpers
 * that finish the variable ones. Common keys are used as they stand, while a scenario key is
 * joined to a suffix such as "_0" or "_1", so both scenarios live side by side in one store.
 */
#pragma once
// Every key the save data is stored under. Per-scenario keys get ScenarioSuffix() appended.
#include <string>

namespace Yorrel::SaveData {

// These strings are the stored names themselves, odd spellings included: changing one leaves the
// value of an existing save unfound under its old name.
struct SaveKey {
    // Common block.
    static constexpr const char* PREF_KEY_SAVE_COMMON_VERSION = "PREF_KEY_SAVE_COMMON_VERSION";
    static constexpr const char* PREF_KEY_PLAYING_SCENARIO_ID = "PREF_KEY_PLAYING_SCENARIO_ID";
    static constexpr const char* PREF_KEY_IS_FIRST_LAUNCH = "PREF_KEY_IS_FIRST_LAUNCH";
    // SaveManager looks for this key before reading it, so its absence is not a bad value.
    static constexpr const char* PREF_KEY_IS_NOTIFICATION_DIALOG_SHOWED =
        "PREF_KEY_IS_NOTIFICATION_DIALOG_SHOWED";
    // The value is the disabled flag, so a stored true means the music is off; the next two keys
    // work the same way.
    static constexpr const char* PREF_KEY_IS_BGM = "PREF_KEY_IS_BGM";
    static constexpr const char* PREF_KEY_IS_SE = "PREF_KEY_IS_SE";
    static constexpr const char* PREF_KEY_IS_NOTIFICATION = "PREF_KEY_IS_NOTIFICATION";
    static constexpr const char* PREF_KEY_IS_REVEW = "PREF_KEY_IS_REVEW";
    static constexpr const char* PREF_KEY_REVIEW_COUNT = "PREF_KEY_REVIEW_COUNT";

    // Per-scenario block.
    static constexpr const char* PREF_KEY_SAVE_SCENARIO_VERSION = "PREF_KEY_SAVE_SCENARIO_VERSION";
    static constexpr const char* PREF_KEY_IS_SAVE_INITED = "PREF_KEY_IS_SAVE_INITED";
    static constexpr const char* PREF_KEY_RELEASE_FOOD_IDS = "PREF_KEY_RELEASE_FOOD_IDS";
    /// Followed by the character id in decimal, then the scenario suffix.
    static constexpr const char* PREF_KEY_RELEASE_GUCHI = "PREF_KEY_RELEASE_GUCHI_";
    static constexpr const char* PREF_KEY_RELEASE_GUEST = "PREF_KEY_RELEASE_GUEST";
    static constexpr const char* PREF_KEY_MONEY = "PREF_KEY_MONEY";
    // One guest id per seat, three in all, with -1 where ResetSeat has cleared it.
    static constexpr const char* PREF_KEY_SEAT_GUEST_IDS = "PREF_KEY_SEAT_GUEST_IDS";
    static constexpr const char* PREF_KEY_SEAT_GUEST_SEATS = "PREF_KEY_SEAT_GUEST_SEATS";
    static constexpr const char* PREF_KEY_BALLOONS = "PREF_KEY_BALLOONS";
    static constexpr const char* PREF_KEY_SERVED_FOOD_IDS = "PREF_KEY_SERVED_FOOD_IDS";
    static constexpr const char* PREF_KEY_SERVED_FOODS_AVAILABLE_TIME =
        "PREF_KEY_SERVED_FOODS_AVAILABLE_TIME";
    static constexpr const char* PREF_KEY_GUEST_APPER_COUNTUP = "PREF_KEY_GUEST_APPER_COUNTUP";
    // This and the next two are 64-bit counts kept as text, since the store's whole numbers are
    // 32-bit.
    static constexpr const char* PREF_KEY_GAME_START_TIME = "PREF_KEY_GAME_START_TIME";
    static constexpr const char* PREF_KEY_PLAY_TIME_SUM = "PREF_KEY_PLAY_TIME_SUM";
    static constexpr const char* PREF_KEY_GAME_TIME = "PREF_KEY_GAME_TIME";
    static constexpr const char* PREF_KEY_IS_GAME_CLEAR = "PREF_KEY_IS_GAME_CLEAR";
};

/// "_{0}" with the scenario id; -1 stands for the playing scenario.
std::string ScenarioSuffix(int scenarioId, int playingScenarioId);

/// The key of one character's heard-complaint table: "PREF_KEY_RELEASE_GUCHI_" + id + suffix.
std::string GuchiKey(int characterId, const std::string& scenarioSuffix);

}  // namespace Yorrel::SaveData
