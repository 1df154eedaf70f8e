#pragma once
// The "HouseAd" scene opened over the title: once per title visit it decides whether to
// show a dialog with a medium-rectangle ad, or the maker's own banner when none loads.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class KvStore;
class Object;
}  // namespace engine

namespace Halvo::Ads {

class RemoteConfigValues;

/// Key-value store entries of the house ad, shared by all scenarios.
struct HouseAdPrefDef {
    static constexpr const char* HOUSEAD_INIT = "HOUSEAD_INIT";
    /// Start of the current showing window, whole seconds since 0001-01-01 as decimal text.
    static constexpr const char* HOUSEAD_SHOW_TIME = "HOUSEAD_SHOW_";
    static constexpr const char* HOUSEAD_SHOW_COUNT = "HOUSEAD_SHOW_COUNT";
};

/// Whether the device has some network: an interface other than loopback that is up.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

class SystemNetworkReachability : public NetworkReachability {
public:
    bool IsReachable() const override;
};

/// Opens a web link for the player.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

/// The device's browser (http and https links only, started without a shell).
class DeviceLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& url) override;
};

/// The showing rule: `draw` is the chance's draw (1..99), `nowSeconds` the local time in
/// whole seconds since 0001-01-01. A showing it allows is counted in `store` and flushed.
bool DecideHouseAd(engine::KvStore& store, const RemoteConfigValues& config, int draw,
                   int64_t nowSeconds);

class HouseAdManager : public engine::Component {
public:
    engine::Ref<engine::Object> _dialog;
    engine::Ref<engine::Object> _localBanner;
    std::string _adUnitId;
    bool _isLoadRequested = false;
    /// The system's by default.
    std::shared_ptr<NetworkReachability> reachability =
        std::make_shared<SystemNetworkReachability>();
    std::shared_ptr<LinkOpener> linkOpener = std::make_shared<DeviceLinkOpener>();

    /// Draws the chance and applies the window rule on the shared store and configuration.
    bool IsShowHouseAd();
    bool IsNetwork() const;
    /// Hides the ad and the dialog, and unloads the "HouseAd" scene.
    void CloseDialog();
    void OnClickClosed();
    void OnClickBanner();
    void HandleAdLoaded(const std::string& adUnitId);
    void HandleAdFailedToLoad(const std::string& adUnitId, int code);

    /// The dialog of a house-ad scene is on screen (the title leaves the back key to it).
    static bool IsDialogOpen();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool _closed = false;
};

/// Registers the "HouseAd" scene.
void RegisterHouseAdScene();

}  // namespace Halvo::Ads
