/*
 * Stands in for an ad network with plain public fields. Calls from the controller change counters,
 * flags and lists, and the test reads these or sets the ready flags itself. No call raises a
 * callback, so the test decides when a start, load, failure or close is reported. Pump moves the
 * clock that stamps the load requests.
 */
#pragma once
// An ad network that only records what it is asked; the test sends its callbacks.
#include <map>
#include <string>
#include <vector>

#include "services/ad_network.hpp"

namespace testsupport {

class FakeAdNetwork : public Halvo::Ads::AdNetwork {
public:
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    // Starting is counted but not answered. The test sends OnSdkInitialized itself and can so look
    // at the state before the network is up.
    void InitializeSdk() override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized; }
    void CreateBanner(const std::string& unitId, Halvo::Ads::AdViewPosition) override {
        calls.push_back("banner " + unitId);
    }
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string&) override { bannerShown = true; }
    void HideBanner(const std::string&) override { bannerShown = false; }
    // The time of the request is kept, not the unit, so that tests can measure the gaps between
    // retries.
    void LoadInterstitial(const std::string&) override { interstitialLoads.push_back(now); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string&) override {
        ++interstitialsShown;
        // A shown interstitial is used up: the test must set the flag again before another can be
        // shown. Rewarded ads keep their flag.
        interstitialReady = false;
    }
    void LoadRewardedAd(const std::string&) override { rewardedLoads.push_back(now); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& unitId) override {
        ++rewardedShown;
        rewardedUnit = unitId;
    }
    void CreateMRec(const std::string& unitId, Halvo::Ads::AdViewPosition) override {
        calls.push_back("mrec " + unitId);
    }
    void ShowMRec(const std::string& unitId) override { calls.push_back("show mrec " + unitId); }
    void HideMRec(const std::string& unitId) override { calls.push_back("hide mrec " + unitId); }
    void DestroyMRec(const std::string& unitId) override {
        calls.push_back("destroy mrec " + unitId);
    }
    void Pump(double seconds) override { now += seconds; }
    bool IsBannerVisible() const override { return bannerShown; }

    std::string sdkKey;
    int initializeCalls = 0;
    bool initialized = false;
    bool bannerShown = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    std::string rewardedUnit;  ///< of the last rewarded ad shown
    // Simulated seconds since construction, advanced only by Pump.
    double now = 0;
    std::vector<double> interstitialLoads, rewardedLoads;
    // Banner creation and the medium rectangle calls in order, each as an action followed by the
    // unit id. Other calls have their own fields.
    std::vector<std::string> calls;
};

}  // namespace testsupport
