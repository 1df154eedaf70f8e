/*
 * Carries one offer from the first tap to its end. A yes starts the video and makes the dialog
 * transparent, and Update then polls the controller until the video has finished or failed to
 * show. isStarted marks that waiting state: while it is set both buttons ignore further taps. A
 * no, the back key and every outcome of the video end in Close, which destroys the object.
 */
#include "main/reward/reward_popup.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "services/analytics_manager.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Main::Reward {
using namespace engine;
using Analytics::AnalyticsManager;

namespace {
void PlaySE(SoundManager::SE se) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(se);
}
}  // namespace

void RewardPopup::Awake() {
    _maxController = Ads::ApplovinMaxController::Instance();
    if (!_maxController) return;
    // A video that never shows would leave the invisible dialog over the stall for good.
    AddSubscription(
        _maxController->Network().OnRewardedDisplayFailed.Subscribe([this](const std::string&) {
            // Only counted here and acted on in the next Update, so the dialog is not destroyed
            // from inside the network's own callback. Failures before a yes are ignored.
            if (isStarted) ++_displayFailures;
        }));
}

void RewardPopup::Update() {
    if (Utility::IsDownBackKey()) {
        PlaySE(SoundManager::SE::Back);
        Close();
        return;
    }
    if (!isStarted) return;
    if (_displayFailures > 0) {
        Close();
        return;
    }
    // Finished and rewarded are asked separately: a video that ends without a reward closes the
    // dialog but starts no fever.
    if (_maxController && _maxController->IsRewardFinished()) {
        if (_maxController->IsRewarded()) OnCompleteRewardVideo();
        Close();
    }
}

void RewardPopup::OnClickRewardYes() {
    if (isStarted) return;
    PlaySE(SoundManager::SE::Select);
    if (_maxController) _maxController->ShowRewardedVideo();
    isStarted = true;
    AnalyticsManager::SendLogEvent(AnalyticsManager::AnalyticsConst::REWARD_START);
    auto* group = GetObject().GetComponent<CanvasGroup>();
    if (!group) group = &GetObject().AddComponent<CanvasGroup>();
    // A yes within the fade-in: the fade must not bring the dialog back over the video.
    if (auto* fader = GetObject().GetComponent<UI::CanvasFader>()) fader->SetEnabled(false);
    group->alpha = 0.0f;
    // Without a controller nothing would ever report an end to Update, so the dialog closes at
    // once.
    if (!_maxController) Close();
}

void RewardPopup::OnClickRewardNo() {
    if (isStarted) return;
    PlaySE(SoundManager::SE::Back);
    Close();
}

void RewardPopup::OnCompleteRewardVideo() {
    ++VideosRewarded;
    PlaySE(SoundManager::SE::Fever);
    AnalyticsManager::SendLogEvent(AnalyticsManager::AnalyticsConst::REWARD_END);
    Object* layer = World::Get().Find("FeverLayer");
    // Without the layer the video still counts and is logged; just the fever is left out.
    if (!layer) return;
    layer->scale = {FEVER_BALLOON_SCALE, FEVER_BALLOON_SCALE};
    if (_feverGuchiPopupTemplate) _feverGuchiPopupTemplate(*layer);
}

void RewardPopup::Close() {
    isStarted = false;
    _displayFailures = 0;
    GetObject().Destroy();
}

}  // namespace Yorrel::Scene::Main::Reward
