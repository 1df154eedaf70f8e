#pragma once
// What the main scene's seat and balloon objects offer the save: the current record of
// the guest on a seat (none when the seat is empty) and of one balloon in flight.
#include <optional>

#include "engine/component.hpp"
#include "save/entity/balloon.hpp"
#include "save/entity/guest_seat.hpp"

namespace Yorrel::SaveData {

class SeatSnapshotSource {
public:
    virtual ~SeatSnapshotSource() = default;
    virtual std::optional<Entity::GuestSeat> SnapshotSeat() const = 0;
};

class BalloonSnapshotSource {
public:
    virtual ~BalloonSnapshotSource() = default;
    virtual std::optional<Entity::Balloon> SnapshotBalloon() const = 0;
};

}  // namespace Yorrel::SaveData
