/*
 * Runs a fever from start to finish, and separately pays a money reward after a short delay.
 * FeverGuchiPopup::Start raises the play speed and the shared IsFeverBalloon flag, then sets a
 * repeating timer that taps balloons and windows and a single one that ends the fever. The same
 * flag makes the gauge component blink. Both ways out, EndFever and OnDestroy, pass through
 * Restore, which undoes the shared changes once.
 */
#include "main/fever/fever_guchi_popup.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/process_state.hpp"
#include "engine/text_format.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/clock/game_timer.hpp"
#include "main/fever/fever_manager.hpp"
#include "main/reward/reward_button.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Event::Popup::Fever {
using namespace engine;

namespace {
// A fever never outlives the engine it ran in.
const bool s_resetRegistered = ProcessState::OnReset([] { FeverManager::IsFeverBalloon = false; });
}  // namespace

// One instance serves the whole process, so the counts add up over successive fevers.
FeverStats& FeverStats::Current() {
    static FeverStats stats;
    return stats;
}

// --- gauge blink ---------------------------------------------------------------------------

float FeverOdenGauge::BlinkAlpha(float kei) {
    // A triangle wave of period 2, scaled to 0.7: kei 0.5 gives 0.35, 1.0 gives 0.7, and 1.5 folds
    // back to 0.5 and gives 0.35 again.
    float t = std::fmod(kei, 2.0f);
    if (t > 1.0f) t = 2.0f - t;
    return t * BLINK_ADD_RANGE;
}

// Relies on the object's place in the tree: its parent must be the fill bar, and the bar's first
// child the white overlay. If the overlay is not found, Update changes nothing on screen.
void FeverOdenGauge::Awake() {
    Object* fill = GetObject().Parent();
    if (!fill) return;
    _fill = Ref<Image>(fill->GetComponent<Image>());
    if (Object* white = fill->Child(0))
        _odenGaugeWhite = Ref<Graphic>(white->GetComponent<Graphic>());
}

void FeverOdenGauge::Update() {
    _delta += Time::UnscaledDeltaTime();
    Graphic* white = _odenGaugeWhite.Get();
    if (!white) return;
    // The overlay covers as much of the bar as the fill shows.
    const Image* fill = _fill.Get();
    // A bar 200 wide with fillAmount 0.25 gets an overlay 50 wide. If the fill image is missing,
    // disabled or has no sprite, the overlay takes the full width.
    if (Object* parent = GetObject().Parent())
        white->GetObject().size.x =
            parent->size.x * (fill && fill->sprite && fill->Enabled() ? fill->fillAmount : 1.0f);
    // At most one step a frame, with the remainder kept: a frame of 0.25 s moves the blink once
    // and leaves 0.15 for the next.
    if (FeverManager::IsFeverBalloon && _delta >= BLINK_STEP) {
        _blinkKei += BLINK_ADD_KEI;
        _delta -= BLINK_STEP;
        white->color = Color{1, 1, 1, BlinkAlpha(_blinkKei)};
    }
}

// The overlay belongs to the bar and outlives this component, so it must not be left half lit.
void FeverOdenGauge::OnDestroy() {
    if (Graphic* white = _odenGaugeWhite.Get()) white->color = Color{1, 1, 1, 0};
}

// --- the fever -----------------------------------------------------------------------------

void FeverGuchiPopup::Start() {
    World& world = World::Get();
    if (Object* button = world.Find(REWARD_BUTTON_OBJECT_NAME))
        _rewardButton = Ref<Reward::RewardButton>(button->GetComponent<Reward::RewardButton>());
    GameTimer::SetPlaySpeed(FEVER_PLAY_SPEED);
    FeverManager::IsFeverBalloon = true;
    // Tells Restore that there is something to undo; it does nothing if Start has not run.
    _isRunning = true;
    ++FeverStats::Current().fevers;
    _balloonLayer = Ref<Object>(world.Find("BalloonLayer"));
    _conversationLayer = Ref<Object>(world.Find("Conversation"));

    Timers::Every(&GetObject(), CHECK_INTERVAL,
                  Bound(*this,
                        [](FeverGuchiPopup& self) {
                            if (!FeverManager::IsFeverBalloon) return;
                            self.TapBalloons();
                            self.TapConversations();
                        }),
                  true);

    // The tag is tried first and the same string then serves as an object name. With neither found
    // the fever runs without a blinking gauge.
    Object* fill = world.FindWithTag(ODEN_GAUGE_FILL);
    if (!fill) fill = world.Find(ODEN_GAUGE_FILL);
    if (fill) {
        // Behind the overlay, which stays the fill's first child.
        Object& gauge = Object::Create("FeverOdenGauge", fill);
        gauge.size = {0, 0};
        gauge.AddComponent<FeverOdenGauge>();
        _odenGaugeGauge = gauge.GetRef();
    }
    Timers::After(&GetObject(), FEVER_TIME, Bound(*this, &FeverGuchiPopup::EndFever));
}

void FeverGuchiPopup::TapBalloons() {
    Object* layer = _balloonLayer.Get();
    if (!layer) return;
    // The receivers are gathered before any is touched, so the layer is not being walked while
    // touches act on it.
    std::vector<Balloon::BalloonTapReceiver*> receivers;
    layer->GetComponentsInChildren(receivers);
    for (Balloon::BalloonTapReceiver* r : receivers) {
        if (!r->AcceptsTouch()) continue;
        ++FeverStats::Current().balloons;
        // The price is read before the touch, so the count does not depend on what TouchBalloon
        // does to the data. This only feeds the statistics.
        if (auto* c = r->GetObject().GetComponent<Balloon::BalloonController>())
            if (c->Data()) FeverStats::Current().balloonMoney += c->Data()->Price;
        r->TouchBalloon();
    }
}

void FeverGuchiPopup::TapConversations() {
    Object* layer = _conversationLayer.Get();
    if (!layer) return;
    std::vector<Button*> buttons;
    layer->GetComponentsInChildren(buttons);
    for (Button* b : buttons) {
        const Object* parent = b->GetObject().Parent();
        if (!parent) continue;
        // Only a button directly under a listed view counts. A farewell's second tap area lies
        // under its "OyajiWindow", so the farewell gets one click per check, and conversations and
        // advice are left to the player.
        bool named = false;
        for (const char* n : ENTER_EXIT_OBJECT_NEMES) named = named || parent->Name() == n;
        // Only what the player could press now: a hidden or locked window is left alone.
        if (named && b->IsActiveAndEnabled() && b->IsInteractable()) b->Click();
    }
}

void FeverGuchiPopup::Restore() {
    // EndFever calls this and then destroys the object, which brings OnDestroy here again; the
    // guard keeps that second call from resetting speed and flag anew.
    if (!_isRunning) return;
    _isRunning = false;
    FeverManager::IsFeverBalloon = false;
    GameTimer::SetPlaySpeed(1.0f);
    if (Object* gauge = _odenGaugeGauge.Get()) gauge->Destroy();
}

void FeverGuchiPopup::EndFever() {
    Restore();
    // Only a fever that runs its full time gets here; one cut short by OnDestroy leaves the
    // button's timer alone.
    if (Reward::RewardButton* button = _rewardButton.Get())
        button->EnableButtonTimer();
    else
        Log::Error(std::string("fever: no \"") + REWARD_BUTTON_OBJECT_NAME +
                   "\" to restart at the end of the fever");
    GetObject().Destroy();
}

void FeverGuchiPopup::OnDestroy() {
    // Left mid-fever (scene change, back to the title): the next visit starts calm.
    Restore();
}

// --- money reward --------------------------------------------------------------------------

void FeverMoneyPopup::Start() {
    const SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    // The sum is fixed now, not at payment: served foods worth 120 give 1200, whatever is sold
    // before Pay runs. Without a save it is 0.
    _money = save ? save->ServedFoodsPrice() * MONEY_RATE : 0;
    if (Object* t = GetObject().Find("Text"))
        if (auto* text = t->GetComponent<Text>())
            text->text = "    " + engine::Format(UiKit::SystemText("REWARD_MONEY_TEXT"), _money);
    Timers::After(&GetObject(), INCENTIVE_MONEY_END_TIME, Bound(*this, &FeverMoneyPopup::Pay));
}

void FeverMoneyPopup::Pay() {
    if (SaveData::SaveManager* save = SaveData::SaveManager::Instance())
        save->Money = SaveData::SaturatingAdd(save->Money, _money);
    FeverStats::Current().rewardMoney += _money;
    // Published after the money is added, so a subscriber that reads the save sees the new sum.
    FeverManager::OnFeverMoney();
    GetObject().Destroy();
}

}  // namespace Yorrel::Scene::Main::Event::Popup::Fever
