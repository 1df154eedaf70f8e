#pragma once
// One seat's guest slot: carries a seated character through its visit. The visit's state
// (GuestSeat) is shared with the slot's exiter and balloon controller; it is null while
// the seat is free.
#include <memory>
#include <optional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "save/entity/guest_seat.hpp"
#include "save/snapshot_source.hpp"

namespace Yorrel::Scene::Main::Guest {

class GuestEventController;
class GuestExiter;
class GuestBalloonController;
class GuestViewer;
class GuestStatusController;

class Guest : public engine::Component, public SaveData::SeatSnapshotSource {
public:
    /// The seat index of a slot.
    enum class Position : int { Left = 0, Center = 1, Right = 2 };

    /// Greyed out and held while another guest's event runs.
    bool IsWaitingEvent = false;
    Position _position = Position::Left;

    /// Fills the slot: with a saved seat (restore), or a fresh one for guestId.
    void Init(std::optional<SaveData::Entity::GuestSeat> guestSeat, int guestId, bool isRestore);
    void Show(int currentLevel, int maxLevel, bool isRestore, bool isEnter);
    /// Energy := a draw from 0 to 9 + 10 × level − 10, at least 1.
    void InitEnergy(int level);

    /// One game-clock tick of the visit.
    void UpdateGuest(float deltaTime, bool isRestore, float restoreServedFoodsAvailableTime,
                     int ballonMaxCount);

    void AddCharge(int price);
    /// A normal balloon was collected; guchiType is the complaint's weight + 1.
    void AddGuchiCollectCount(int guchiType);
    void AddSpoilGuchiCollectionCount();
    void AddExitConversationId(int exitEventId);

    int GetGuestId() const { return _guestSeat ? _guestSeat->Id : -1; }
    SaveData::Entity::GuestSeat* GetGuestSeat() const { return _guestSeat.get(); }
    const std::shared_ptr<SaveData::Entity::GuestSeat>& SharedSeat() const { return _guestSeat; }
    int GetBalloonEnergy() const { return _guestSeat ? _guestSeat->Energy : 0; }
    /// Drops the seat (the slot is free again).
    void ResetSeat();

    /// Adds familiarity points to the character's saved record (created if missing) and
    /// announces a level change. Also used when the character is not seated.
    static void RaiseFamiliarity(int guestId, int points);

    std::optional<SaveData::Entity::GuestSeat> SnapshotSeat() const override;

    GuestViewer* Viewer() const;
    GuestExiter* Exiter() const;
    GuestStatusController* StatusController() const;
    GuestEventController* EventController() const;
    GuestBalloonController* BalloonController() const;

    void Awake() override;

private:
    std::shared_ptr<SaveData::Entity::GuestSeat> _guestSeat;
    engine::Ref<GuestEventController> _guestEventController;
    engine::Ref<GuestExiter> _exiter;
    engine::Ref<GuestBalloonController> _guestBalloonController;
    engine::Ref<GuestViewer> _viewer;
    engine::Ref<GuestStatusController> _statusController;
};

}  // namespace Yorrel::Scene::Main::Guest
