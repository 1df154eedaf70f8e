/*
 * Checks how ad settings are read from JSON and when the built-in defaults stay in force. Text
 * goes in through Fetch, which reads a file, or FetchText, and the values come out through
 * GetIntValue or GetIntFromRemoteConfig. A test makes its own RemoteConfig, so none of them
 * touches the shared one.
 */
#include "services/remote_config.hpp"

#include <gtest/gtest.h>

#include "engine/scratch_dir.hpp"

using Halvo::Ads::GetIntFromRemoteConfig;
using Halvo::Ads::GetIntValue;
using Halvo::Ads::RemoteConfig;

TEST(RemoteConfigTest, AllElevenDefaultsAreInEffectTogether) {
    RemoteConfig config;
    EXPECT_EQ(config.Values().size(), 11u);
    EXPECT_EQ(GetIntValue(config, "AD_INTERSTITIAL_INTERVAL_COUNT_MIN"), 5);
    EXPECT_EQ(GetIntValue(config, "AD_INTERSTITIAL_INTERVAL_COUNT_MAX"), 7);
    EXPECT_EQ(GetIntValue(config, "AD_REWARD_FEVER_TIME_MAX"), 30);
    EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_RATE"), 50);
    EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_TIME_MINUTE"), 100);
    EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_TIME_COUNT"), 200);
}

TEST(RemoteConfigTest, AMissingFileIsAFailedFetchWithTheDefaults) {
    engine::testing::ScratchDir dir;
    RemoteConfig config;
    EXPECT_EQ(config.Fetch(dir.File("absent.json")), RemoteConfig::FetchStatus::Failure);
    // The 0 given here is not used, because the key still has its built-in default of 50.
    EXPECT_EQ(GetIntFromRemoteConfig(config, "AD_HOUSE_SHOW_RATE", 0), 50);
}

TEST(RemoteConfigTest, TextThatIsNotJsonLeavesTheDefaults) {
    // The first text is cut off before its closing brace, so even the readable 80 in it must not
    // be applied. The array is valid JSON but not an object, and counts as a failure too.
    for (const char* text : {"{\"AD_HOUSE_SHOW_RATE\": 80", "not json", "[1, 2]", ""}) {
        RemoteConfig config;
        EXPECT_EQ(config.FetchText(text), RemoteConfig::FetchStatus::Failure) << text;
        EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_RATE"), 50) << text;
    }
}

TEST(RemoteConfigTest, AWrongTypedValueIsIgnoredKeyByKey) {
    engine::testing::ScratchDir dir;
    dir.Write(dir.File("rc.json"), R"({"AD_HOUSE_SHOW_RATE": true, "AD_HOUSE_SHOW_TIME_MINUTE": 1.5,
        "AD_HOUSE_SHOW_TIME_COUNT": {"n": 3}, "AD_REWARD_SECOND_TIME": 120, "AD_REWARD_DISMISS_TIME": "60"})");
    RemoteConfig config;
    // One bad value does not fail the fetch. The boolean, the fraction and the object leave their
    // defaults, while the whole number 120 and the text "60" are taken.
    EXPECT_EQ(config.Fetch(dir.File("rc.json")), RemoteConfig::FetchStatus::Success);
    EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_RATE"), 50);
    EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_TIME_MINUTE"), 100);
    EXPECT_EQ(GetIntValue(config, "AD_HOUSE_SHOW_TIME_COUNT"), 200);
    EXPECT_EQ(GetIntValue(config, "AD_REWARD_SECOND_TIME"), 120);
    EXPECT_EQ(GetIntValue(config, "AD_REWARD_DISMISS_TIME"), 60);
}

TEST(RemoteConfigTest, AnEmptyValueMeansTheDefaultGivenAtTheRead) {
    RemoteConfig config;
    ASSERT_EQ(config.FetchText(R"({"AD_HOUSE_SHOW_RATE": "", "AD_HOUSE_SHOW_TIME_MINUTE": "abc"})"),
              RemoteConfig::FetchStatus::Success);
    // An empty value hides the built-in 50 but supplies no number, so the two reads return what
    // each passes in: 0 and then 7.
    EXPECT_EQ(GetIntFromRemoteConfig(config, "AD_HOUSE_SHOW_RATE", 0), 0);
    EXPECT_EQ(GetIntFromRemoteConfig(config, "AD_HOUSE_SHOW_RATE", 7), 7);
    // A text without a number is not empty: it reads as 0, not as the default.
    EXPECT_EQ(GetIntFromRemoteConfig(config, "AD_HOUSE_SHOW_TIME_MINUTE", 1), 0);
}
