#include "main/ending/ending_manager.hpp"

#include "main/event/guest_event_manager.hpp"

namespace Yorrel::Scene::Main::Ending {

void EndingManager::FinishCharaEnding(int /*guestId*/) {
    Event::Guest::GuestEventManager::IsSpecialEventDoing = false;
}

bool EndingManager::IsEndingGuest(int /*guestId*/) { return false; }

}  // namespace Yorrel::Scene::Main::Ending
