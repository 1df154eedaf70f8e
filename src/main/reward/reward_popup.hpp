#pragma once
// The offer dialog: yes plays the reward video and waits, invisible, for its end; a video
// watched to the end starts the fever under "FeverLayer".
#include "engine/component.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Ads {
class ApplovinMaxController;
}

namespace Yorrel::Scene::Main::Reward {

class RewardPopup : public engine::Component {
public:
    using FeverTemplate = engine::Object& (*)(engine::Object& parent);
    static constexpr float FEVER_BALLOON_SCALE = 0.8f;

    FeverTemplate _feverGuchiPopupTemplate = nullptr;
    bool isStarted = false;

    void Awake() override;
    void Update() override;

    void OnClickRewardYes();
    void OnClickRewardNo();
    void OnCompleteRewardVideo();

    /// Videos watched to the end in this run (read by the simulator's summary).
    static inline int VideosRewarded = 0;

private:
    void Close();
    Ads::ApplovinMaxController* _maxController = nullptr;
    int _displayFailures = 0;
};

}  // namespace Yorrel::Scene::Main::Reward
