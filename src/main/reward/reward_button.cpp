/*
 * Offers a rewarded video through a button that appears after a wait and hides again if it is not
 * used. Changes of GameTimer::RealTime drive UpdateReward, which counts down while the button is
 * hidden and counts up while it is visible. DisableButton hides it and starts a new wait,
 * EnableButton shows it, and a tap opens the dialog and halts the counting through
 * _isActiveButton.
 */
#include "main/reward/reward_button.hpp"

#include "app/main_app_event_handler.hpp"
#include "app/sound_manager.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "main/clock/game_timer.hpp"
#include "services/analytics_manager.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/remote_config.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Main::Reward {
using namespace engine;
using Analytics::AnalyticsManager;
using RemoteConfigDef = Halvo::Ads::RemoteConfigDef;

namespace {
Ads::ApplovinMaxController* Ads_() { return Ads::ApplovinMaxController::Instance(); }
// A missing ad controller reads as no video loaded, so the button stays hidden.
bool IsRewardVideoLoaded() {
    const Ads::ApplovinMaxController* ads = Ads_();
    return ads && ads->IsRewardVideoLoaded();
}
void RequestRewardedVideo() {
    if (Ads::ApplovinMaxController* ads = Ads_()) ads->RequestRewardedVideo();
}
void PlaySE(SoundManager::SE se) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(se);
}
}  // namespace

void RewardButton::Start() {
    _isVisible = false;
    // Must be set before DisableButton, whose reset uses it to choose the length of the first
    // wait.
    _isFirstView = true;
    _totalViewTime = 0.0f;
    _dismissTime = Halvo::Ads::GetIntFromRemoteConfig(RemoteConfigDef::AD_REWARD_DISMISS_TIME, 180);
    DisableButton();
    AddSubscription(
        MainAppEventHandler::OnAppActiveEvent().Subscribe([this] { OnAppForeground(); }));
    AddSubscription(GameTimer::RealTime().SubscribeChanges([this](float dt) { UpdateReward(dt); }));
}

Object* RewardButton::Dialog() const { return _rewardDialog.Get(); }

void RewardButton::DisableButton() {
    _isVisible = false;
    // Hidden by transparency and blocked touches, not by deactivating the object. Either component
    // may be absent and is then skipped.
    if (auto* group = GetObject().GetComponent<CanvasGroup>()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
    if (auto* button = GetObject().GetComponent<Button>()) button->interactable = false;
    ResetTotalTime();
}

void RewardButton::ResetTotalTime() {
    _isActiveButton = true;
    // Until the button has been shown once, each reset draws a new random wait between the two
    // first-time bounds, by default 30 and 90. After that the wait is fixed, by default 300.
    if (_isFirstView) {
        const int lo =
            Halvo::Ads::GetIntFromRemoteConfig(RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN, 30);
        const int hi =
            Halvo::Ads::GetIntFromRemoteConfig(RemoteConfigDef::AD_REWARD_FIRST_TIME_MAX, 90);
        _totalTime = static_cast<float>(Random::Shared().RangeExclusive(lo, hi));
    } else {
        _totalTime = static_cast<float>(
            Halvo::Ads::GetIntFromRemoteConfig(RemoteConfigDef::AD_REWARD_SECOND_TIME, 300));
    }
}

void RewardButton::UpdateReward(float deltaTime) {
    if (!_isActiveButton) return;
    if (_isVisible) {
        // Tested before the step is added: with a limit of 180 and steps of 1, the 181st call
        // brings the total to 181 and the 182nd hides the button.
        if (_totalViewTime > static_cast<float>(_dismissTime))
            DisableButton();
        else
            _totalViewTime += deltaTime;
        return;
    }
    if (_totalTime <= 0.0f) {
        if (IsRewardVideoLoaded()) {
            EnableButton();
        } else {
            // With no video ready the whole wait starts over, which gives the new request time to
            // load before the next try.
            ResetTotalTime();
            RequestRewardedVideo();
        }
    } else {
        _totalTime -= deltaTime;
    }
}

void RewardButton::EnableButton() {
    _totalTime = 0.0f;
    _totalViewTime = 0.0f;
    _isVisible = true;
    // From here on the waits use the second-time setting.
    _isFirstView = false;
    if (auto* group = GetObject().GetComponent<CanvasGroup>()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
    if (auto* button = GetObject().GetComponent<Button>()) button->interactable = true;
    ++OffersShown;
    AnalyticsManager::SendLogEvent(AnalyticsManager::AnalyticsConst::REWARD_ICON);
}

void RewardButton::OnAppForeground() {
    // A loaded video leaves the button and its counters as they are. Otherwise even a visible
    // button is withdrawn, since it would have nothing to play.
    if (IsRewardVideoLoaded()) return;
    DisableButton();
    RequestRewardedVideo();
}

void RewardButton::OnClickShowRewardDialog() {
    PlaySE(SoundManager::SE::Select);
    DisableButton();
    AnalyticsManager::SendLogEvent(AnalyticsManager::AnalyticsConst::REWARD_ICON_TOUCH);
    Object* layer = _popupLayer.Get();
    if (layer && _rewardDialogTemplate) {
        Object& dialog = _rewardDialogTemplate(*layer);
        dialog.SetActive(true);
        _rewardDialog = dialog.GetRef();
        UI::CanvasFader::Begin(dialog, false, 0.5f);
    }
    // Has to follow DisableButton, whose reset sets this flag to true. UpdateReward ignores the
    // clock until the flag is set again.
    _isActiveButton = false;
}

}  // namespace Yorrel::Scene::Main::Reward
