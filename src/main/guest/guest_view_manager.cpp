/*
 * Runs the stall's seating from two GameTimer signals subscribed in Start. ComeBackDeltaTime only
 * records the time away; the following DeltaTime tick spends it in UpdateSeat, which tries
 * arrivals first and then updates the slots, and the catch-up state is cleared afterwards. The
 * saved SeatGuestIds and the Guest objects in _guests describe the same seats by index and must
 * agree, which is why restoring comes before the subscriptions. Calls about one character are
 * routed to its slot through GetSeatedGuest, and events hold the other slots through
 * IsWaitingEvent.
 */
#include "main/guest/guest_view_manager.hpp"

#include <algorithm>

#include "app/game_def.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/clock/game_timer.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/guest/game_model.hpp"
#include "main/guest/guest.hpp"
#include "main/guest/guest_exiter.hpp"
#include "main/guest/guest_viewer.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Guest {

using Event::Guest::GuestEventManager;
using SaveData::SaveManager;

// Prefers the instance registered in Awake; the lookup by name covers calls made while none is
// registered, and its result is not stored.
GuestViewManager* GuestViewManager::Find() {
    if (GuestViewManager* m = _current.Get()) return m;
    engine::Object* o = engine::World::Get().Find(OBJECT_NAME);
    return o ? o->GetComponent<GuestViewManager>() : nullptr;
}

void GuestViewManager::Awake() {
    _current = engine::Ref<GuestViewManager>(this);
    _model = GetObject().GetComponent<GameModel>();
    if (!_model) _model = &GetObject().AddComponent<GameModel>();
}

void GuestViewManager::OnDestroy() {
    // Only the registered instance clears the reference, so destroying an older manager leaves a
    // newer one's registration in place.
    if (_current.Get() == this) _current.Reset();
}

void GuestViewManager::Start() {
    _saveManager = SaveManager::Instance();
    if (!_balloonLayerCanvas)
        if (engine::Object* layer = engine::World::Get().Find("BalloonLayer"))
            _balloonLayerCanvas =
                engine::Ref<engine::CanvasGroup>(layer->GetComponent<engine::CanvasGroup>());
    // Restoring may rewrite SeatGuestIds, so the empty-seat flag is worked out after it.
    RestoreGuestSetas();
    UpdateEmptySeat();
    // Negative values are ignored. Zero still marks the next tick as a catch-up for the guests,
    // but does not open arrivals by itself in UpdateSeat.
    AddSubscription(GameTimer::ComeBackDeltaTime().Subscribe([this](float t) {
        if (t < 0.0f) return;
        _isRestore = true;
        _restoreTime = t;
    }));
    AddSubscription(GameTimer::DeltaTime().Subscribe([this](float dt) {
        UpdateSeat(dt);
        _restoreTime = 0.0f;
        _isRestore = false;
    }));
}

void GuestViewManager::UpdateSeat(float deltaTime) {
    if (!_saveManager) return;
    SaveManager& save = *_saveManager;
    const float stock = save.ServedFoodsAvailableTime;
    // Without stock the arrival counter stands still, except in a catch-up tick with time away and
    // a free seat.
    if (stock > 0.0f || (_isRestore && _restoreTime > 0.0f && _isEmpty)) {
        save.GuestApperCountup += deltaTime;
        int seated = 0;
        // One long tick can cover several arrivals: 2.5 intervals on the counter allow two
        // attempts and leave half an interval for later. A failed attempt breaks off before the
        // subtraction, so the time is kept and the next eligible tick tries again. Attempts per
        // tick are capped at the number of slots.
        while (save.GuestApperCountup >= GameDef::GUEST_APPEAR_INTERVAL) {
            if (seated >= static_cast<int>(_guests.size())) break;
            if (!UpdateGuestSeat(stock)) break;
            save.GuestApperCountup -= GameDef::GUEST_APPEAR_INTERVAL;
            ++seated;
        }
    }
    // Shared out after the arrivals, so that the energy of a guest seated in this tick is counted
    // too.
    const std::array<int, 3> counts = GetGuestBalloonMaxCounts();
    for (size_t j = 0; j < _guests.size(); ++j)
        if (Guest* g = _guests[j].Get())
            g->UpdateGuest(deltaTime, _isRestore, _restoreTime, counts[j]);
}

bool GuestViewManager::UpdateGuestSeat(float servedFoodsAvailableTime) {
    SaveManager& save = *_saveManager;
    if (save.ServedFoodIds.empty()) return false;
    if (servedFoodsAvailableTime <= 0.0f && !(_isRestore && _restoreTime > 0.0f)) return false;
    int free[3];
    int freeCount = 0;
    for (int i = 0; i < static_cast<int>(save.SeatGuestIds.size()) && i < 3; ++i)
        if (save.SeatGuestIds[i] == GameDef::SEAT_EXIT) free[freeCount++] = i;
    // A full house counts as success, so UpdateSeat still uses up the interval instead of piling
    // up arrivals for the moment a seat is freed.
    if (freeCount == 0) return true;
    // The seat is drawn before the character.
    const int a = engine::Random::Shared().Range(0, freeCount - 1);
    const int guestId = GetAppearGuestNumber();
    if (guestId == -1) return false;
    const int pos = free[a];
    if (Guest* slot = _guests[pos].Get()) AppearGuest(guestId, pos, *slot, _isRestore);
    UpdateEmptySeat();
    return true;
}

// Starts from every character id of the model and strikes out those that may not come now, then
// draws evenly from the rest. It changes no state; the caller does the seating.
int GuestViewManager::GetAppearGuestNumber() {
    if (!_model || !_saveManager) return -1;
    const SaveManager& save = *_saveManager;
    std::vector<int> candidates = _model->GuestIds();
    auto removeId = [&candidates](int id) { std::erase(candidates, id); };
    const auto& ng = _model->NgGuestIdGroupByGuestId();
    for (int seated : save.SeatGuestIds) {
        if (seated == GameDef::SEAT_EXIT) continue;
        // Only the lists of characters already seated are consulted, so a pairing has to be listed
        // under the one who sat down first.
        if (const std::vector<int>* list = ng.get(seated))
            for (int id : *list) removeId(id);
    }
    if (!save.IsGameClear)
        for (int id : _model->NoRevisitGuestIds()) removeId(id);
    const auto& byFood = _model->GuestIdGroupByFavoriteFoodId();
    // One served favourite is enough to stay. With foods 2 and 5 served, food 2 liked by 1 and 4,
    // and food 5 without a list, candidates 1, 3, 4 become 1, 4.
    std::erase_if(candidates, [&](int g) {
        for (int f : save.ServedFoodIds)
            if (const std::vector<int>* list = byFood.get(f))
                if (std::find(list->begin(), list->end(), g) != list->end()) return false;
        return true;
    });
    // Keeps a character from taking two seats; GetSeatedGuest returns the first match and would
    // never reach the second.
    for (int seated : save.SeatGuestIds) removeId(seated);
    // Has to precede the draw, whose upper bound would otherwise be -1.
    if (candidates.empty()) return -1;
    return candidates[engine::Random::Shared().Range(0, static_cast<int>(candidates.size()) - 1)];
}

void GuestViewManager::AppearGuest(int guestId, int pos, Guest& guest, bool isRestore) {
    // Returns before the save or the slot is touched, so the seat stays free while a conversation
    // or special event runs.
    if (GuestEventManager::IsExitConversationing || GuestEventManager::IsSpecialEventDoing) return;
    SaveManager& save = *_saveManager;
    // A missing record is what marks a first visit, so the popup and the new entry happen once per
    // character.
    if (!save.Guests.Contains(guestId)) {
        Event::Popup::PopupManager::OnGuestPopup({guestId});
        save.Guests.Add(guestId, {});
        // Complaints already on record are kept (the table is only made when missing).
        if (!save.Guchies.Contains(guestId)) save.Guchies.Add(guestId, {});
        // A first visit always plays its entrance, also in the catch-up step.
        isRestore = false;
    }
    if (pos >= 0 && pos < static_cast<int>(save.SeatGuestIds.size()))
        save.SeatGuestIds[pos] = guestId;
    // A new arrival passes no saved seat, only the character id; RestoreGuestSetas passes the
    // saved seat and -1 instead.
    guest.Init(std::nullopt, guestId, isRestore);
}

// Outside a catch-up each seat may release one balloon. In a catch-up the extra ones are dealt in
// rounds, one per seat, so a small budget is spread evenly. Energies 4, 2, 0 leave 3, 1, 0 to
// deal: with room for 3 the first round gives 2, 2, 1 and the second 3, 2, 1.
std::array<int, 3> GuestViewManager::GetGuestBalloonMaxCounts() const {
    std::array<int, 3> counts{1, 1, 1};
    if (!_isRestore) return counts;
    int energySum = 0;
    std::array<int, 3> left{0, 0, 0};
    for (size_t j = 0; j < _guests.size(); ++j) {
        const Guest* g = _guests[j].Get();
        if (!g || !g->GetGuestSeat()) continue;
        const int energy = g->GetGuestSeat()->Energy;
        energySum += energy;
        // One unit of energy is set aside for the balloon already granted in counts.
        left[j] = energy > 0 ? energy - 1 : energy;
    }
    // With the air already full the budget is zero or negative, and the seats keep their single
    // balloon.
    int budget = std::min(GameDef::GUCHI_COUNT_MAX - Balloon::BalloonManager::GetAllBalloonCount(),
                          energySum);
    bool dealt = true;
    // The dealt flag ends the loop when no seat has energy left. The budget alone would not,
    // because energySum also includes the units set aside above.
    while (budget > 0 && dealt) {
        dealt = false;
        for (size_t j = 0; j < counts.size(); ++j) {
            if (budget > 0 && left[j] > 0) {
                left[j] -= 1;
                counts[j] += 1;
                budget -= 1;
                dealt = true;
            }
        }
    }
    return counts;
}

// Works in a fixed order: guests, then the seat list, then balloons, because the farewell check at
// the end asks who is seated.
void GuestViewManager::RestoreGuestSetas() {
    if (!_saveManager) return;
    SaveManager& save = *_saveManager;
    const auto seats = save.GetSaveSeatGuests(save.PlayingScenarioId);
    for (size_t i = 0; i < seats.size() && i < _guests.size(); ++i) {
        if (!seats[i] || seats[i]->Id == -1) continue;
        if (Guest* g = _guests[i].Get()) g->Init(seats[i], -1, false);
    }
    // The seat list follows the restored guests: an id without a guest would hold its seat
    // for good (nobody there ever leaves), and a restored guest must hold its own seat.
    for (size_t i = 0; i < save.SeatGuestIds.size() && i < _guests.size(); ++i) {
        const Guest* g = _guests[i].Get();
        // The -1 of a missing slot has to match GameDef::SEAT_EXIT, by which the other methods
        // recognise a free seat.
        const int restored = g ? g->GetGuestId() : -1;
        if (save.SeatGuestIds[i] == restored) continue;
        engine::Log::Info("seat " + std::to_string(i) + " was saved for guest " +
                          std::to_string(save.SeatGuestIds[i]) + " but brings back " +
                          std::to_string(restored) + "; the seat list follows the guest");
        save.SeatGuestIds[i] = restored;
    }
    for (const SaveData::Entity::Balloon& b : save.GetSaveBalloons(save.PlayingScenarioId)) {
        Balloon::BalloonController* c = Balloon::BalloonManager::GenerateBalloon(
            {b.posX, b.posY}, b.guestId, b.guchiId, -1, b.price, b.totalTime, true);
        if (c && c->IsExitEventGuchi() && !GetSeatedGuest(b.guestId)) {
            // A hidden farewell line nobody is seated to say would hang in the air for
            // good. Its complaint stays uncaught, so the conversation comes at a later visit.
            engine::Log::Info("farewell line " + std::to_string(b.guchiId) + " of guest " +
                              std::to_string(b.guestId) + " dropped: the guest is not seated");
            Balloon::BalloonManager::DestroyBalloon(*c);
        }
    }
}

void GuestViewManager::UpdateEmptySeat() {
    _isEmpty = false;
    if (!_saveManager) return;
    const auto& ids = _saveManager->SeatGuestIds;
    for (size_t i = 0; i < ids.size() && i < _guests.size(); ++i) {
        const Guest* g = _guests[i].Get();
        // A free seat held for an event does not count as empty, nor does one without a Guest
        // object.
        if (ids[i] == GameDef::SEAT_EXIT && g && !g->IsWaitingEvent) _isEmpty = true;
    }
}

void GuestViewManager::ExitSeat(int seatIndex) {
    if (!_saveManager) return;
    if (seatIndex >= 0 && seatIndex < static_cast<int>(_saveManager->SeatGuestIds.size()))
        _saveManager->SeatGuestIds[seatIndex] = GameDef::SEAT_EXIT;
    // Time gathered so far is dropped, so the next arrival is a full interval away. This happens
    // for an index out of range as well.
    _saveManager->GuestApperCountup = 0.0f;
    UpdateEmptySeat();
}

Guest* GuestViewManager::GetSeatedGuest(int guestId) const {
    for (const auto& ref : _guests)
        if (Guest* g = ref.Get())
            if (g->GetGuestId() == guestId) return g;
    return nullptr;
}

void GuestViewManager::AddGuestCharge(int guestId, int price) {
    if (Guest* g = GetSeatedGuest(guestId)) {
        g->AddCharge(price);
        return;
    }
    // An id of -1 belongs to no character, so nothing is paid.
    if (guestId == -1) return;
    engine::Log::Info("balloon of guest " + std::to_string(guestId) +
                      " taken while the guest is not seated; " + std::to_string(price) +
                      " paid at once");
    // The saturating sum stops at the type's limit instead of overflowing.
    if (_saveManager) _saveManager->Money = SaveData::SaturatingAdd(_saveManager->Money, price);
    GuestExiter::FlyCoin();
}

void GuestViewManager::AddGuchiCollectCount(int guestId, int guchiType) {
    if (Guest* g = GetSeatedGuest(guestId))
        g->AddGuchiCollectCount(guchiType);
    else if (guestId != -1)
        Guest::RaiseFamiliarity(guestId, guchiType);
}

// Unlike a caught complaint, a spoiled one has no fallback: it is not counted when the character
// is not seated.
void GuestViewManager::AddSpoilGuchiCollectionCount(int guestId) {
    if (Guest* g = GetSeatedGuest(guestId)) g->AddSpoilGuchiCollectionCount();
}

bool GuestViewManager::AddExitConversationId(int guestId, int exitEventId) {
    Guest* g = GetSeatedGuest(guestId);
    if (!g) return false;
    g->AddExitConversationId(exitEventId);
    return true;
}

void GuestViewManager::GrayoutOthers(int guestId) {
    for (const auto& ref : _guests) {
        Guest* g = ref.Get();
        if (!g || g->GetGuestId() == guestId) continue;
        if (GuestViewer* v = g->Viewer()) v->SetGrayOut(true);
        // Set on vacant slots too, which is how UpdateEmptySeat tells that a free seat is being
        // held.
        g->IsWaitingEvent = true;
    }
}

// Undoes GrayoutOthers and HideBalloons for every slot, whichever character the event belonged to.
void GuestViewManager::ReleaseGlayoutGuest() {
    SetBalloonLayerAlpha(1.0f);
    for (const auto& ref : _guests) {
        Guest* g = ref.Get();
        if (!g) continue;
        if (GuestViewer* v = g->Viewer()) v->SetGrayOut(false);
        g->IsWaitingEvent = false;
    }
    // Seats held for the event are free again (the catch-up step asks before any arrival).
    UpdateEmptySeat();
}

void GuestViewManager::SetBalloonLayerAlpha(float alpha) {
    engine::CanvasGroup* group = _balloonLayerCanvas.Get();
    if (!group) return;
    group->alpha = alpha;
    // A hidden balloon is not there to be touched: no complaint heard unseen.
    group->blocksRaycasts = alpha > 0.0f;
}

void GuestViewManager::HideBalloons() { SetBalloonLayerAlpha(0.0f); }
void GuestViewManager::ShowBalloons() { SetBalloonLayerAlpha(1.0f); }

// Hides the balloons and holds the other guests before the exiter moves on; ReleaseGlayoutGuest
// reverses both.
void GuestViewManager::StartCharaEnding(int guestId) {
    SetBalloonLayerAlpha(0.0f);
    GrayoutOthers(guestId);
    if (Guest* g = GetSeatedGuest(guestId))
        if (GuestExiter* exiter = g->Exiter()) exiter->SkipExitConversationEventAfter();
}

}  // namespace Yorrel::Scene::Main::Guest
