#pragma once
// The desktop's ad network: no ads are fetched from anywhere. Loads succeed or fail after
// a delay as its settings say, with its own seeded generator (the game's draws are left
// alone), and what it shows is drawn by the game over every scene: a banner strip at the
// bottom, a full-screen interstitial card with a close button after a few seconds, a
// rewarded "video" with a countdown that can be closed early, a medium rectangle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "engine/ref.hpp"
#include "services/ad_network.hpp"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Halvo::Ads {

struct SimulatedAdSettings {
    uint64_t seed = 1;
    int fillRate = 100;       ///< percent of loads that bring an ad
    double initDelay = 0.5;   ///< seconds from the start call to the initialised callback
    double loadDelay = 1.0;   ///< seconds from a load to its callback
    int loadFailures = 0;     ///< the first this many loads fail whatever the fill rate
    int displayFailures = 0;  ///< the first this many shows fail to display
    double interstitialCloseAfter = 3.0;  ///< seconds before the interstitial can be closed
    double videoSeconds = 15.0;           ///< length of a rewarded video
    bool rewardBeforeHidden = true;       ///< order of the two callbacks when a video ends

    /// Reads the JSON object's known keys (fill_rate, init_delay, load_delay, load_failures,
    /// display_failures, interstitial_close_after, video_seconds, reward_before_hidden,
    /// seed) over `out`. False with a reason for text that is not an object or a value of
    /// the wrong type (the other keys still apply).
    static bool FromJson(const std::string& text, SimulatedAdSettings& out, std::string& error);
    /// The settings in `path`; a missing file gives the defaults, a bad one is logged.
    static SimulatedAdSettings Load(const std::string& path);
    /// $ODEN_ADS, else $XDG_CONFIG_HOME (or ~/.config)/oden/ads.json.
    static std::string FilePath();
};

class SimulatedAdNetwork : public AdNetwork {
public:
    static constexpr int NO_FILL = 204;
    static constexpr int DISPLAY_FAILED = -23;

    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;

    void SetSdkKey(const std::string& key) override { _sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }

    void CreateBanner(const std::string& unitId, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId) override;

    void LoadRewardedAd(const std::string& unitId) override;
    bool IsRewardedAdReady(const std::string& unitId) const override;
    void ShowRewardedAd(const std::string& unitId) override;

    void CreateMRec(const std::string& unitId, AdViewPosition position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    void DestroyMRec(const std::string& unitId) override;

    void Pump(double seconds) override;
    bool IsBannerVisible() const override;

    /// The close button of the interstitial (refused until it is shown).
    void CloseInterstitial();
    /// The close button of the rewarded video: before its end, no reward.
    void CloseRewardedVideo();
    bool IsInterstitialOpen() const { return !_interstitialUnit.empty(); }
    bool IsRewardedVideoOpen() const { return !_videoUnit.empty(); }

    const SimulatedAdSettings& Settings() const { return _settings; }

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    enum class Kind { Interstitial, Rewarded };

    void Post(double delay, std::function<void()> fn);
    /// Whether the next load brings an ad.
    bool NextLoadFills();
    void Load(Kind kind, const std::string& unitId);
    bool NextShowFails();

    engine::Object& Overlay();
    void UpdateBannerView();
    void UpdateMRecView();
    void CloseInterstitialView();
    void CloseVideoView();
    void EndVideo();

    SimulatedAdSettings _settings;
    engine::Random _random;
    std::string _sdkKey;
    bool _initialized = false;
    bool _initializing = false;
    double _now = 0;
    uint64_t _order = 0;
    std::vector<Pending> _pending;
    int _loadFailuresLeft;
    int _displayFailuresLeft;
    std::map<std::string, bool> _ready[2];
    std::map<std::string, bool> _loading[2];

    std::string _bannerUnit;
    bool _bannerLoaded = false;
    bool _bannerWanted = false;
    engine::Color _bannerBackground{0, 0, 0, 1};
    std::shared_ptr<std::function<void()>> _bannerRetry;

    std::string _mrecUnit;
    bool _mrecLoaded = false;
    bool _mrecWanted = false;
    AdViewPosition _mrecPosition = AdViewPosition::Centered;

    std::string _interstitialUnit;
    double _interstitialOpenFor = 0;
    std::string _videoUnit;
    double _videoPlayedFor = 0;

    engine::Ref<engine::Object> _overlay, _banner, _mrec, _interstitial, _video;
    engine::Ref<engine::Object> _interstitialClose;
    engine::Ref<engine::Text> _interstitialCountdown, _videoCountdown;
    /// Handlers of the drawn buttons hold this weakly: they do nothing once the network is gone.
    std::shared_ptr<SimulatedAdNetwork*> _self;
};

}  // namespace Halvo::Ads
