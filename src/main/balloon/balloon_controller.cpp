/*
 * Keeps one balloon's age and spoiled state and passes taps on to its companion components. Awake
 * has to run before Initialize, because it looks up the companions through which Initialize gets
 * the data and launches the balloon. From then on each published time step ages the balloon until
 * it spoils. A balloon whose data stayed empty neither ages nor yields a save record.
 */
#include "main/balloon/balloon_controller.hpp"

#include "app/game_def.hpp"
#include "app/utility.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "main/balloon/balloon_initializer.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_mover.hpp"
#include "main/balloon/balloon_tap_controller.hpp"
#include "main/balloon/balloon_viewer.hpp"
#include "main/clock/game_timer.hpp"

namespace Yorrel::Scene::Main::Balloon {

void BalloonController::Awake() {
    engine::Object& o = GetObject();
    _mover = engine::Ref<BalloonMover>(o.GetComponent<BalloonMover>());
    _tapController = engine::Ref<BalloonTapController>(o.GetComponent<BalloonTapController>());
    _initializer = engine::Ref<BalloonInitializer>(o.GetComponent<BalloonInitializer>());
    _viewer = engine::Ref<BalloonViewer>(o.GetComponent<BalloonViewer>());
    // Only values published from now on: a balloon born inside a catch-up tick does not
    // age by the whole time away.
    AddSubscription(GameTimer::DeltaTime().SubscribeChanges([this](float dt) { Age(dt); }));
}

BalloonMover* BalloonController::Mover() const { return _mover.Get(); }
BalloonViewer* BalloonController::Viewer() const { return _viewer.Get(); }

// Balloons destroyed by other means than DestroyBalloon leave the manager's list here.
void BalloonController::OnDestroy() { BalloonManager::Forget(this); }

void BalloonController::Initialize(int guestId, int guchiId, int potPrice, int price,
                                   float restoreTime) {
    _totalTime = restoreTime;
    if (BalloonInitializer* init = _initializer.Get())
        _data = init->Initialize(guestId, guchiId, potPrice, price, 0.0f);
    BalloonMover* mover = _mover.Get();
    if (!mover) return;
    // Has to follow the initializer, since the farewell flag is read from _data. Without data the
    // flag reads false and the balloon still pops.
    if (!IsExitEventGuchi()) mover->OnPop();
    if (restoreTime > 0) mover->Move();
}

void BalloonController::Age(float dt) {
    // The age stops growing at spoiling, so later saves repeat the value reached then.
    if (!_data || IsSpoiled) return;
    _totalTime += dt;
    CheckSpoil();
}

void BalloonController::CheckSpoil() {
    if (IsExitEventGuchi() || IsSpoiled || _totalTime < GameDef::SPOIL_TIME) return;
    IsSpoiled = true;
    if (BalloonViewer* v = _viewer.Get())
        v->SetGraphics("", Utility::GetSpoilBallonBackground(), engine::Color::Hex(0x8c8c7a));
    if (auto* rb = GetObject().GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(false);
}

void BalloonController::OnTapBalloon() {
    // Set before any early return: the generator ignores tapped balloons when it looks for a free
    // spot for a new one.
    IsTapped = true;
    BalloonTapController* tap = _tapController.Get();
    if (!tap) return;
    if (!_data) {
        // Nothing to hear (its complaint is gone from the data): it just flies off.
        tap->OnChatched();
        return;
    }
    if (IsSpoiled)
        tap->OnTapSpoiled(*_data);
    else
        tap->OnTapNormal(*_data);
}

std::optional<SaveData::Entity::Balloon> BalloonController::GetSaveData() const {
    if (!_data) return std::nullopt;
    SaveData::Entity::Balloon b;
    b.guestId = _data->GuestId;
    b.guchiId = _data->GuchiId;
    // The spoiled flag is not part of the record. The age stands in for it: a balloon restored at
    // or past SPOIL_TIME spoils again at its next check.
    b.totalTime = _totalTime;
    b.price = _data->Price;
    // Position within the layer, which the generator assigns back unchanged on restore.
    b.posX = GetObject().position.x;
    b.posY = GetObject().position.y;
    return b;
}

}  // namespace Yorrel::Scene::Main::Balloon
