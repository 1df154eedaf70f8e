#pragma once
// The five collection kinds the save streams hold.
#include <cstdint>
#include <optional>

#include "save/entity/balloon.hpp"
#include "save/entity/guchi.hpp"
#include "save/entity/guest.hpp"
#include "save/entity/guest_seat.hpp"
#include "save/stored_list.hpp"
#include "save/stored_table.hpp"

namespace Yorrel::SaveData {

using IntList = StoredList<int32_t>;
using BalloonList = StoredList<Entity::Balloon>;
/// An empty seat is an empty optional.
using SeatList = StoredList<std::optional<Entity::GuestSeat>>;
using GuchiTable = StoredTable<Entity::Guchi>;
using GuestTable = StoredTable<Entity::Guest>;

}  // namespace Yorrel::SaveData
