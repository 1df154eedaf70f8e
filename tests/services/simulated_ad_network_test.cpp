/*
 * Checks how the simulated ad network reads its settings from JSON, and what a network built from
 * given settings reports. The network tests fill in a settings object, build a network from it,
 * subscribe to its events and move its time on with Pump(seconds), so delays and video lengths
 * pass without real waiting. The order is load, Pump, show, Pump: a load settles in a Pump, and a
 * show is asked for after that.
 */
#include "services/simulated_ad_network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/headless_engine.hpp"

using Halvo::Ads::SimulatedAdNetwork;
using Halvo::Ads::SimulatedAdSettings;

TEST(SimulatedAdSettingsTest, KnownKeysApplyAndWrongOnesAreNamed) {
    SimulatedAdSettings s;
    std::string error;
    EXPECT_TRUE(SimulatedAdSettings::FromJson(
        R"({"fill_rate": 40, "load_delay": 0.5, "reward_before_hidden": false, "seed": 9})", s,
        error));
    EXPECT_EQ(s.fillRate, 40);
    EXPECT_DOUBLE_EQ(s.loadDelay, 0.5);
    EXPECT_FALSE(s.rewardBeforeHidden);
    EXPECT_EQ(s.seed, 9u);

    // `s` is carried over on purpose: its fill rate of 40 shows below whether a refused value left
    // it alone.
    error.clear();
    // Three bad keys (out of range, wrong type, unknown) stand beside one good key. A false result
    // means that something was refused, not that nothing was applied.
    EXPECT_FALSE(
        SimulatedAdSettings::FromJson(R"({"fill_rate": -1, "video_seconds": "long", "colour": 1,
        "display_failures": 2})",
                                      s, error));
    EXPECT_NE(error.find("fill_rate"), std::string::npos) << error;
    EXPECT_NE(error.find("video_seconds"), std::string::npos) << error;
    EXPECT_NE(error.find("colour"), std::string::npos) << error;
    EXPECT_EQ(s.fillRate, 40) << "a refused value leaves the setting as it was";
    EXPECT_EQ(s.displayFailures, 2) << "the good keys still apply";
    error.clear();
    EXPECT_FALSE(SimulatedAdSettings::FromJson("[1]", s, error));
}

namespace {
class SimulatedAdNetworkTest : public testsupport::HeadlessEngineTest {
protected:
    /// Which of `n` interstitial loads in a row are filled (each after its delay).
    static std::vector<bool> Fills(SimulatedAdSettings s, int n) {
        // A new network for each call starts the failure count and the random draws over.
        SimulatedAdNetwork net(s);
        std::vector<bool> fills;
        auto ok =
            net.OnInterstitialLoaded.Subscribe([&](const std::string&) { fills.push_back(true); });
        auto no = net.OnInterstitialLoadFailed.Subscribe(
            [&](const std::string&, int) { fills.push_back(false); });
        for (int i = 0; i < n; ++i) {
            net.LoadInterstitial("u" + std::to_string(i));
            // Pumping just past the delay settles one load before the next is asked for, so
            // `fills` keeps the order of the loads.
            net.Pump(s.loadDelay + 0.01);
        }
        return fills;
    }
};
}  // namespace

TEST_F(SimulatedAdNetworkTest, LoadsFailAsSetAndTheSeedFixesTheDraws) {
    SimulatedAdSettings s;
    s.loadFailures = 2;
    EXPECT_EQ(Fills(s, 4), (std::vector<bool>{false, false, true, true}));
    s = {};
    s.fillRate = 0;
    EXPECT_EQ(Fills(s, 3), (std::vector<bool>{false, false, false}));
    s = {};
    s.fillRate = 50;
    s.seed = 4;
    const std::vector<bool> once = Fills(s, 40);
    EXPECT_EQ(Fills(s, 40), once);
    // Both results must occur, or a draw that ignored the rate would pass the comparison above.
    EXPECT_NE(std::count(once.begin(), once.end(), true), 0);
    EXPECT_NE(std::count(once.begin(), once.end(), false), 0);
}

TEST_F(SimulatedAdNetworkTest, AWatchedVideoSendsRewardAndHiddenInTheSetOrder) {
    for (bool rewardFirst : {true, false}) {
        SimulatedAdSettings s;
        s.loadDelay = 0;
        s.videoSeconds = 2;
        s.rewardBeforeHidden = rewardFirst;
        SimulatedAdNetwork net(s);
        std::vector<std::string> seen;
        auto a = net.OnRewardedReceivedReward.Subscribe(
            [&](const std::string&) { seen.push_back("reward"); });
        auto b =
            net.OnRewardedHidden.Subscribe([&](const std::string&) { seen.push_back("hidden"); });
        net.LoadRewardedAd("v");
        net.Pump(0.1);
        ASSERT_TRUE(net.IsRewardedAdReady("v"));
        net.ShowRewardedAd("v");
        EXPECT_TRUE(net.IsRewardedVideoOpen());
        // 25 steps of 0.1 s make 2.5 s, enough to pass the 2 s video.
        for (int i = 0; i < 25; ++i) net.Pump(0.1);
        EXPECT_FALSE(net.IsRewardedVideoOpen());
        EXPECT_EQ(seen, rewardFirst ? (std::vector<std::string>{"reward", "hidden"})
                                    : (std::vector<std::string>{"hidden", "reward"}));
    }
}

TEST_F(SimulatedAdNetworkTest, TheInterstitialClosesOnlyOnceItsButtonIsThere) {
    SimulatedAdSettings s;
    s.loadDelay = 0;
    s.interstitialCloseAfter = 3;
    s.displayFailures = 1;
    SimulatedAdNetwork net(s);
    int hidden = 0, failed = 0;
    auto a = net.OnInterstitialHidden.Subscribe([&](const std::string&) { ++hidden; });
    auto b = net.OnInterstitialDisplayFailed.Subscribe([&](const std::string&) { ++failed; });
    net.LoadInterstitial("i");
    net.Pump(0.1);
    net.ShowInterstitial("i");
    net.Pump(0.1);
    EXPECT_EQ(failed, 1) << "the first show fails as set";
    EXPECT_FALSE(net.IsInterstitialReady("i"));
    // The failed show used up the loaded ad, so a second load is needed.
    net.LoadInterstitial("i");
    net.Pump(0.1);
    net.ShowInterstitial("i");
    net.Pump(1.0);
    // About 1 s into the 3 s wait, this close must do nothing.
    net.CloseInterstitial();
    net.Pump(0.1);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(net.IsInterstitialOpen());
    // 1.0 + 0.1 + 2.0 = 3.1 s since the show, so the next close counts.
    net.Pump(2.0);
    net.CloseInterstitial();
    net.Pump(0.1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(net.IsInterstitialOpen());
}
