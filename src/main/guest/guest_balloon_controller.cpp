/*
 * Turns waiting time into complaints for the seated guest. UpdateBalloon stores the catch-up food
 * stock and passes on to CheckBalloon, which releases balloons while IsAddBalloon allows it and
 * then clears the waiting time. Each release spends one energy, updates the mood and picks a
 * random complaint that fits it. The seat is shared with Guest and the exiter, so the counters
 * changed here also decide when the guest leaves.
 */
#include "main/guest/guest_balloon_controller.hpp"

#include "app/game_def.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/guest/guest_feel_controller.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Guest {

using SaveData::SaveManager;

void GuestBalloonController::Awake() {
    _feelController =
        engine::Ref<GuestFeelController>(GetObject().GetComponent<GuestFeelController>());
}

// With no seat this returns the first interval, though the callers that release balloons check the
// seat themselves.
float GuestBalloonController::GetBalloonDuration() const {
    return _guestSeat && !_guestSeat->IsFirstGuchiPop ? GUCHI_INTERVAL : FIRST_GUCHI_INTERVAL;
}

bool GuestBalloonController::IsTimeUp() const {
    return _guestSeat && _guestSeat->StayTime >= GameDef::STAY_TIME_MAX;
}

// The catch-up step works from the stock passed in by the caller, while live play reads the
// current stock from the save, or 0 without one.
float GuestBalloonController::GetServedFoodsAvailableTime(
    bool isRestore, float restoreServedFoodsAvailableTime) const {
    if (isRestore) return restoreServedFoodsAvailableTime;
    const SaveManager* save = SaveManager::Instance();
    return save ? save->ServedFoodsAvailableTime : 0.0f;
}

// The balloon limit is not per guest: the count is asked for without a guest id, so balloons of
// other guests can hold this one back.
bool GuestBalloonController::CanCreateGuchi(float servedFoodsAvailableTime) const {
    return _guestSeat && _guestSeat->StayTime < GameDef::STAY_TIME_MAX &&
           Balloon::BalloonManager::GetAllBalloonCount() < GameDef::GUCHI_COUNT_MAX &&
           _guestSeat->Energy > 0 && servedFoodsAvailableTime > 0.0f;
}

bool GuestBalloonController::IsAddBalloon(bool isRestore, bool /*isWaitingEvent*/) {
    // CanCreateGuchi is false without a seat, so the && also protects the WaitingTime read after
    // it.
    return CanCreateGuchi(
               GetServedFoodsAvailableTime(isRestore, _restoreServedFoodsAvailableTime)) &&
           _guestSeat->WaitingTime >= GetBalloonDuration();
}

void GuestBalloonController::UpdateBalloon(bool isRestore, bool isWaitingEvent,
                                           float restoreServedFoodsAvailableTime, float deltaTime,
                                           int ballonMaxCount) {
    if (!_guestSeat) return;
    if (isRestore || IsAddBalloon(false)) {
        // The stock has to be stored before CheckBalloon, because during a restore IsAddBalloon
        // reads this field and not the argument.
        _restoreServedFoodsAvailableTime = restoreServedFoodsAvailableTime;
        _addStayTime = 0.0f;
    }
    CheckBalloon(isRestore, isWaitingEvent, deltaTime, ballonMaxCount);
}

void GuestBalloonController::CheckBalloon(bool isRestore, bool isWaitingEvent, float deltaTime,
                                          int ballonMaxCount) {
    if (ballonMaxCount <= 0 || !_guestSeat) return;
    const float d = GetBalloonDuration();
    if (!IsAddBalloon(isRestore, isWaitingEvent)) return;
    int released = 0;
    while (true) {
        _guestSeat->WaitingTime -= d;
        _restoreServedFoodsAvailableTime -= d;
        AddBalloon(isRestore);
        ++released;
        // The conditions are tested again after each release, since a release lowers Energy and
        // can add a balloon. Thus a guest with 2 energy gets at most two rounds, even if
        // ballonMaxCount is higher.
        if (released >= ballonMaxCount || !IsAddBalloon(isRestore, isWaitingEvent)) break;
    }
    ResetBalloon(deltaTime, isRestore);
}

void GuestBalloonController::AddBalloon(bool isRestore) {
    // The interval is read before IsFirstGuchiPop is cleared, so the visit's first release still
    // uses 7 and later ones 27. The flag falls even if no complaint was found.
    const float x = GetBalloonDuration();
    _guestSeat->WaitingTime -= x;
    _restoreServedFoodsAvailableTime -= x;
    if (isRestore) {
        _guestSeat->StayTime += x;
        _addStayTime += x;
    }
    CreateBalloon(isRestore, 0.0f);
    _guestSeat->IsFirstGuchiPop = false;
}

void GuestBalloonController::ResetBalloon(float deltaTime, bool isRestore) {
    // Tops up StayTime to the full step. With deltaTime 40 and a single release of 7, AddBalloon
    // has added 7 and this adds 33. Without the subtraction the 7 would count twice.
    if (isRestore) _guestSeat->StayTime += deltaTime - _addStayTime;
    // Leftover waiting time is dropped, so the next interval starts from zero.
    _guestSeat->WaitingTime = 0.0f;
}

void GuestBalloonController::CreateBalloon(bool /*isRestore*/, float /*restoreTime*/) {
    SaveData::Entity::GuestSeat& seat = *_guestSeat;
    seat.Energy = SaveData::SaturatingAdd(seat.Energy, -1);
    seat.Pop = SaveData::SaturatingAdd(seat.Pop, 1);
    // The mood is updated before the pick because GetRandomizedGuchiId filters by the seat's
    // FeelLv.
    if (GuestFeelController* feel = _feelController.Get()) feel->UpdateFeelLv(seat);
    const int guchiId = GetRandomizedGuchiId();
    if (guchiId < 0) {
        // Nothing this guest may say now: the complaint is used up, but no balloon rises,
        // so none is waited for before the guest can leave.
        seat.Pop -= 1;
        engine::Log::Info("guest " + std::to_string(seat.Id) +
                          " has no complaint to voice at mood " +
                          std::to_string(static_cast<int>(seat.FeelLv)));
        return;
    }
    const engine::Vec2 pos = GetObject().WorldPosition() + engine::Vec2{0.0f, BALLOON_RISE};
    const SaveManager* save = SaveManager::Instance();
    const int potPrice = save ? save->ServedFoodsPrice() : 0;
    Balloon::BalloonManager::GenerateBalloon(pos, seat.Id, guchiId, potPrice, -1, 0.0f, false);
}

int GuestBalloonController::GetRandomizedGuchiId() {
    SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!save || !json || !_guestSeat) return -1;
    const int id = _guestSeat->Id;
    // An empty entry is added for a character without one, so the Find below cannot return null.
    if (!save->Guchies.Contains(id)) save->Guchies.Add(id, {});
    const SaveData::GuchiTable& own = *save->Guchies.Find(id);
    const auto* table = json->Guchies().get(id);
    if (!table) return -1;
    const bool farewellPending = _guestSeat->ExitConversationGuchiId != -1;
    const auto& exits = json->ExitConversationEvents();

    // Few complaints per character: a small reused buffer keeps the tick free of allocations.
    static thread_local std::vector<int> candidates;
    // The buffer outlives the call, so candidates of the previous pick must be cleared first.
    candidates.clear();
    for (const auto& [guchiId, g] : *table) {
        auto flag = g.pop_flag.find(_guestSeat->FeelLv);
        if (flag == g.pop_flag.end() || !flag->second) continue;
        // A complaint with no positive need_guchi_id is free to appear. Otherwise the needed one
        // must already be saved for this guest when pop_character_id is -1, or else for the
        // character it names. Complaints saved earlier are not excluded, so they can come up
        // again.
        bool allowed = g.need_guchi_id <= 0;
        if (!allowed && g.pop_character_id == -1) allowed = own.Contains(g.need_guchi_id);
        if (!allowed && g.pop_character_id != -1) {
            const SaveData::GuchiTable* other = save->Guchies.Find(g.pop_character_id);
            allowed = other && other->Contains(g.need_guchi_id);
        }
        if (!allowed) continue;
        // While a farewell is pending, complaints that lead to a farewell conversation are left
        // out, since the seat can remember just one.
        if (farewellPending && exits.contains(GameDef::GetExitConversationEvent(id, guchiId)))
            continue;
        candidates.push_back(guchiId);
    }
    if (candidates.empty()) return -1;
    // The upper bound of Range is inclusive: four candidates give indices 0 to 3.
    return candidates[engine::Random::Shared().Range(0, static_cast<int>(candidates.size()) - 1)];
}

}  // namespace Yorrel::Scene::Main::Guest
