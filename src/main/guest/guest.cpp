/*
 * Carries one slot's visit from seating to departure. Init puts the seat behind a shared pointer
 * and hands that same pointer to the exiter and the balloon controller, so a change made by one is
 * seen by the others. Show takes the status from READY to ACTIVE, at once or when the entrance
 * event finishes. UpdateGuest then advances the timers, lets complaints rise and asks the exiter
 * whether the visit is over. Awake has to run before Init, because a helper that was not looked up
 * is silently skipped.
 */
#include "main/guest/guest.hpp"

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "main/guest/guest_balloon_controller.hpp"
#include "main/guest/guest_event_controller.hpp"
#include "main/guest/guest_exiter.hpp"
#include "main/guest/guest_status_controller.hpp"
#include "main/guest/guest_viewer.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Guest {

using SaveData::SaveManager;
using SaveData::Entity::GuestSeat;

GuestViewer* Guest::Viewer() const { return _viewer.Get(); }
GuestExiter* Guest::Exiter() const { return _exiter.Get(); }
GuestStatusController* Guest::StatusController() const { return _statusController.Get(); }
GuestEventController* Guest::EventController() const { return _guestEventController.Get(); }
GuestBalloonController* Guest::BalloonController() const { return _guestBalloonController.Get(); }

void Guest::Awake() {
    engine::Object& o = GetObject();
    _guestEventController =
        engine::Ref<GuestEventController>(o.GetComponent<GuestEventController>());
    _exiter = engine::Ref<GuestExiter>(o.GetComponent<GuestExiter>());
    _guestBalloonController =
        engine::Ref<GuestBalloonController>(o.GetComponent<GuestBalloonController>());
    _viewer = engine::Ref<GuestViewer>(o.GetComponent<GuestViewer>());
    _statusController = engine::Ref<GuestStatusController>(o.GetComponent<GuestStatusController>());
}

void Guest::Init(std::optional<GuestSeat> guestSeat, int guestId, bool isRestore) {
    IsWaitingEvent = false;
    const bool isEnter = !guestSeat.has_value();
    _guestSeat = std::make_shared<GuestSeat>(guestSeat ? *guestSeat : GuestSeat(guestId));
    // Both helpers need the new seat before Show runs, since an entrance can complete at once and
    // make the slot ACTIVE. Clearing the exit trigger lets this visit pay, even if the slot's
    // previous guest already did.
    if (GuestExiter* exiter = _exiter.Get()) {
        exiter->ClearExitTrigger();
        exiter->Initialize(_guestSeat);
    }
    if (GuestBalloonController* balloons = _guestBalloonController.Get())
        balloons->Initialize(_guestSeat);
    SaveManager* save = SaveManager::Instance();
    const int maxLevel =
        save ? static_cast<int>(save->Guests[_guestSeat->Id].GetRegularLevel()) : 1;
    Show(static_cast<int>(_guestSeat->FeelLv), maxLevel, isRestore, isEnter);
}

void Guest::Show(int currentLevel, int maxLevel, bool isRestore, bool isEnter) {
    GuestStatusController* status = _statusController.Get();
    if (status) status->SetStatus(GuestStatus::READY);
    GuestViewer* viewer = _viewer.Get();
    if (viewer) {
        viewer->SetGrayOut(false);
        viewer->Initialize(_guestSeat->Id, currentLevel, static_cast<int>(_position));
    }
    if (isEnter && !isRestore) {
        InitEnergy(maxLevel);
        if (viewer) viewer->Show(true);
        // The READY check keeps a late entrance callback from reviving a guest whose status has
        // moved on, for example to TERM.
        auto settle =
            engine::Bound(engine::Ref<GuestStatusController>(status), [](GuestStatusController& s) {
                if (s.GetStatus() == GuestStatus::READY) s.SetStatus(GuestStatus::ACTIVE);
            });
        if (GuestEventController* events = _guestEventController.Get())
            events->OnEnterEvent(_guestSeat->Id, settle);
        else
            settle();
        return;
    }
    // No entrance is played here, so the guest is ACTIVE immediately. A saved seat shown with
    // isRestore false keeps its saved Energy, while a restore draws a new value.
    if (status) status->SetStatus(GuestStatus::ACTIVE);
    if (viewer) viewer->Show(false);
    if (isRestore) InitEnergy(maxLevel);
}

void Guest::InitEnergy(int level) {
    if (!_guestSeat) return;
    const int r = engine::Random::Shared().Range(0, 9);
    // Each level shifts the draw by ten: level 1 gives 0 to 9, and level 3 with a draw of 4 gives
    // 4 + 30 - 10 = 24. A result of 0 becomes 1, so a level 1 guest has at least one complaint to
    // spend.
    int energy = r + 10 * level - 10;
    if (energy == 0) energy = 1;
    _guestSeat->Energy = energy;
}

void Guest::UpdateGuest(float deltaTime, bool isRestore, float restoreServedFoodsAvailableTime,
                        int ballonMaxCount) {
    GuestStatusController* statusController = _statusController.Get();
    // A slot without a status controller is treated as TERM and is not ticked.
    const GuestStatus status = statusController ? statusController->GetStatus() : GuestStatus::TERM;
    if (status == GuestStatus::TERM) {
        if (GuestEventController* events = _guestEventController.Get()) events->HideAllEvents();
        return;
    }
    if (!_guestSeat) return;
    // The catch-up step also runs for a guest still in READY, whose entrance has not finished.
    const bool settling = isRestore && status == GuestStatus::READY && _guestSeat->Id != -1;
    if (status != GuestStatus::ACTIVE && !settling) return;
    _guestSeat->WaitingTime += deltaTime;
    // During a restore the balloon controller adds to StayTime itself as it releases balloons, so
    // adding deltaTime here too would count it twice.
    if (!isRestore) _guestSeat->StayTime += deltaTime;
    if (GuestBalloonController* balloons = _guestBalloonController.Get())
        balloons->UpdateBalloon(isRestore, IsWaitingEvent, restoreServedFoodsAvailableTime,
                                deltaTime, ballonMaxCount);
    // The exit check comes last so that it counts a balloon released in this tick. OnExit may drop
    // the seat, so nothing after it may use _guestSeat.
    if (GuestExiter* exiter = _exiter.Get())
        if (exiter->IsExit()) exiter->OnExit();
}

void Guest::AddCharge(int price) {
    if (_guestSeat) _guestSeat->Charge = SaveData::SaturatingAdd(_guestSeat->Charge, price);
}

void Guest::RaiseFamiliarity(int guestId, int points) {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    if (!save->Guests.Contains(guestId)) save->Guests.Add(guestId, {});
    SaveData::Entity::Guest& record = *save->Guests.Find(guestId);
    const auto before = record.GetRegularLevel();
    record.catchedCount = SaveData::SaturatingAdd(record.catchedCount, points);
    const auto after = record.GetRegularLevel();
    // Levels are compared before and after the points are added, so points that stay within a
    // level raise no popup.
    if (after != before)
        Event::Popup::PopupManager::OnLevelUpPopup({guestId, static_cast<int>(after)});
}

// The seat's Collection grows by one whatever the weight, because IsExit compares it with the
// number of complaints popped. The weight goes into familiarity instead.
void Guest::AddGuchiCollectCount(int guchiType) {
    if (!_guestSeat) return;
    SaveManager* save = SaveManager::Instance();
    if (save && !save->Guests.Contains(_guestSeat->Id)) save->Guests.Add(_guestSeat->Id, {});
    _guestSeat->Collection = SaveData::SaturatingAdd(_guestSeat->Collection, 1);
    RaiseFamiliarity(_guestSeat->Id, guchiType);
}

void Guest::AddSpoilGuchiCollectionCount() {
    if (_guestSeat) _guestSeat->Collection = SaveData::SaturatingAdd(_guestSeat->Collection, 1);
}

// Any value but -1 makes the exiter play a farewell conversation before the guest may leave, and
// keeps further farewell complaints from being picked meanwhile.
void Guest::AddExitConversationId(int exitEventId) {
    if (_guestSeat) _guestSeat->ExitConversationGuchiId = exitEventId;
}

// This releases the slot's own reference. The exiter drops its pointer separately, and the balloon
// controller holds its one until the next Initialize.
void Guest::ResetSeat() { _guestSeat.reset(); }

std::optional<GuestSeat> Guest::SnapshotSeat() const {
    if (!_guestSeat) return std::nullopt;
    return *_guestSeat;
}

}  // namespace Yorrel::Scene::Main::Guest
