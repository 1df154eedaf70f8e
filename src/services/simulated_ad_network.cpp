/*
 * Imitates an ad service on a clock of its own: requests decide their outcome at once, queue it
 * through Post, and Pump delivers it to the observers once its delay has passed. Nothing
 * progresses unless Pump is called regularly with the elapsed seconds, since it also drives the
 * countdowns and ends the rewarded video. Settings read from JSON fix the delays, the fill rate
 * and how many loads and shows fail first. Interstitials and rewarded ads share one load path and
 * must be loaded before each show, while the banner and the medium rectangle are created once and
 * then toggled. The views are built under one overlay object that outlives scene changes.
 */
#include "services/simulated_ad_network.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ui_kit.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace Halvo::Ads {
using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr float kBannerHeight = 112;
/// Above every scene's canvases.
constexpr int kOverlayOrder = 1000;
const char* kArt = "Common/Textures/ads/";

// A non-empty environment variable is taken as the whole path, file name included. Otherwise the
// folder comes from XDG_CONFIG_HOME, which counts only when absolute, then HOME, then the working
// directory; HOME=/home/me gives /home/me/.config/oden/ads.json.
std::string ConfigFile(const char* envName, const char* fileName) {
    if (const char* env = std::getenv(envName); env && *env) return env;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/oden/" + fileName;
}

Object& FullScreen(Object& parent, const std::string& name, Color backdrop) {
    Object& o = Object::Create(name, &parent);
    o.size = kCanvas;
    // Swallows every touch: nothing under an ad can be played.
    o.AddComponent<engine::ColorRect>().color = backdrop;
    return o;
}
}  // namespace

// --- settings ----------------------------------------------------------------------------

bool SimulatedAdSettings::FromJson(const std::string& text, SimulatedAdSettings& out,
                                   std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing, so the check below covers both broken JSON and a valid non-object such as an
    // array.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    bool ok = true;
    // Problems are collected rather than ending the parse. Valid keys are still written to `out`
    // when the result is false, and absent or rejected keys keep the value `out` came in with.
    auto bad = [&](const std::string& key, const char* want) {
        if (!error.empty()) error += "; ";
        error += key + " needs " + want;
        ok = false;
    };
    for (const auto& [key, v] : j.items()) {
        if (key == "seed") {
            if (v.is_number_unsigned())
                out.seed = v.get<uint64_t>();
            else
                bad(key, "a whole number");
        } else if (key == "fill_rate" || key == "load_failures" || key == "display_failures") {
            if (!v.is_number_integer() || v.get<long long>() < 0) {
                bad(key, "a whole number of 0 or more");
                continue;
            }
            // Capped while still a long long, so a huge number can't overflow the int. A fill_rate
            // of 250 ends up as 100, and load_failures of 5000000 as 1000000.
            const int n = static_cast<int>(std::min<long long>(v.get<long long>(), 1'000'000));
            if (key == "fill_rate")
                out.fillRate = std::min(n, 100);
            else if (key == "load_failures")
                out.loadFailures = n;
            else
                out.displayFailures = n;
        } else if (key == "init_delay" || key == "load_delay" ||
                   key == "interstitial_close_after" || key == "video_seconds") {
            // Whole numbers pass as well as fractions, so 3 and 3.0 are equally good.
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
                bad(key, "seconds of 0 or more");
                continue;
            }
            const double s = v.get<double>();
            if (key == "init_delay")
                out.initDelay = s;
            else if (key == "load_delay")
                out.loadDelay = s;
            else if (key == "interstitial_close_after")
                out.interstitialCloseAfter = s;
            else
                out.videoSeconds = s;
        } else if (key == "reward_before_hidden") {
            if (v.is_boolean())
                out.rewardBeforeHidden = v.get<bool>();
            else
                bad(key, "true or false");
        } else {
            bad(key, "to be one of the known settings");
        }
    }
    return ok;
}

// Never fails: a missing file leaves the defaults, and a faulty one is logged while whatever
// FromJson could accept stays in force.
SimulatedAdSettings SimulatedAdSettings::Load(const std::string& path) {
    SimulatedAdSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Info("ads: no settings at " + path + ", the built-in ones apply");
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!FromJson(text.str(), s, error)) engine::Log::Info("ads: " + path + ": " + error);
    return s;
}

std::string SimulatedAdSettings::FilePath() { return ConfigFile("ODEN_ADS", "ads.json"); }

// --- network -----------------------------------------------------------------------------

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : _settings(settings),
      _random(settings.seed),
      _loadFailuresLeft(settings.loadFailures),
      _displayFailuresLeft(settings.displayFailures),
      _self(std::make_shared<SimulatedAdNetwork*>(this)) {}

// The close buttons hold only a weak pointer to this shared cell, so a click that arrives after
// destruction finds nothing to call. Queued callbacks capture `this` directly, which works because
// the queue is a member and goes away with the network.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    *_self = nullptr;
    if (Object* o = _overlay.Get()) o->Destroy();
}

// Even a delay of 0 is not a direct call: the callback waits for Pump, so callers of Show or Load
// never get an event before their own call returns. The running order number keeps callbacks with
// equal due times in posting order.
void SimulatedAdNetwork::Post(double delay, std::function<void()> fn) {
    _pending.push_back({_now + delay, _order++, std::move(fn)});
}

void SimulatedAdNetwork::Pump(double seconds) {
    _now += seconds;
    if (!_interstitialUnit.empty()) {
        _interstitialOpenFor += seconds;
        // Rounded up for display, so 4.2 seconds left reads "5" and the text goes blank at the
        // moment the close button appears in the same place.
        const double left = _settings.interstitialCloseAfter - _interstitialOpenFor;
        if (Object* close = _interstitialClose.Get()) close->SetActive(left <= 0);
        if (engine::Text* t = _interstitialCountdown.Get())
            t->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    }
    if (!_videoUnit.empty()) {
        _videoPlayedFor += seconds;
        const double left = _settings.videoSeconds - _videoPlayedFor;
        if (engine::Text* t = _videoCountdown.Get())
            t->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
        // Ends the video before the queue is gathered below, so its reward and hidden events go
        // out in this same Pump.
        if (left <= 0) EndVideo();
    }
    // Only what was due before this frame's handlers ran: their own posts wait a frame.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // The small tolerance stops rounding in the summed frame times from holding a callback
        // back for another frame.
        if (it->due <= _now + 1e-9) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort isn't stable, so the order number has to settle ties; the sequence of reward and
    // hidden after a video depends on it.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The callbacks have already left _pending, so a handler that posts more only appends to that
    // list and can't disturb this loop.
    for (auto& p : due) p.fn();
}

void SimulatedAdNetwork::InitializeSdk() {
    // Repeated calls, whether during the delay or after it, do nothing, so OnSdkInitialized fires
    // once.
    if (_initialized || _initializing) return;
    _initializing = true;
    Post(_settings.initDelay, [this] {
        _initialized = true;
        engine::Log::Info("ads: simulated network ready (fill " +
                          std::to_string(_settings.fillRate) + " %)");
        OnSdkInitialized.OnNext();
    });
}

// Forced failures are used up first and draw no random number. The counter is shared by every kind
// of ad: with load_failures at 2, a banner try and an interstitial load can use up both. After
// that a fill rate of 30 accepts draws up to 30.
bool SimulatedAdNetwork::NextLoadFills() {
    if (_loadFailuresLeft > 0) {
        --_loadFailuresLeft;
        return false;
    }
    return _random.Range(1, 100) <= _settings.fillRate;
}

// One counter serves interstitials and rewarded ads together.
bool SimulatedAdNetwork::NextShowFails() {
    if (_displayFailuresLeft <= 0) return false;
    --_displayFailuresLeft;
    return true;
}

void SimulatedAdNetwork::Load(Kind kind, const std::string& unitId) {
    const int k = static_cast<int>(kind);
    // A unit that is loading or already holds an ad ignores the request without any event. Looking
    // up an unknown unit adds it as false.
    if (_loading[k][unitId] || _ready[k][unitId]) return;
    _loading[k][unitId] = true;
    // Drawn when the load is requested, not when it completes, so results for a given seed follow
    // the order of requests.
    const bool fills = NextLoadFills();
    Post(_settings.loadDelay, [this, kind, k, unitId, fills] {
        // Both flags are settled before the event goes out, so a handler told of a failure can
        // call Load again straight away and not be turned down as still loading.
        _loading[k][unitId] = false;
        _ready[k][unitId] = fills;
        if (kind == Kind::Interstitial) {
            if (fills)
                OnInterstitialLoaded.OnNext(unitId);
            else
                OnInterstitialLoadFailed.OnNext(unitId, NO_FILL);
        } else {
            if (fills)
                OnRewardedLoaded.OnNext(unitId);
            else
                OnRewardedLoadFailed.OnNext(unitId, NO_FILL);
        }
    });
}

// --- banner ------------------------------------------------------------------------------

void SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdViewPosition) {
    // The unit id doubles as a validity check: callbacks queued for an earlier, different unit
    // compare it and drop out. Whether the banner is wanted is left as it was, so an earlier
    // ShowBanner still counts.
    _bannerUnit = unitId;
    _bannerLoaded = false;
    // A banner keeps asking until one comes; each try is one load.
    auto tryLoad = std::make_shared<std::function<void()>>();
    *tryLoad = [this, unitId, weak = std::weak_ptr<std::function<void()>>(tryLoad)] {
        if (_bannerUnit != unitId) return;
        if (NextLoadFills()) {
            Post(_settings.loadDelay, [this, unitId] {
                if (_bannerUnit != unitId) return;
                _bannerLoaded = true;
                UpdateBannerView();
                OnBannerLoaded.OnNext(unitId);
            });
        } else if (auto again = weak.lock()) {
            // Queues a copy of the function for the next try; with a load delay of 1 second that
            // is 31 seconds away. No event reports the miss.
            Post(_settings.loadDelay + 30.0, *again);
        }
    };
    // This member is the lasting owner of the function. The function refers to itself only weakly,
    // since a strong reference would form a cycle and never be freed.
    _bannerRetry = tryLoad;
    (*tryLoad)();
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    if (unitId != _bannerUnit) return;
    _bannerBackground = color;
    UpdateBannerView();
}

// May come before the banner has loaded: the wish is remembered and the strip appears once the
// load succeeds.
void SimulatedAdNetwork::ShowBanner(const std::string& unitId) {
    if (unitId != _bannerUnit) return;
    _bannerWanted = true;
    UpdateBannerView();
}

void SimulatedAdNetwork::HideBanner(const std::string& unitId) {
    if (unitId != _bannerUnit) return;
    _bannerWanted = false;
    UpdateBannerView();
}

bool SimulatedAdNetwork::IsBannerVisible() const { return _bannerLoaded && _bannerWanted; }

// Brings the view in line with the state and is called after each change to it. The object is
// built the first time the banner becomes visible; after that it is recoloured and switched on or
// off.
void SimulatedAdNetwork::UpdateBannerView() {
    Object* banner = _banner.Get();
    if (!banner && IsBannerVisible()) {
        Object& o = Object::Create("AdBanner", &Overlay());
        o.size = {kCanvas.x, kBannerHeight};
        // Positions are measured from the canvas centre, so -640 + 56 = -584 puts the 112-high
        // strip flush with the bottom edge.
        o.position = {0, -kCanvas.y / 2 + kBannerHeight / 2};
        auto& strip = o.AddComponent<engine::ColorRect>();
        // The strip and its art let touches through, so the game beneath stays playable, unlike
        // under the full-screen ads.
        strip.raycastTarget = false;
        engine::Image& art = Yorrel::UiKit::Picture(o, "BannerArt", std::string(kArt) + "banner",
                                                    {0, 0}, {640, 100});
        art.raycastTarget = false;
        if (auto* flat = art.GetObject().GetComponent<engine::ColorRect>())
            flat->raycastTarget = false;
        _banner = o.GetRef();
        banner = &o;
    }
    if (!banner) return;
    if (auto* strip = banner->GetComponent<engine::ColorRect>()) strip->color = _bannerBackground;
    banner->SetActive(IsBannerVisible());
}

// --- interstitial ------------------------------------------------------------------------

void SimulatedAdNetwork::LoadInterstitial(const std::string& unitId) {
    Load(Kind::Interstitial, unitId);
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& unitId) const {
    auto it = _ready[0].find(unitId);
    return it != _ready[0].end() && it->second;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& unitId) {
    // An ad that is refused because another interstitial is open stays ready for a later show.
    if (!IsInterstitialReady(unitId) || !_interstitialUnit.empty()) {
        Post(0, [this, unitId] { OnInterstitialDisplayFailed.OnNext(unitId); });
        return;
    }
    // Used up before the display can fail, so a failed show also needs a new load.
    _ready[0][unitId] = false;
    if (NextShowFails()) {
        Post(0, [this, unitId] { OnInterstitialDisplayFailed.OnNext(unitId); });
        return;
    }
    _interstitialUnit = unitId;
    _interstitialOpenFor = 0;
    Object& card = FullScreen(Overlay(), "AdInterstitial", Color::Hex(0x101018, 0.92f));
    Yorrel::UiKit::Picture(card, "InterstitialArt", std::string(kArt) + "interstitial", {0, -20},
                           {600, 1000})
        .raycastTarget = false;
    engine::Text& countdown = Yorrel::UiKit::Label(card, "InterstitialCountdown", "", {300, 560},
                                                   {80, 80}, 40, Color::White());
    engine::Button& close = Yorrel::UiKit::IconButton(
        card, "InterstitialCloseButton", "Common/Textures/ui/btn_close", {300, 560}, {88, 88});
    std::weak_ptr<SimulatedAdNetwork*> weak = _self;
    close.AddListener([weak] {
        if (auto self = weak.lock(); self && *self) (*self)->CloseInterstitial();
    });
    // With a wait of 0 the button is there from the start and the countdown stays empty; otherwise
    // Pump reveals it when the time is up.
    close.GetObject().SetActive(_settings.interstitialCloseAfter <= 0);
    if (_settings.interstitialCloseAfter > 0)
        countdown.text =
            std::to_string(static_cast<int>(std::ceil(_settings.interstitialCloseAfter)));
    _interstitial = card.GetRef();
    _interstitialClose = close.GetObject().GetRef();
    _interstitialCountdown = engine::Ref<engine::Text>(&countdown);
}

void SimulatedAdNetwork::CloseInterstitial() {
    // The time is checked here as well as through the button's visibility, so a call from
    // elsewhere can't close the ad early.
    if (_interstitialUnit.empty() || _interstitialOpenFor < _settings.interstitialCloseAfter)
        return;
    // Copied first, because closing the view clears the member and the queued event still needs
    // the id.
    const std::string unitId = _interstitialUnit;
    CloseInterstitialView();
    Post(0, [this, unitId] { OnInterstitialHidden.OnNext(unitId); });
}

void SimulatedAdNetwork::CloseInterstitialView() {
    // An empty id means no interstitial is open: Pump stops its countdown and ShowInterstitial
    // accepts the next one.
    _interstitialUnit.clear();
    if (Object* o = _interstitial.Get()) o->Destroy();
    _interstitial.Reset();
}

// --- rewarded ----------------------------------------------------------------------------

void SimulatedAdNetwork::LoadRewardedAd(const std::string& unitId) { Load(Kind::Rewarded, unitId); }

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& unitId) const {
    auto it = _ready[1].find(unitId);
    return it != _ready[1].end() && it->second;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& unitId) {
    // Same rules as ShowInterstitial: a refusal leaves a ready ad untouched, while a forced
    // display failure further down consumes it.
    if (!IsRewardedAdReady(unitId) || !_videoUnit.empty()) {
        Post(0, [this, unitId] { OnRewardedDisplayFailed.OnNext(unitId); });
        return;
    }
    _ready[1][unitId] = false;
    if (NextShowFails()) {
        Post(0, [this, unitId] { OnRewardedDisplayFailed.OnNext(unitId); });
        return;
    }
    _videoUnit = unitId;
    _videoPlayedFor = 0;
    Object& screen = FullScreen(Overlay(), "AdRewardedVideo", Color::Hex(0x000000));
    Yorrel::UiKit::Picture(screen, "VideoArt", std::string(kArt) + "video", {0, 40}, {720, 960})
        .raycastTarget = false;
    engine::Text& countdown =
        Yorrel::UiKit::Label(screen, "VideoCountdown",
                             std::to_string(static_cast<int>(std::ceil(_settings.videoSeconds))),
                             {-280, 570}, {120, 80}, 44, Color::White());
    // Unlike the interstitial's, this button is active from the first moment, so the player can
    // leave before the video ends.
    engine::Button& close = Yorrel::UiKit::IconButton(
        screen, "RewardedCloseButton", "Common/Textures/ui/btn_close", {300, 570}, {88, 88});
    std::weak_ptr<SimulatedAdNetwork*> weak = _self;
    close.AddListener([weak] {
        if (auto self = weak.lock(); self && *self) (*self)->CloseRewardedVideo();
    });
    _video = screen.GetRef();
    _videoCountdown = engine::Ref<engine::Text>(&countdown);
    // Posted at show time, so it precedes the hidden and reward events even if one long frame
    // covers the whole video.
    Post(0, [this, unitId] { OnRewardedDisplayed.OnNext(unitId); });
}

// Leaving early reports only that the ad was hidden; the reward is posted solely by EndVideo.
void SimulatedAdNetwork::CloseRewardedVideo() {
    if (_videoUnit.empty()) return;
    const std::string unitId = _videoUnit;
    CloseVideoView();
    Post(0, [this, unitId] { OnRewardedHidden.OnNext(unitId); });
}

void SimulatedAdNetwork::EndVideo() {
    const std::string unitId = _videoUnit;
    CloseVideoView();
    auto reward = [this, unitId] { OnRewardedReceivedReward.OnNext(unitId); };
    auto hidden = [this, unitId] { OnRewardedHidden.OnNext(unitId); };
    // Both events fall due together and arrive in posting order, so this setting lets game code be
    // tried against either sequence.
    if (_settings.rewardBeforeHidden) {
        Post(0, reward);
        Post(0, hidden);
    } else {
        Post(0, hidden);
        Post(0, reward);
    }
}

void SimulatedAdNetwork::CloseVideoView() {
    _videoUnit.clear();
    if (Object* o = _video.Get()) o->Destroy();
    _video.Reset();
}

// --- medium rectangle --------------------------------------------------------------------

void SimulatedAdNetwork::CreateMRec(const std::string& unitId, AdViewPosition position) {
    // Starts over as neither loaded nor wanted, so ShowMRec has to be called after this. The
    // refresh below hides a rectangle that is still showing.
    _mrecUnit = unitId;
    _mrecLoaded = false;
    _mrecWanted = false;
    _mrecPosition = position;
    UpdateMRecView();
    const bool fills = NextLoadFills();
    Post(_settings.loadDelay, [this, unitId, fills] {
        // The result is dropped silently if the rectangle was destroyed or another unit created
        // meanwhile. A failed load is reported and not repeated, in contrast to the banner.
        if (_mrecUnit != unitId) return;
        _mrecLoaded = fills;
        UpdateMRecView();
        if (fills)
            OnMRecLoaded.OnNext(unitId);
        else
            OnMRecLoadFailed.OnNext(unitId, NO_FILL);
    });
}

void SimulatedAdNetwork::ShowMRec(const std::string& unitId) {
    if (unitId != _mrecUnit) return;
    _mrecWanted = true;
    UpdateMRecView();
}

void SimulatedAdNetwork::HideMRec(const std::string& unitId) {
    if (unitId != _mrecUnit) return;
    _mrecWanted = false;
    UpdateMRecView();
}

void SimulatedAdNetwork::DestroyMRec(const std::string& unitId) {
    if (unitId != _mrecUnit) return;
    // Clearing the id also makes a load still in the queue ignore its result, so a destroyed
    // rectangle doesn't come back.
    _mrecUnit.clear();
    _mrecLoaded = _mrecWanted = false;
    if (Object* o = _mrec.Get()) o->Destroy();
    _mrec.Reset();
}

void SimulatedAdNetwork::UpdateMRecView() {
    const bool visible = _mrecLoaded && _mrecWanted;
    Object* mrec = _mrec.Get();
    if (!mrec && visible) {
        // 300 x 250 points, at the canvas's double scale.
        Object& o = Object::Create("AdMRec", &Overlay());
        o.size = {600, 500};
        // Anything but Centered sits at the bottom: -640 + 250 = -390 is the centre of a 500-high
        // box resting on the lower edge.
        o.position =
            _mrecPosition == AdViewPosition::Centered ? Vec2{0, 0} : Vec2{0, -kCanvas.y / 2 + 250};
        Yorrel::UiKit::Picture(o, "MRecArt", std::string(kArt) + "mrec", {0, 0}, {600, 500});
        _mrec = o.GetRef();
        mrec = &o;
    }
    if (mrec) mrec->SetActive(visible);
}

Object& SimulatedAdNetwork::Overlay() {
    // An overlay already being destroyed is not reused, since new views placed in it would go down
    // with it.
    if (Object* o = _overlay.Get(); o && !o->IsDestroying()) return *o;
    Object& o = Object::Create("AdNetworkOverlay");
    o.size = kCanvas;
    o.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
    // Keeps an open ad and the banner alive when the game changes scene.
    o.DontDestroyOnLoad();
    _overlay = o.GetRef();
    return o;
}

}  // namespace Halvo::Ads
