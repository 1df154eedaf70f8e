/*
 * Decides when a visit is over and takes the guest through its departure. A pending farewell
 * conversation comes first and returns the guest to ACTIVE. A later OnExit then leads either to
 * advice and the character's ending, or to the farewell message. Both end in OnGuestExited, which
 * makes sure the bill is paid once, collects remaining balloons and frees the seat. The static
 * flags of GuestEventManager are shared by the slots, so one guest's special event holds back the
 * departures of others.
 */
#include "main/guest/guest_exiter.hpp"

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/clock/game_timer.hpp"
#include "main/coin/coin_fly_manager.hpp"
#include "main/ending/ending_manager.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/guest/guest.hpp"
#include "main/guest/guest_event_controller.hpp"
#include "main/guest/guest_status_controller.hpp"
#include "main/guest/guest_view_manager.hpp"
#include "main/guest/guest_viewer.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Guest {

using Event::Guest::GuestEventManager;
using SaveData::SaveManager;

void GuestExiter::Awake() {
    engine::Object& o = GetObject();
    _guest = engine::Ref<Guest>(o.GetComponent<Guest>());
    _guestEventController =
        engine::Ref<GuestEventController>(o.GetComponent<GuestEventController>());
    _viewer = engine::Ref<GuestViewer>(o.GetComponent<GuestViewer>());
    _statusController = engine::Ref<GuestStatusController>(o.GetComponent<GuestStatusController>());
}

void GuestExiter::Initialize(std::shared_ptr<SaveData::Entity::GuestSeat> guestSeat) {
    _guestSeat = std::move(guestSeat);
}

// This relies on the slot being a descendant of the manager's object, and callers must handle
// null.
GuestViewManager* GuestExiter::ViewManager() const {
    return GetObject().GetComponentInParent<GuestViewManager>();
}

// The result is -1 without a seat, so a missing guest is not mistaken for one with no balloons
// left.
int GuestExiter::CurrentGuchiCount() const {
    if (!_guestSeat) return -1;
    int all = 0, farewell = 0;
    Balloon::BalloonManager::CountBalloons(_guestSeat->Id, all, farewell);
    return all;
}

int GuestExiter::CurrentExcludeGuchiCount() const {
    if (!_guestSeat) return -1;
    int all = 0, farewell = 0;
    Balloon::BalloonManager::CountBalloons(_guestSeat->Id, all, farewell);
    return farewell;
}

// The search covers the whole world and not this guest's objects, so a notice for another guest
// counts too.
bool GuestExiter::IsGuestNoticing() {
    return engine::World::Get().FindWithTag(TAG_GUEST_NOTICE) != nullptr;
}

// Compares how many complaints are saved with how many the character has, not which ones: 5 of 6
// is incomplete, 6 of 6 is complete. A missing table counts as 0, while a missing save or missing
// master data gives false.
bool GuestExiter::IsGuestComplete(int guestId) {
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json) return false;
    const SaveData::GuchiTable* caught = save->Guchies.Find(guestId);
    const auto* all = json->Guchies().get(guestId);
    const size_t caughtCount = caught ? caught->size() : 0;
    const size_t allCount = all ? all->size() : 0;
    return caughtCount == allCount;
}

bool GuestExiter::IsGuestEnded(int guestId) {
    const SaveManager* save = SaveManager::Instance();
    const SaveData::Entity::Guest* g = save ? save->Guests.Find(guestId) : nullptr;
    return g && g->isCompleted;
}

// OnGuestComplete sets isCompleted, so this turns false afterwards and the ending is not started
// again on a later visit.
bool GuestExiter::CanEnding(int guestId) {
    return IsGuestComplete(guestId) && !IsGuestEnded(guestId);
}

bool GuestExiter::IsTimeUp() const {
    return _guestSeat && _guestSeat->StayTime >= GameDef::STAY_TIME_MAX;
}

bool GuestExiter::IsExit() {
    if (!_guestSeat) return false;
    const SaveData::Entity::GuestSeat& s = *_guestSeat;
    int count = 0, farewell = 0;
    Balloon::BalloonManager::CountBalloons(s.Id, count, farewell);
    // Equal counts mean that just farewell balloons remain, or none. Ordinary balloons keep the
    // guest seated even after the time is up.
    if (s.StayTime >= GameDef::STAY_TIME_MAX && count == farewell) return true;
    const SaveManager* save = SaveManager::Instance();
    const float stock = save ? save->ServedFoodsAvailableTime : 0.0f;
    // Before the time limit, an empty food stock ends the visit under the same balloon condition.
    // Without a save the stock counts as 0.
    if (s.StayTime < GameDef::STAY_TIME_MAX && count == farewell && stock <= 0.0f) return true;
    // The third way out is a guest who has no energy left and whose complaints are accounted for.
    // With Pop 3, Collection 2 and one farewell balloon, 2 + 1 >= 3 holds and the guest may go.
    return s.Pop >= 1 && s.Energy <= 0 && count <= farewell && s.Collection + farewell >= s.Pop;
}

// UpdateGuest calls this on each tick while IsExit holds, so returning early just means trying
// again on the next tick. Once a step starts, the status leaves ACTIVE and normal ticks no longer
// get here until a callback restores it.
void GuestExiter::OnExit() {
    if (!_guestSeat) return;
    if (GuestEventManager::IsExitConversationing || GuestEventManager::IsAdvise ||
        GuestEventManager::IsSpecialEventDoing)
        return;
    GuestStatusController* status = _statusController.Get();
    if (_guestSeat->ExitConversationGuchiId != -1) {
        if (IsGuestNoticing()) return;
        if (status) status->SetStatus(GuestStatus::EXIT_CONVERSATION);
        OnExitConversation();
        return;
    }
    const int id = _guestSeat->Id;
    // Leaving waits until the guest's balloons and popups are gone and GuchiDuration has passed
    // the wait. A duration exactly equal to the limit still waits.
    if (CurrentGuchiCount() != 0 || Event::Popup::PopupManager::HasGuestAllPopup(id) ||
        !(GameTimer::GuchiDuration > GameDef::WAIT_GUCHI_DURATION))
        return;
    if (CanEnding(id)) {
        if (IsGuestNoticing()) return;
        std::string text, oyaji;
        if (const Json::JsonManager* json = Json::JsonManager::Instance())
            if (const auto* c = json->Characters().get(id)) {
                text = c->advise_text();
                oyaji = c->advise_oyaji_text();
            }
        // One non-empty text is enough to show the advice. With both empty, the ending starts
        // directly.
        if (!text.empty() || !oyaji.empty()) {
            if (status) status->SetStatus(GuestStatus::ADVISE);
            OnAdvise(text, oyaji);
        } else {
            OnGuestComplete();
        }
        return;
    }
    // An ordinary departure shows the charge in the farewell message first, and payment follows
    // when that event completes.
    if (status) status->SetStatus(GuestStatus::FADEOUT);
    if (GuestEventController* events = _guestEventController.Get())
        events->OnExitMessageEvent(id, _guestSeat->Charge,
                                   engine::Bound(*this, &GuestExiter::OnGuestExited));
    else
        OnGuestExited();
}

void GuestExiter::OnExitConversation() {
    // The flag goes up before any other work so that no other slot starts its departure during the
    // conversation.
    GuestEventManager::IsExitConversationing = true;
    const int id = Id();
    GuestViewManager* manager = ViewManager();
    if (manager) {
        manager->HideBalloons();
        manager->GrayoutOthers(id);
    }
    // A static empty map gives the event a valid object when the lines are missing, and one that
    // outlives this call.
    static const Json::OrderedMap<int, Json::Entity::ExitEvent> kNoLines;
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const auto* lines = json ? json->ExitConversationEvents().get(GameDef::GetExitConversationEvent(
                                   id, _guestSeat->ExitConversationGuchiId))
                             : nullptr;
    if (!lines) {
        engine::Log::Error("GuestExiter: no farewell conversation " +
                           std::to_string(GameDef::GetExitConversationEvent(
                               id, _guestSeat->ExitConversationGuchiId)));
        lines = &kNoLines;
    }
    // The guest's picture takes the mood of the first line before the conversation opens.
    if (!lines->empty())
        if (GuestViewer* v = _viewer.Get())
            v->UpdateFeelLvImage(id, lines->begin()->second.feel_lv);
    // Cleared after the lookup and the log message, which both read it, and before the event
    // starts, so the next OnExit moves on to the ordinary departure and does not repeat the
    // conversation.
    _guestSeat->ExitConversationGuchiId = -1;
    if (GuestEventController* events = _guestEventController.Get())
        events->OnExitConversationEvent(
            *lines, engine::Bound(*this, &GuestExiter::OnFinishedExitConversation));
    else
        OnFinishedExitConversation();
}

void GuestExiter::OnFinishedExitConversation() {
    // The guest's balloons are dealt with before the shared flag is lowered, so other departures
    // stay blocked until this is done. Back in ACTIVE, the guest is ticked again and can reach the
    // payment.
    DeleteBalloonsByGuestId(Id());
    if (GuestViewManager* manager = ViewManager()) manager->ReleaseGlayoutGuest();
    if (GuestStatusController* status = _statusController.Get())
        status->SetStatus(GuestStatus::ACTIVE);
    GuestEventManager::IsExitConversationing = false;
}

void GuestExiter::DeleteBalloonsByGuestId(int guestId) {
    for (Balloon::BalloonController* b : Balloon::BalloonManager::GetBalloons(guestId)) {
        // The balloons were hidden when the conversation began, so their opacity is restored
        // before they are touched.
        if (auto* group = b->GetObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
        if (auto* receiver = b->GetObject().GetComponent<Balloon::BalloonTapReceiver>())
            receiver->AutoTouchBalloon();
    }
}

void GuestExiter::OnAdvise(const std::string& adviseGuestText, const std::string& adviseOyajiText) {
    GuestEventManager::IsAdvise = true;
    if (GuestViewManager* manager = ViewManager()) {
        manager->HideBalloons();
        manager->GrayoutOthers(Id());
    }
    if (GuestEventController* events = _guestEventController.Get())
        events->OnAdviseEvent(adviseGuestText, adviseOyajiText,
                              engine::Bound(*this, &GuestExiter::OnFinishedAdvise));
    else
        OnFinishedAdvise();
}

void GuestExiter::OnFinishedAdvise() {
    if (GuestViewManager* manager = ViewManager()) manager->ReleaseGlayoutGuest();
    if (GuestStatusController* status = _statusController.Get())
        status->SetStatus(GuestStatus::ACTIVE);
    // OnGuestComplete raises IsSpecialEventDoing before IsAdvise falls. With the two lines
    // swapped, there would be a moment when neither flag blocks the other slots.
    OnGuestComplete();
    GuestEventManager::IsAdvise = false;
}

void GuestExiter::OnGuestComplete() {
    GuestEventManager::IsSpecialEventDoing = true;
    const int id = Id();
    // Completion is recorded before the ending starts, so CanEnding is already false from here on.
    if (SaveManager* save = SaveManager::Instance()) save->Guests[id].isCompleted = true;
    if (GuestStatusController* status = _statusController.Get())
        status->SetStatus(GuestStatus::EVENT);
    // Without a manager there is no ending to play, so the guest pays and fades out directly.
    if (GuestViewManager* manager = ViewManager())
        manager->StartCharaEnding(id);
    else
        SkipExitConversationEventAfter();
}

engine::Subject<>& GuestExiter::OnFlyCoin() {
    // The subject is created on first use and shared by all exiters, so a subscriber hears of
    // coins from any seat.
    static engine::Subject<> s;
    return s;
}

void GuestExiter::FlyCoin() {
    OnFlyCoin().OnNext();
    if (auto* coins = engine::World::Get().FindObjectOfType<Systems::Coin::CoinFlyManager>())
        coins->StartAnima();
}

void GuestExiter::Pay() {
    // The trigger marks the visit as paid, and both SkipExitConversationEventAfter and
    // OnGuestExited test it before they call Pay.
    _isExitTrigger = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Register);
    UpdateMoney();
    FlyCoin();
}

void GuestExiter::SkipExitConversationEventAfter() {
    if (_isExitTrigger) return;
    Pay();
    // OnGuestExited runs after the fade and finds the trigger set, so it skips the payment and
    // just frees the seat.
    if (GuestViewer* v = _viewer.Get())
        v->Hide(true, engine::Bound(*this, &GuestExiter::OnGuestExited));
    else
        OnGuestExited();
}

void GuestExiter::UpdateMoney() {
    if (!_guestSeat) return;
    if (SaveManager* save = SaveManager::Instance())
        save->Money = SaveData::SaturatingAdd(save->Money, _guestSeat->Charge);
    // Zeroing the charge makes a second call add nothing: with Money 1000 and Charge 300, the
    // first call gives 1300 and the next leaves it there. The charge is cleared even without a
    // save.
    _guestSeat->Charge = 0;
}

void GuestExiter::OnGuestExited() {
    if (!_guestSeat) return;  // already left
    // After a farewell message nothing has been paid yet, so payment and fade start here. After an
    // ending the trigger is already set.
    if (!_isExitTrigger) {
        Pay();
        if (GuestViewer* v = _viewer.Get()) v->Hide(true);
    }
    GuestViewManager* manager = ViewManager();
    if (manager) manager->ReleaseGlayoutGuest();
    const int id = _guestSeat->Id;
    Ending::EndingManager::FinishCharaEnding(id);
    // Remaining balloons that accept a touch are collected while the seat still exists, so that
    // what they earn can be added to it.
    for (Balloon::BalloonController* b : Balloon::BalloonManager::GetBalloons(id))
        if (auto* receiver = b->GetObject().GetComponent<Balloon::BalloonTapReceiver>())
            if (receiver->AcceptsTouch()) receiver->TouchBalloon();
    // Balloons collected just now would otherwise go with the dropped seat.
    if (_guestSeat->Charge > 0) {
        UpdateMoney();
        FlyCoin();
    }
    // TERM stops further ticks of the visit before the seat is taken away.
    if (GuestStatusController* status = _statusController.Get())
        status->SetStatus(GuestStatus::TERM);
    if (Guest* g = _guest.Get()) {
        if (manager) manager->ExitSeat(static_cast<int>(g->_position));
        g->ResetSeat();
    }
    // The exiter's own reference goes last because the steps above read it. A repeated callback
    // then stops at the null check.
    _guestSeat.reset();
}

// Clears the slot without payment: no coins fly, the charge is lost with the seat, and balloons
// are destroyed where OnGuestExited would collect them.
void GuestExiter::Fadeout() {
    if (GuestStatusController* status = _statusController.Get())
        status->SetStatus(GuestStatus::TERM);
    Guest* g = _guest.Get();
    if (GuestViewManager* manager = ViewManager(); manager && g)
        manager->ExitSeat(static_cast<int>(g->_position));
    if (GuestViewer* v = _viewer.Get()) v->Hide(false);
    // The balloons are found by the seat's Id, so they must be destroyed before the reset below.
    if (_guestSeat)
        for (Balloon::BalloonController* b : Balloon::BalloonManager::GetBalloons(_guestSeat->Id))
            Balloon::BalloonManager::DestroyBalloon(*b);
    if (GuestEventController* events = _guestEventController.Get()) events->HideAllEvents();
    if (g) g->ResetSeat();
    _guestSeat.reset();
}

}  // namespace Yorrel::Scene::Main::Guest
