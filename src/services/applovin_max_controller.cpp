/*
 * Runs the banner, interstitial and rewarded ads over one network object and ties them to the
 * game's music and frame clock. The controller creates the three ad objects in Init, and they make
 * their first requests once the network reports that it has started. From then on Tick drives
 * everything: it pumps the network, whose callbacks set flags or reload ads, and then runs the
 * timers used for retries and for polling a rewarded video. The ad objects keep a reference to the
 * network and to the controller, so the network must be chosen before Init and outlive them.
 * RegisterAdServices hooks the controller into the game's services.
 */
#include "services/applovin_max_controller.hpp"

#include <algorithm>
#include <cmath>

#include "app/game_manager.hpp"
#include "app/services.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "services/analytics_manager.hpp"
#include "services/remote_config.hpp"
#include "services/simulated_ad_network.hpp"

namespace Yorrel::Ads {
using Halvo::Ads::AdNetwork;
using Halvo::Ads::AdViewPosition;
using Halvo::Ads::RemoteConfigDef;

namespace {
// Looks up an ad unit id in the master data. Without a JsonManager or the key it logs the miss and
// returns an empty string, so start-up goes on.
std::string UnitId(const char* key) {
    const Json::JsonManager* json =
        Json::JsonManager::IsInstance() ? Json::JsonManager::Instance() : nullptr;
    const auto* id = json ? json->Ids().get(key) : nullptr;
    if (!id) engine::Log::Info(std::string("ads: no unit id \"") + key + "\" in the master data");
    return id ? id->value() : std::string();
}
}  // namespace

// Seconds to wait before retry number `attempt`, doubling up to a ceiling: attempt 1 waits 2,
// attempt 3 waits 8, and attempt 6 and later wait 64. Callers raise their counter before asking,
// so the first failure waits 2 seconds.
double ApplovinMaxAdBase::RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

// --- banner ------------------------------------------------------------------------------

ApplovinMaxBanner::ApplovinMaxBanner(ApplovinMaxController& owner, AdNetwork& network)
    : ApplovinMaxAdBase(owner, network) {}

void ApplovinMaxBanner::Request() {
    isShowBannerAfterRequest = false;
    // Subscribed before CreateBanner so that the load report cannot be missed. Callbacks carry the
    // unit id because the network's subjects are shared by all units.
    _loaded = _network.OnBannerLoaded.Subscribe([this](const std::string& unitId) {
        if (unitId != _adUnitId) return;
        _isLoaded = true;
        if (isShowBannerAfterRequest) _network.ShowBanner(_adUnitId);
        // Only the first load of this unit matters here; later ones no longer reach this callback.
        _loaded.Dispose();
    });
    _network.CreateBanner(_adUnitId, AdViewPosition::BottomCenter);
    _network.SetBannerBackgroundColor(_adUnitId, engine::Color::Black());
}

void ApplovinMaxBanner::Show() {
    // Remembered as well as passed on, so a banner that is still loading is shown when its load is
    // reported. Hide clears it again.
    isShowBannerAfterRequest = true;
    _network.ShowBanner(_adUnitId);
}

void ApplovinMaxBanner::Hide() {
    isShowBannerAfterRequest = false;
    _network.HideBanner(_adUnitId);
}

// --- interstitial ------------------------------------------------------------------------

ApplovinMaxInterstitial::ApplovinMaxInterstitial(ApplovinMaxController& owner, AdNetwork& network)
    : ApplovinMaxAdBase(owner, network) {
    _subscriptions.push_back(
        _network.OnInterstitialLoaded.Subscribe([this](const std::string& unitId) {
            if (unitId == _adUnitId) _retryAttempt = 0;
        }));
    _subscriptions.push_back(
        _network.OnInterstitialLoadFailed.Subscribe([this](const std::string& unitId, int) {
            if (unitId != _adUnitId) return;
            ++_retryAttempt;
            _owner.After(RetryDelay(_retryAttempt), [this] { Load(); });
        }));
    // Shared by the normal close and the failed display: either way the ad is over, so the music
    // returns, the next ad is loaded and a new countdown is drawn.
    auto closed = [this](const std::string& unitId) {
        if (unitId != _adUnitId) return;
        _owner.ResumeMusic();
        Request();
    };
    _subscriptions.push_back(_network.OnInterstitialHidden.Subscribe(closed));
    _subscriptions.push_back(_network.OnInterstitialDisplayFailed.Subscribe(closed));
}

void ApplovinMaxInterstitial::Load() {
    if (!_network.IsInterstitialReady(_adUnitId)) _network.LoadInterstitial(_adUnitId);
}

// Starts a new round: makes sure an ad is loading or ready, then draws how many Show calls the
// next one takes. Load leaves a ready ad alone.
void ApplovinMaxInterstitial::Request() {
    Load();
    int low = Halvo::Ads::GetIntValue(Halvo::Ads::RemoteConfig::Shared(),
                                      RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN);
    const int high = Halvo::Ads::GetIntValue(Halvo::Ads::RemoteConfig::Shared(),
                                             RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX);
    // A configuration with the bounds crossed paces by the upper one.
    if (low > high) low = high;
    // With bounds of 5 and 3 the lower one has become 3, so the range passed on is 3 to 3.
    _interstitialCounter = engine::Random::Shared().Range(low, high);
}

// Counts one opportunity and shows an ad only when the countdown runs out. From 3, the first two
// calls return and the third shows the ad if it is ready. If it is not, the counter goes back from
// 0 to 1, so the next call reaches 0 again.
void ApplovinMaxInterstitial::Show() {
    --_interstitialCounter;
    if (_interstitialCounter > 0) return;
    if (_network.IsInterstitialReady(_adUnitId)) {
        _owner.CountShownInterstitial();
        _network.ShowInterstitial(_adUnitId);
        _owner.PauseMusic();
    } else {
        // The next request tries again.
        ++_interstitialCounter;
    }
}

// --- rewarded ----------------------------------------------------------------------------

ApplovinMaxReward::ApplovinMaxReward(ApplovinMaxController& owner, AdNetwork& network)
    : ApplovinMaxAdBase(owner, network) {
    _subscriptions.push_back(_network.OnRewardedLoaded.Subscribe([this](const std::string& unitId) {
        if (unitId == _adUnitId) _retryAttempt = 0;
    }));
    _subscriptions.push_back(
        _network.OnRewardedLoadFailed.Subscribe([this](const std::string& unitId, int) {
            if (unitId != _adUnitId) return;
            ++_retryAttempt;
            _owner.After(RetryDelay(_retryAttempt), [this] { Load(); });
        }));
    _subscriptions.push_back(
        _network.OnRewardedDisplayFailed.Subscribe([this](const std::string& unitId) {
            if (unitId == _adUnitId) Load();
        }));
    _subscriptions.push_back(
        _network.OnRewardedReceivedReward.Subscribe([this](const std::string& unitId) {
            if (unitId != _adUnitId) return;
            _isRewardReady = true;
            _isRewardFinishedReady = true;
        }));
    // A video closed without a reward sets only the finished flag, so Poll ends it with IsRewarded
    // false.
    _subscriptions.push_back(_network.OnRewardedHidden.Subscribe([this](const std::string& unitId) {
        if (unitId == _adUnitId) _isRewardFinishedReady = true;
    }));
}

void ApplovinMaxReward::Load() {
    if (!_network.IsRewardedAdReady(_adUnitId)) _network.LoadRewardedAd(_adUnitId);
}

void ApplovinMaxReward::Request() { Load(); }

// Shows the video and starts polling for its result. The flags are cleared first, so that results
// left from an earlier video cannot end this one.
void ApplovinMaxReward::Show() {
    _isRewarded = _isRewardFinished = _isRewardReady = _isRewardFinishedReady = false;
    // The number identifies this poll. A later Show or a finished Poll raises _rewarder, and a
    // chain holding an older number stops at its next check.
    const int poll = ++_rewarder;
    // The function reschedules itself, so it holds itself only weakly; a strong capture would be a
    // cycle that is never freed. The pending timer holds the strong reference, and the function is
    // released when no further timer is started.
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, poll, weak = std::weak_ptr<std::function<void()>>(next)] {
        if (poll != _rewarder) return;
        Poll();
        // Checked again because Poll raises _rewarder when the video is finished, and no further
        // timer may follow then.
        if (poll != _rewarder) return;
        if (auto again = weak.lock()) _owner.After(POLL_INTERVAL, [again] { (*again)(); });
    };
    _owner.After(POLL_INTERVAL, [next] { (*next)(); });
    _network.ShowRewardedAd(_adUnitId);
    _owner.PauseMusic();
}

// Turns the flags set by the network callbacks into the result that IsRewarded and
// IsRewardFinished report, then resumes the music and loads the next video. Does nothing until the
// finished flag is set.
void ApplovinMaxReward::Poll() {
    if (!_isRewardFinishedReady) return;
    // The two callbacks may come in either order; by now both of a finished video are in.
    _isRewarded = _isRewardReady;
    _isRewardFinished = true;
    _isRewardReady = _isRewardFinishedReady = false;
    _owner.ResumeMusic();
    Request();
    ++_rewarder;  // stops the poll
}

// --- controller --------------------------------------------------------------------------

ApplovinMaxController::ApplovinMaxController() = default;

// Timers go first because their functions capture raw pointers to the ad objects.
ApplovinMaxController::~ApplovinMaxController() {
    // The ad objects hold subscriptions on the network: they go first.
    _timers.clear();
    _bannerInstance.reset();
    _interstitialInstance.reset();
    _rewardInstance.reset();
    _sdkInitialized.Dispose();
}

void ApplovinMaxController::SetNetwork(std::unique_ptr<AdNetwork> network) {
    // The ad objects hold a reference to the network from Init on, so replacing it would leave
    // them pointing at a destroyed one.
    if (_isInit) {
        engine::Log::Info("ads: the network cannot change once started");
        return;
    }
    _network = std::move(network);
}

// Falls back to a simulated network with default settings when none was set.
AdNetwork& ApplovinMaxController::Network() {
    if (!_network) _network = std::make_unique<Halvo::Ads::SimulatedAdNetwork>();
    return *_network;
}

void ApplovinMaxController::Init() {
    if (_isInit) return;
    AdNetwork& network = Network();
    _bannerInstance = std::make_unique<ApplovinMaxBanner>(*this, network);
    _interstitialInstance = std::make_unique<ApplovinMaxInterstitial>(*this, network);
    _rewardInstance = std::make_unique<ApplovinMaxReward>(*this, network);
    _bannerInstance->Initialize(UnitId("AD_ADMAX_BANNER_ID_ANDROID"));
    _interstitialInstance->Initialize(UnitId("AD_ADMAX_INTERSTITIAL_ID_ANDROID"));
    _rewardInstance->Initialize(UnitId("AD_ADMAX_VIDEO_ID_ANDROID"));
    // Subscribed before InitializeSdk, so the report of the start finds its listener.
    _sdkInitialized = network.OnSdkInitialized.Subscribe([this] { OnSdkInitialized(); });
    network.SetSdkKey(MAX_API_KEY);
    _isInit = true;
    engine::Log::Info("ads: starting the ad network");
    network.InitializeSdk();
}

void ApplovinMaxController::OnSdkInitialized() {
    // Dropped first, so a repeated report cannot request the ads twice.
    _sdkInitialized.Dispose();
    _bannerInstance->Request();
    _interstitialInstance->Request();
    _rewardInstance->Request();
}

void ApplovinMaxController::ShowBanner() {
    _isBannerShown = true;
    if (_bannerInstance) _bannerInstance->Show();
}

void ApplovinMaxController::HideBanner() {
    _isBannerShown = false;
    if (_bannerInstance) _bannerInstance->Hide();
}

void ApplovinMaxController::ShowInterstitial() {
    // Counted even before Init, when the call has no other effect.
    ++_interstitialRequests;
    // Before the network has started there is no countdown to take from.
    if (_interstitialInstance) _interstitialInstance->Show();
}

int ApplovinMaxController::InterstitialCounter() const {
    return _interstitialInstance ? _interstitialInstance->Counter() : 0;
}

bool ApplovinMaxController::IsRewarded() const {
    return _rewardInstance && _rewardInstance->IsRewarded();
}

bool ApplovinMaxController::IsRewardFinished() const {
    return _rewardInstance && _rewardInstance->IsRewardFinished();
}

bool ApplovinMaxController::IsRewardVideoLoaded() const {
    return _rewardInstance && _rewardInstance->IsLoaded();
}

void ApplovinMaxController::RequestRewardedVideo() {
    if (_rewardInstance) _rewardInstance->Request();
}

void ApplovinMaxController::ShowRewardedVideo() {
    if (_rewardInstance) _rewardInstance->Show();
}

void ApplovinMaxController::PauseMusic() {
    if (SoundManager::IsInstance())
        if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM();
}

void ApplovinMaxController::ResumeMusic() {
    if (SoundManager::IsInstance())
        if (SoundManager* sound = SoundManager::Instance()) sound->RemuseBGM();
}

// Runs `fn` in the first Tick whose clock reaches the due time. Functions capturing an ad object
// rely on the destructor clearing the timers.
void ApplovinMaxController::After(double seconds, std::function<void()> fn) {
    _timers.push_back({_clock + seconds, std::move(fn)});
}

// Advances the ads by one frame. The network is pumped before the clock moves, so a timer started
// by its callbacks already counts this frame: at clock 10 with a frame of 0.5, a 2 second delay is
// due at 12 and has 1.5 left afterwards.
void ApplovinMaxController::Tick(double seconds) {
    if (_network) {
        _network->Pump(seconds);
        if (_network->IsBannerVisible()) _bannerSeconds += seconds;
    }
    _clock += seconds;
    // Only timers due now; those they start wait for a later frame.
    std::vector<Timer> due;
    for (auto it = _timers.begin(); it != _timers.end();) {
        // The small tolerance absorbs rounding in the summed clock: ten steps of 0.1 add up to
        // slightly less than 1.0, yet a timer due at 1.0 should run then.
        if (it->due <= _clock + 1e-9) {
            // Moved out before running, because a timer's function may call After, and growing
            // _timers would invalidate the iterators of this loop.
            due.push_back(std::move(*it));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest due first; timers due at the same moment keep the order in which they were started.
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) t.fn();
}

void ApplovinMaxController::Update() { Tick(engine::Time::UnscaledDeltaTime()); }

AdServiceSetup& AdServiceSetup::Current() {
    static AdServiceSetup setup;
    return setup;
}

// Adds the ad hook once; repeated calls return early, so the services do not get a second
// controller.
void RegisterAdServices() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ExtraServiceHooks().push_back([](engine::Object& services) {
        // Read when the hook runs, not at registration, so changes made to the setup in between
        // still count.
        const AdServiceSetup& setup = AdServiceSetup::Current();
        Analytics::FirebaseInit::Init();
        if (setup.fetchRemoteConfig)
            Halvo::Ads::RemoteConfig::Shared().Fetch(Halvo::Ads::RemoteConfig::FilePath());
        auto& ads = services.AddComponent<ApplovinMaxController>();
        // Settings given in the setup take precedence; the settings file is loaded only without
        // them.
        ads.SetNetwork(std::make_unique<Halvo::Ads::SimulatedAdNetwork>(
            setup.networkSettings ? *setup.networkSettings
                                  : Halvo::Ads::SimulatedAdSettings::Load(
                                        Halvo::Ads::SimulatedAdSettings::FilePath())));
    });
    // Looks the controller up at each call, so it may be called while there is none and then does
    // nothing.
    GameManager::hideBanner = [] {
        if (auto* ads = ApplovinMaxController::Instance()) ads->HideBanner();
    };
}

}  // namespace Yorrel::Ads
