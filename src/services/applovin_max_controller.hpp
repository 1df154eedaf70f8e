#pragma once
// All advertising goes through this controller: a banner at the bottom, interstitials
// paced by a countdown of requests, and rewarded videos. It runs on an ad network handed
// in at start-up (the desktop's simulated one unless another is given).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/singleton_service.hpp"
#include "engine/observable.hpp"
#include "services/ad_network.hpp"
#include "services/simulated_ad_network.hpp"

namespace Yorrel::Ads {

class ApplovinMaxController;

/// One kind of ad on the network, under one unit id.
class ApplovinMaxAdBase {
public:
    virtual ~ApplovinMaxAdBase() = default;
    void Initialize(const std::string& unitId) { _adUnitId = unitId; }
    virtual void Request() = 0;

protected:
    ApplovinMaxAdBase(ApplovinMaxController& owner, Halvo::Ads::AdNetwork& network)
        : _owner(owner), _network(network) {}
    /// Seconds before the n-th failed load in a row is tried again: 2, 4, ... 64.
    static double RetryDelay(int attempt);

    ApplovinMaxController& _owner;
    Halvo::Ads::AdNetwork& _network;
    std::string _adUnitId;
    std::vector<engine::Subscription> _subscriptions;
};

class ApplovinMaxBanner : public ApplovinMaxAdBase {
public:
    ApplovinMaxBanner(ApplovinMaxController& owner, Halvo::Ads::AdNetwork& network);
    void Request() override;
    void Show();
    void Hide();
    bool isShowBannerAfterRequest = false;

private:
    engine::Subscription _loaded;
    bool _isLoaded = false;
};

class ApplovinMaxInterstitial : public ApplovinMaxAdBase {
public:
    ApplovinMaxInterstitial(ApplovinMaxController& owner, Halvo::Ads::AdNetwork& network);
    /// Loads one unless one is ready, then draws a new countdown.
    void Request() override;
    /// One request: shows an ad when the countdown reaches 0 and one is ready.
    void Show();
    int Counter() const { return _interstitialCounter; }

private:
    void Load();
    int _interstitialCounter = 0;
    int _retryAttempt = 0;
};

class ApplovinMaxReward : public ApplovinMaxAdBase {
public:
    static constexpr double POLL_INTERVAL = 0.1;
    ApplovinMaxReward(ApplovinMaxController& owner, Halvo::Ads::AdNetwork& network);
    void Request() override;
    void Show();
    bool IsRewarded() const { return _isRewarded; }
    bool IsRewardFinished() const { return _isRewardFinished; }
    bool IsLoaded() const { return _network.IsRewardedAdReady(_adUnitId); }

private:
    void Load();
    void Poll();
    bool _isRewarded = false;
    bool _isRewardFinished = false;
    bool _isRewardReady = false;
    bool _isRewardFinishedReady = false;
    int _retryAttempt = 0;
    /// Identifies the running poll; a stopped poll's next tick sees a newer number.
    int _rewarder = 0;
};

class ApplovinMaxController : public SingletonService<ApplovinMaxController> {
public:
    /// The network key of this build (86 characters).
    static constexpr const char* MAX_API_KEY =
        "oden-desktop-simulated-network-key-000000000000000000000000000000000000000000000000000";

    ApplovinMaxController();
    ~ApplovinMaxController() override;

    /// Starts the ad layer (once; later calls do nothing).
    void Init();
    void ShowBanner();
    void HideBanner();
    /// A menu page has closed: an interstitial may be due.
    void ShowInterstitial();
    bool IsRewarded() const;
    bool IsRewardFinished() const;
    bool IsRewardVideoLoaded() const;
    void RequestRewardedVideo();
    void ShowRewardedVideo();

    bool IsInit() const { return _isInit; }
    bool IsBannerShown() const { return _isBannerShown; }
    int InterstitialRequests() const { return _interstitialRequests; }
    int InterstitialsShown() const { return _interstitialsShown; }
    /// Seconds the banner has been on screen.
    double BannerSeconds() const { return _bannerSeconds; }
    /// The interstitial countdown (0 before the network has started).
    int InterstitialCounter() const;

    /// The network the ads run on. Hand another in before Init; the first use without one
    /// creates the simulated network with its built-in settings.
    void SetNetwork(std::unique_ptr<Halvo::Ads::AdNetwork> network);
    Halvo::Ads::AdNetwork& Network();

    /// Runs `fn` after `seconds` of real time (dropped with the controller).
    void After(double seconds, std::function<void()> fn);
    /// One frame of `seconds` real time: the network's callbacks, then the timers.
    void Tick(double seconds);
    void Update() override;

    void PauseMusic();
    void ResumeMusic();
    void CountShownInterstitial() { ++_interstitialsShown; }
    /// The house-ad dialog was put on screen.
    void CountShownHouseAd() { ++_houseAdsShown; }
    int HouseAdsShown() const { return _houseAdsShown; }

private:
    void OnSdkInitialized();

    std::unique_ptr<Halvo::Ads::AdNetwork> _network;
    std::unique_ptr<ApplovinMaxBanner> _bannerInstance;
    std::unique_ptr<ApplovinMaxInterstitial> _interstitialInstance;
    std::unique_ptr<ApplovinMaxReward> _rewardInstance;
    engine::Subscription _sdkInitialized;
    bool _isInit = false;
    bool _isBannerShown = false;
    int _interstitialRequests = 0;
    int _interstitialsShown = 0;
    int _houseAdsShown = 0;
    double _bannerSeconds = 0;
    struct Timer {
        double due;
        std::function<void()> fn;
    };
    double _clock = 0;
    std::vector<Timer> _timers;
};

/// How the ad services start in this process.
struct AdServiceSetup {
    /// Read the remote-configuration file when the services start.
    bool fetchRemoteConfig = true;
    /// The simulated network's settings; unset: read from the configured file.
    std::optional<Halvo::Ads::SimulatedAdSettings> networkSettings;
    static AdServiceSetup& Current();
};

/// Adds the ad controller to the persistent services and lets the stall's return to the
/// title hide the banner. Call once at start-up, before the first scene loads.
void RegisterAdServices();

}  // namespace Yorrel::Ads
