#include "main/event/guest_event_manager.hpp"

#include "engine/object.hpp"
#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void GuestEvent::Complete() {
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
    GuestEventManager::OnEndEvent();
}

void GuestEventManager::AddEvent(GuestEvent& e) {
    e.GetObject().SetActive(true);
    e.StartEvent();
}

void GuestEventManager::OnEndEvent() { IsGuestEventDoing = false; }

void GuestEventManager::ResetState() {
    IsGuestEventDoing = false;
    IsExitConversationing = false;
    IsAdvise = false;
    IsSpecialEventDoing = false;
}

}  // namespace Yorrel::Scene::Main::Event::Guest
