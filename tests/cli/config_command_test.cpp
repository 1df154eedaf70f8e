/*
 * Runs the config command with a remote config file named through the environment and checks the
 * merged settings it prints as JSON.
 */
#include "cli/config_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scratch_dir.hpp"
#include "support/env_override.hpp"

TEST(ConfigCommandTest, PrintsEveryKeyInEffectFromTheNamedFile) {
    engine::testing::ScratchDir dir;
    dir.Write(dir.File("rc.json"),
              R"({"AD_INTERSTITIAL_INTERVAL_COUNT_MIN": 2, "AD_HOUSE_SHOW_RATE": ""})");
    testsupport::EnvOverride env("ODEN_REMOTE_CONFIG", dir.File("rc.json"));
    std::ostringstream out, err;
    ASSERT_EQ(Yorrel::Cli::RunConfigCommand({}, out, err), 0);
    const auto j = nlohmann::json::parse(out.str());
    // The file sets two keys, yet eleven are printed: the others, such as the maximum of 7, come
    // from elsewhere.
    EXPECT_EQ(j.size(), 11u);
    EXPECT_EQ(j["AD_INTERSTITIAL_INTERVAL_COUNT_MIN"], 2);
    EXPECT_EQ(j["AD_INTERSTITIAL_INTERVAL_COUNT_MAX"], 7);
    EXPECT_EQ(j["AD_HOUSE_SHOW_RATE"], "");
}
