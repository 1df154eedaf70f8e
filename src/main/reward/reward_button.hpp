#pragma once
// The stall's offer of a reward video: a button that shows itself after a randomised wait
// of play time, hides again after a while, and opens the offer dialog when tapped.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Main::Reward {

class RewardPopup;

class RewardButton : public engine::Component {
public:
    /// Builds the offer dialog under the given parent (its template).
    using DialogTemplate = engine::Object& (*)(engine::Object& parent);

    engine::Ref<engine::Object> _popupLayer;
    DialogTemplate _rewardDialogTemplate = nullptr;

    void Start() override;

    void OnClickShowRewardDialog();
    /// The fever is over: the timers run again.
    void EnableButtonTimer() { _isActiveButton = true; }
    void UpdateReward(float deltaTime);
    void EnableButton();
    void DisableButton();
    void ResetTotalTime();
    void OnAppForeground();

    bool IsVisible() const { return _isVisible; }
    bool IsActiveButton() const { return _isActiveButton; }
    float TotalTime() const { return _totalTime; }
    engine::Object* Dialog() const;

    /// Offers shown in this run (read by the simulator's summary).
    static inline int OffersShown = 0;

private:
    bool _isActiveButton = true;
    bool _isVisible = false;
    bool _isFirstView = true;
    float _totalTime = 0.0f;
    float _totalViewTime = 0.0f;
    int _dismissTime = 180;
    engine::Ref<engine::Object> _rewardDialog;
};

}  // namespace Yorrel::Scene::Main::Reward
