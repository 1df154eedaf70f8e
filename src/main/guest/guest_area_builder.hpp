#pragma once
// Builds the stall's guest area: the object "GuestViewManager" with the three guest slots
// "GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight", and the object "Conversation" with
// each seat's event views.
#include "engine/object.hpp"

namespace Yorrel::Scene::Main::Guest {

/// Creates both objects under parent (the main canvas, origin at its centre) and returns
/// the "GuestViewManager" object.
engine::Object& BuildGuestArea(engine::Object& parent);

}  // namespace Yorrel::Scene::Main::Guest
