#pragma once
// The ad network as the game calls it: start, banner, interstitials, rewarded ads and a
// medium rectangle, each with its callbacks. Callbacks are queued and delivered on the
// main thread when the network is pumped, once per frame.
#include <string>

#include "engine/math.hpp"
#include "engine/observable.hpp"

namespace Halvo::Ads {

enum class AdViewPosition { BottomCenter, Centered };

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;

    virtual void CreateMRec(const std::string& unitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    virtual void DestroyMRec(const std::string& unitId) = 0;

    /// Delivers the callbacks that are due; `seconds` of real time have passed.
    virtual void Pump(double seconds) = 0;
    /// The banner is on screen now.
    virtual bool IsBannerVisible() const = 0;

    engine::Subject<> OnSdkInitialized;
    engine::Subject<std::string> OnBannerLoaded;
    engine::Subject<std::string> OnInterstitialLoaded;
    engine::Subject<std::string, int> OnInterstitialLoadFailed;
    engine::Subject<std::string> OnInterstitialDisplayFailed;
    engine::Subject<std::string> OnInterstitialHidden;
    engine::Subject<std::string> OnRewardedLoaded;
    engine::Subject<std::string, int> OnRewardedLoadFailed;
    engine::Subject<std::string> OnRewardedDisplayFailed;
    engine::Subject<std::string> OnRewardedDisplayed;
    engine::Subject<std::string> OnRewardedHidden;
    engine::Subject<std::string> OnRewardedReceivedReward;
    engine::Subject<std::string> OnMRecLoaded;
    engine::Subject<std::string, int> OnMRecLoadFailed;
};

}  // namespace Halvo::Ads
