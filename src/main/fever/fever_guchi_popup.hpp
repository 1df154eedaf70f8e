#pragma once
// The fever a watched reward video gives: fifteen seconds of the stall at a hundred times
// the speed, every balloon heard as it becomes touchable, entrance and farewell-message
// windows clicked through. The object runs itself and removes itself at the end.
#include <array>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Graphic;
class Image;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Main::Reward {
class RewardButton;
}

namespace Yorrel::Scene::Main::Event::Popup::Fever {

/// Blinks the stock gauge's white overlay while a fever runs; clears it when removed.
class FeverOdenGauge : public engine::Component {
public:
    static constexpr float BLINK_ADD_KEI = 0.15f;
    static constexpr float BLINK_ADD_RANGE = 0.7f;
    static constexpr float BLINK_STEP = 0.1f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The overlay's alpha for a blink phase: t runs up and down between 0 and 1.
    static float BlinkAlpha(float kei);

private:
    float _blinkKei = 0.0f;
    float _delta = 0.0f;
    engine::Ref<engine::Graphic> _odenGaugeWhite;
    engine::Ref<engine::Image> _fill;
};

class FeverGuchiPopup : public engine::Component {
public:
    static constexpr float FEVER_PLAY_SPEED = 100.0f;
    static constexpr float CHECK_INTERVAL = 0.05f;
    /// Seconds of the scaled clock a fever lasts.
    static constexpr float FEVER_TIME = 15.0f;
    static constexpr const char* REWARD_BUTTON_OBJECT_NAME = "RewardBtn";
    static constexpr const char* ODEN_GAUGE_FILL = "OdenGaugeFill";
    static constexpr std::array<const char*, 6> ENTER_EXIT_OBJECT_NEMES{
        "EnterEventLeft",       "EnterEventCenter",       "EnterEventRight",
        "ExitMessageEventLeft", "ExitMessageEventCenter", "ExitMessageEventRight"};

    void Start() override;
    void OnDestroy() override;

    void TapBalloons();
    void TapConversations();
    bool IsRunning() const { return _isRunning; }

private:
    void EndFever();
    /// Flag off and speed 1, however the fever ends.
    void Restore();

    engine::Ref<Reward::RewardButton> _rewardButton;
    engine::Ref<engine::Object> _balloonLayer;
    engine::Ref<engine::Object> _conversationLayer;
    engine::Ref<engine::Object> _odenGaugeGauge;
    bool _isRunning = false;
};

/// A money reward: ten times the served foods' price, paid 1.5 s after it appears.
class FeverMoneyPopup : public engine::Component {
public:
    static constexpr float INCENTIVE_MONEY_END_TIME = 1.5f;
    static constexpr int MONEY_RATE = 10;

    void Start() override;
    int Money() const { return _money; }

private:
    void Pay();
    int _money = 0;
};

/// What the fevers of this run have brought (read by the simulator's summary).
struct FeverStats {
    int fevers = 0;
    int balloons = 0;
    /// Prices of the balloons the fever heard, and the money rewards paid.
    long long balloonMoney = 0;
    long long rewardMoney = 0;
    static FeverStats& Current();
};

}  // namespace Yorrel::Scene::Main::Event::Popup::Fever
