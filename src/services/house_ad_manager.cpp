/*
 * Decides once per loaded scene whether to show a dialog with a medium-rectangle ad, then runs
 * that dialog until it closes. Update waits for the ad network, asks the showing rule, and either
 * requests the ad or closes the scene at once. The load events then choose between the network's
 * ad and the local banner. Button, back key and refusal all end in CloseDialog, which unloads the
 * scene, while OnDisable destroys the ad view. The showing window and its count live in the
 * key-value store, so they carry over between visits.
 */
#include "services/house_ad_manager.hpp"

#include <ifaddrs.h>
#include <net/if.h>

#include <charconv>

#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "data/links.hpp"
#include "engine/bound.hpp"
#include "engine/device.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/remote_config.hpp"

namespace Halvo::Ads {
using engine::Object;
using engine::Ref;

namespace {
/// Over the title, under the ad network's own views.
constexpr int kDialogOrder = 500;

const Yorrel::Json::Entity::Id* IdEntry(const char* key) {
    const auto* json =
        Yorrel::Json::JsonManager::IsInstance() ? Yorrel::Json::JsonManager::Instance() : nullptr;
    return json ? json->Ids().get(key) : nullptr;
}

// Null while no controller exists, so callers check the result before use.
Yorrel::Ads::ApplovinMaxController* Ads() {
    return Yorrel::Ads::ApplovinMaxController::IsInstance()
               ? Yorrel::Ads::ApplovinMaxController::Instance()
               : nullptr;
}

int64_t ParseSeconds(const std::string& text) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A damaged entry counts as the start of time: the next showing opens a new window.
    return ec == std::errc() && ptr == text.data() + text.size() ? v : 0;
}
}  // namespace

// An interface that is up counts even when no internet lies behind it. A failed query counts as
// unreachable.
bool SystemNetworkReachability::IsReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next)
        reachable = (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return reachable;
}

bool DeviceLinkOpener::Open(const std::string& url) { return engine::Device::OpenUrl(url); }

// The draw comes first: with a rate of 30 the draws 1 to 30 pass, and with 0 none does. A refused
// draw leaves the store untouched, so it uses up nothing of the window.
bool DecideHouseAd(engine::KvStore& store, const RemoteConfigValues& config, int draw,
                   int64_t nowSeconds) {
    const int rate = GetIntFromRemoteConfig(config, RemoteConfigDef::AD_HOUSE_SHOW_RATE, 0);
    if (draw > rate) return false;
    const int64_t start = ParseSeconds(store.GetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME, "0"));
    const int count = store.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT, 0);
    const int64_t window = static_cast<int64_t>(GetIntFromRemoteConfig(
                               config, RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE, 1)) *
                           60;
    // With a window of 1 minute and a start at 1000, second 1060 still belongs to it and 1061
    // opens a new one. The showing that opens a window is counted as 1 without asking the limit;
    // with a limit of 3, two more follow.
    if (nowSeconds - start > window) {
        store.SetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME, std::to_string(nowSeconds));
        store.SetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT, 1);
        store.Flush();
        return true;
    }
    if (count < GetIntValue(config, RemoteConfigDef::AD_HOUSE_SHOW_TIME_COUNT)) {
        store.SetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT, count + 1);
        store.Flush();
        return true;
    }
    return false;
}

// A true result has already been counted in the store, so call this once per decision and only
// when the dialog will really be shown.
bool HouseAdManager::IsShowHouseAd() {
    const int draw = engine::Random::Shared().Range(1, 99);
    const int64_t now =
        Yorrel::Utility::GetCurrentDateTime() / engine::DeviceClock::kTicksPerSecond;
    return DecideHouseAd(engine::KvStore::Shared(), RemoteConfig::Shared(), draw, now);
}

bool HouseAdManager::IsNetwork() const { return reachability && reachability->IsReachable(); }

void HouseAdManager::Awake() {
    if (Object* b = _localBanner.Get()) b->SetActive(false);
    if (Object* d = _dialog.Get()) d->SetActive(false);
    const auto* id = IdEntry("AD_ADMAX_BANNER_HOUSE_ID_ANDROID");
    // Without an entry the id stays empty, which makes CloseDialog and OnDisable skip their
    // network calls.
    _adUnitId = id ? id->value() : std::string();
}

void HouseAdManager::Update() {
    if (_closed) return;
    if (_isLoadRequested) {
        // While the dialog is open the back key closes it (and nothing under it).
        if (IsDialogOpen() && Yorrel::Utility::IsDownBackKey()) CloseDialog();
        return;
    }
    auto* ads = Ads();
    // Nothing is decided yet, so the check repeats each frame until the network has started.
    if (!ads || !ads->IsInit() || !ads->Network().IsInitialized()) return;
    engine::KvStore& store = engine::KvStore::Shared();
    if (store.GetInt(HouseAdPrefDef::HOUSEAD_INIT, 0) == 0) {
        // The very first title visit of an installation never shows the dialog.
        store.SetInt(HouseAdPrefDef::HOUSEAD_INIT, 1);
        store.Flush();
    } else if (IsNetwork() && IsShowHouseAd()) {
        // The network check runs before the rule, so being offline neither draws nor counts a
        // showing.
        if (Object* d = _dialog.Get()) d->SetActive(true);
        ads->CountShownHouseAd();
        AdNetwork& network = ads->Network();
        // The handlers reach the manager through a Ref and test it, so an event after its
        // destruction does nothing. Both are subscribed before CreateMRec so that a result
        // arriving during that call is not missed.
        Ref<HouseAdManager> self(this);
        AddSubscription(network.OnMRecLoaded.Subscribe([self](const std::string& unitId) {
            if (auto* s = self.Get()) s->HandleAdLoaded(unitId);
        }));
        AddSubscription(
            network.OnMRecLoadFailed.Subscribe([self](const std::string& unitId, int code) {
                if (auto* s = self.Get()) s->HandleAdFailedToLoad(unitId, code);
            }));
        network.CreateMRec(_adUnitId, AdViewPosition::Centered);
        _isLoadRequested = true;
        // The back-key branch at the top starts working only next frame, so a press in this one is
        // handled here.
        if (Yorrel::Utility::IsDownBackKey()) CloseDialog();
        return;
    }
    // First visit and refusal both end here: the dialog was never shown, but the scene still has
    // to be unloaded.
    CloseDialog();
    _isLoadRequested = true;
}

// The event carries the unit id because it is not tied to this manager; other units are ignored,
// as is an ad that arrives after closing.
void HouseAdManager::HandleAdLoaded(const std::string& adUnitId) {
    if (_closed || adUnitId != _adUnitId) return;
    if (Object* d = _dialog.Get()) d->SetActive(true);
    if (Object* b = _localBanner.Get()) b->SetActive(false);
    if (auto* ads = Ads()) ads->Network().ShowMRec(_adUnitId);
}

void HouseAdManager::HandleAdFailedToLoad(const std::string& adUnitId, int code) {
    if (_closed || adUnitId != _adUnitId) return;
    engine::Log::Info("house ad: no ad (" + std::to_string(code) + "), the local banner instead");
    if (Object* d = _dialog.Get()) d->SetActive(true);
    if (Object* b = _localBanner.Get()) b->SetActive(true);
}

// Setting `_closed` first makes repeated calls harmless and stops late load events from reopening
// the dialog. The ad is hidden separately because deactivating the dialog object does not reach
// the network's own view.
void HouseAdManager::CloseDialog() {
    if (_closed) return;
    _closed = true;
    if (auto* ads = Ads(); ads && !_adUnitId.empty()) ads->Network().HideMRec(_adUnitId);
    if (Object* d = _dialog.Get()) d->SetActive(false);
    engine::World::Get().UnloadScene(Yorrel::SceneNames::HouseAd);
}

void HouseAdManager::OnClickClosed() {
    if (auto* sound =
            Yorrel::SoundManager::IsInstance() ? Yorrel::SoundManager::Instance() : nullptr)
        sound->PlaySE(Yorrel::SoundManager::SE::Back);
    CloseDialog();
}

void HouseAdManager::OnClickBanner() {
    const auto* link = IdEntry("HALVO_STORE_URL_ANDROID");
    if (!link || !Yorrel::Json::IsConfiguredLink(link->value())) {
        engine::Log::Info("house ad: no store link configured in the master data");
        return;
    }
    if (linkOpener) linkOpener->Open(link->value());
}

// Clearing the id makes a second disable do nothing, so the view is destroyed once.
void HouseAdManager::OnDisable() {
    if (_adUnitId.empty()) return;
    if (auto* ads = Ads()) {
        ads->Network().HideMRec(_adUnitId);
        ads->Network().DestroyMRec(_adUnitId);
    }
    _adUnitId.clear();
}

// A manager that has closed no longer counts, even if its object still exists. Before the decision
// the dialog is inactive, so the title keeps the back key.
bool HouseAdManager::IsDialogOpen() {
    for (HouseAdManager* m : engine::World::Get().FindObjectsOfType<HouseAdManager>()) {
        const Object* d = m->_dialog.Get();
        if (!m->_closed && d && d->ActiveInHierarchy()) return true;
    }
    return false;
}

namespace {
void BuildHouseAdScene() {
    engine::World::BuildScope scope;
    Object& root = Object::Create("HouseAdCanvas");
    root.size = {720, 1280};
    root.AddComponent<engine::Canvas>().sortingOrder = kDialogOrder;

    Object& dialog = Object::Create("HouseAdDialog", &root);
    dialog.size = root.size;
    dialog.AddComponent<engine::ColorRect>().color =
        engine::Color::Hex(0x000000, 0.6f);  // swallows touches
    // The ad (or the local banner) sits in the middle of the screen, under the panel's band.
    Object& panel = Yorrel::UiKit::Panel(dialog, "Panel", {660, 700});
    panel.position = {0, 15};
    // The offset of -15 cancels the panel's 15, which puts the banner's centre at 0, the middle of
    // the screen where the centered ad appears.
    engine::Image& banner = Yorrel::UiKit::Picture(
        panel, "HouseAdLocalBanner", "Common/Textures/ads/house_banner", {0, -15}, {600, 500});
    auto& bannerButton = banner.GetObject().AddComponent<engine::Button>();
    engine::Button& close = Yorrel::UiKit::IconButton(
        panel, "HouseAdCloseButton", "Common/Textures/ui/btn_close", {292, 312}, {88, 88});

    auto& manager = root.AddComponent<HouseAdManager>();
    // Awake hides whatever these two refs name, so they must be set before it runs.
    manager._dialog = dialog.GetRef();
    manager._localBanner = banner.GetObject().GetRef();
    Ref<HouseAdManager> ref(&manager);
    close.AddListener(engine::Bound(ref, &HouseAdManager::OnClickClosed));
    bannerButton.AddListener(engine::Bound(ref, &HouseAdManager::OnClickBanner));
}
}  // namespace

void RegisterHouseAdScene() {
    engine::World::Get().RegisterScene(Yorrel::SceneNames::HouseAd,
                                       [](engine::Scene&) { BuildHouseAdScene(); });
}

}  // namespace Halvo::Ads
