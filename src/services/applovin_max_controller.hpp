#pragma once
// The ad layer as the screens call it. There is no ad network in this build: each call
// logs what it would do and keeps the little state the screens may ask about.
#include "data/singleton_service.hpp"

namespace Yorrel::Ads {

class ApplovinMaxController : public SingletonService<ApplovinMaxController> {
public:
    /// Starts the ad layer (once; later calls do nothing).
    void Init();
    void ShowBanner();
    void HideBanner();
    /// A menu page has closed: an interstitial may be due.
    void ShowInterstitial();

    bool IsInit() const { return _isInit; }
    bool IsBannerShown() const { return _isBannerShown; }
    int InterstitialRequests() const { return _interstitialRequests; }

private:
    bool _isInit = false;
    bool _isBannerShown = false;
    int _interstitialRequests = 0;
};

/// Adds the ad controller to the persistent services and lets the stall's return to the
/// title hide the banner. Call once at start-up, before the first scene loads.
void RegisterAdServices();

}  // namespace Yorrel::Ads
