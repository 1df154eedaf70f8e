/*
 * Drives the ad controller through its public requests while the test plays the network's part.
 * Requests go from the controller to a FakeAdNetwork that records them, and the test sends the
 * answers back by calling OnNext on the network's events. Time moves only through Tick, so retries
 * and polls can be placed to a fraction of a second. Most tests call Start first, because the
 * countdown and the first loads come with the network's start callback.
 */
#include "services/applovin_max_controller.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/object.hpp"
#include "engine/random.hpp"
#include "services/fake_ad_network.hpp"
#include "services/remote_config.hpp"
#include "support/headless_engine.hpp"

using Yorrel::Ads::ApplovinMaxController;

namespace {
class AdControllerTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The remote configuration is shared by the whole process. An empty object is fetched
        // before and after a test so that intervals set by one test do not pace the next.
        Halvo::Ads::RemoteConfig::Shared().FetchText("{}");
        ads = &engine::Object::Create("Services").AddComponent<ApplovinMaxController>();
        auto owned = std::make_unique<testsupport::FakeAdNetwork>();
        // The raw pointer is taken before ownership moves to the controller, and is valid as long
        // as the controller keeps this network.
        net = owned.get();
        ads->SetNetwork(std::move(owned));
    }
    void TearDown() override {
        Halvo::Ads::RemoteConfig::Shared().FetchText("{}");
        HeadlessEngineTest::TearDown();
    }
    /// Init and the network's start callback.
    void Start() {
        ads->Init();
        net->OnSdkInitialized.OnNext();
    }
    ApplovinMaxController* ads = nullptr;
    testsupport::FakeAdNetwork* net = nullptr;
};
}  // namespace

TEST_F(AdControllerTest, InitStartsTheNetworkOnceAndRequestsEachAdAfterItIsUp) {
    ads->Init();
    ads->Init();
    EXPECT_EQ(net->initializeCalls, 1);
    EXPECT_EQ(net->sdkKey.size(), 86u);
    EXPECT_TRUE(net->calls.empty());  // nothing before the network reports it is up
    net->OnSdkInitialized.OnNext();
    EXPECT_EQ(net->calls, std::vector<std::string>{"banner "});
    EXPECT_EQ(net->interstitialLoads.size(), 1u);
    EXPECT_EQ(net->rewardedLoads.size(), 1u);
}

TEST_F(AdControllerTest, CountdownIsFiveToSevenAndTheFifthRequestShowsAtFive) {
    std::set<int> drawn;
    // One new controller per seed draws one countdown as its network comes up. The set must end up
    // with exactly 5, 6 and 7, so both bounds are included and no value is left out.
    for (uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random::Shared().Seed(seed);
        auto& other = engine::Object::Create("S").AddComponent<ApplovinMaxController>();
        other.SetNetwork(std::make_unique<testsupport::FakeAdNetwork>());
        other.Init();
        other.Network().OnSdkInitialized.OnNext();
        drawn.insert(other.InterstitialCounter());
        other.GetObject().Destroy();
    }
    EXPECT_EQ(drawn, (std::set<int>{5, 6, 7}));

    // A scripted draw fixes the countdown. From 5, four requests bring it down to 1 without
    // showing anything, and the fifth shows the ad.
    engine::Random::Shared().Script({5});
    Start();
    ASSERT_EQ(ads->InterstitialCounter(), 5);
    net->interstitialReady = true;
    for (int i = 0; i < 4; ++i) ads->ShowInterstitial();
    EXPECT_EQ(net->interstitialsShown, 0);
    ads->ShowInterstitial();
    EXPECT_EQ(net->interstitialsShown, 1);
    EXPECT_EQ(ads->InterstitialsShown(), 1);
    // Closing it loads the next and draws a new countdown.
    engine::Random::Shared().Script({6});
    // The new countdown is drawn inside this callback, so the script has to be set before it. The
    // second load is the one for the next ad; the first was made at the start.
    net->OnInterstitialHidden.OnNext("");
    EXPECT_EQ(ads->InterstitialCounter(), 6);
    EXPECT_EQ(net->interstitialLoads.size(), 2u);
}

TEST_F(AdControllerTest, WithNoneReadyTheCountdownStaysAtOne) {
    engine::Random::Shared().Script({5});
    Start();
    for (int i = 0; i < 4; ++i) ads->ShowInterstitial();
    ASSERT_EQ(ads->InterstitialCounter(), 1);
    // A request that finds no ad ready does not use up the countdown. It is held at 1, so the
    // first request after an ad becomes ready shows it instead of starting a new round.
    ads->ShowInterstitial();
    ads->ShowInterstitial();
    EXPECT_EQ(ads->InterstitialCounter(), 1);
    EXPECT_EQ(net->interstitialsShown, 0);
    net->interstitialReady = true;
    ads->ShowInterstitial();
    EXPECT_EQ(net->interstitialsShown, 1);
}

TEST_F(AdControllerTest, BoundsCrossedInTheConfigurationPaceByTheUpperOne) {
    // The configuration has to be in place before Start, where the countdown is drawn. With a
    // minimum of 9 and a maximum of 3 the result is 3.
    Halvo::Ads::RemoteConfig::Shared().FetchText(
        R"({"AD_INTERSTITIAL_INTERVAL_COUNT_MIN": 9, "AD_INTERSTITIAL_INTERVAL_COUNT_MAX": 3})");
    Start();
    EXPECT_EQ(ads->InterstitialCounter(), 3);
}

TEST_F(AdControllerTest, RequestsBeforeInitDoNothing) {
    ads->ShowInterstitial();
    ads->ShowBanner();
    ads->ShowRewardedVideo();
    EXPECT_EQ(ads->InterstitialCounter(), 0);
    EXPECT_EQ(net->interstitialsShown + net->rewardedShown, 0);
    EXPECT_FALSE(net->bannerShown);
    // The request is still counted, although it neither shows an ad nor moves the countdown.
    EXPECT_EQ(ads->InterstitialRequests(), 1);
}

TEST_F(AdControllerTest, FailedLoadsAreRetriedWithDoublingDelaysUpTo64Seconds) {
    Start();
    // The leading 0 is the load made at the start. Adding up the delays gives retries at 2, 6, 14,
    // 30, 62, 126 and 190 seconds; the last two are both 64 apart because the doubling stops
    // there.
    std::vector<double> expected = {0};
    double t = 0;
    for (double delay : {2, 4, 8, 16, 32, 64, 64}) {
        // One failure is sent per round, then time runs in quarter seconds until the retry is
        // recorded. The limit of t + 1 ends the loop if no retry comes, so the comparison fails
        // instead of the test hanging. Quarter seconds add up exactly in a double, which lets the
        // times be compared for equality.
        net->OnInterstitialLoadFailed.OnNext("", 204);
        t += delay;
        expected.push_back(t);
        while (net->interstitialLoads.size() < expected.size() && net->now < t + 1) ads->Tick(0.25);
    }
    EXPECT_EQ(net->interstitialLoads, expected);
    // A load that succeeds starts the count again.
    net->OnInterstitialLoaded.OnNext("");
    net->OnInterstitialLoadFailed.OnNext("", 204);
    const double before = net->now;
    while (net->interstitialLoads.size() < expected.size() + 1) ads->Tick(0.25);
    EXPECT_DOUBLE_EQ(net->interstitialLoads.back() - before, 2.0);
}

TEST_F(AdControllerTest, BothRewardCallbacksWithinOnePollCountAsRewarded) {
    Start();
    net->rewardedReady = true;
    // The two callbacks may come in either order. They do not finish the video themselves: the
    // result is read by a poll that has not run after 0.05 s but has after 0.11 s. The fake keeps
    // rewardedReady set after a showing, so the second pass needs no new load.
    for (bool rewardFirst : {true, false}) {
        ads->ShowRewardedVideo();
        ads->Tick(0.05);
        if (rewardFirst) net->OnRewardedReceivedReward.OnNext("");
        net->OnRewardedHidden.OnNext("");
        if (!rewardFirst) net->OnRewardedReceivedReward.OnNext("");
        EXPECT_FALSE(ads->IsRewardFinished());
        ads->Tick(0.06);
        EXPECT_TRUE(ads->IsRewardFinished()) << rewardFirst;
        EXPECT_TRUE(ads->IsRewarded()) << rewardFirst;
    }
}

TEST_F(AdControllerTest, AVideoClosedEarlyFinishesWithoutAReward) {
    Start();
    net->rewardedReady = true;
    const size_t loads = net->rewardedLoads.size();
    ads->ShowRewardedVideo();
    ads->Tick(0.35);
    EXPECT_FALSE(ads->IsRewardFinished());
    net->OnRewardedHidden.OnNext("");
    ads->Tick(0.1);
    EXPECT_TRUE(ads->IsRewardFinished());
    EXPECT_FALSE(ads->IsRewarded());
    // A reward arriving after the poll has read the close is too late for this video.
    net->OnRewardedReceivedReward.OnNext("");
    ads->Tick(0.5);
    EXPECT_FALSE(ads->IsRewarded());
    // With no ad ready, a request for a video must lead to another load. The count is compared
    // with the one taken before the showing, not with an exact number.
    net->rewardedReady = false;
    ads->RequestRewardedVideo();
    EXPECT_GT(net->rewardedLoads.size(), loads);
}

TEST_F(AdControllerTest, BannerTimeCountsOnlyWhileShown) {
    Start();
    // Of the 12 seconds that pass, the 5 before showing and the 4 after hiding are left out, which
    // leaves 3.
    ads->Tick(5);
    ads->ShowBanner();
    ads->Tick(3);
    ads->HideBanner();
    ads->Tick(4);
    EXPECT_DOUBLE_EQ(ads->BannerSeconds(), 3);
}
