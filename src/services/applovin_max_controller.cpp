#include "services/applovin_max_controller.hpp"

#include "app/game_manager.hpp"
#include "app/services.hpp"
#include "engine/log.hpp"

namespace Yorrel::Ads {

void ApplovinMaxController::Init() {
    if (_isInit) return;
    _isInit = true;
    engine::Log::Info("ads: start (no ad network in this build)");
}

void ApplovinMaxController::ShowBanner() {
    _isBannerShown = true;
    engine::Log::Info("ads: show banner");
}

void ApplovinMaxController::HideBanner() {
    _isBannerShown = false;
    engine::Log::Info("ads: hide banner");
}

void ApplovinMaxController::ShowInterstitial() {
    ++_interstitialRequests;
    engine::Log::Info("ads: interstitial requested");
}

void RegisterAdServices() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ExtraServiceHooks().push_back([](engine::Object& services) { services.AddComponent<ApplovinMaxController>(); });
    GameManager::hideBanner = [] {
        if (auto* ads = ApplovinMaxController::Instance()) ads->HideBanner();
    };
}

}  // namespace Yorrel::Ads
