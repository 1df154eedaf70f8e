#include "main/event/exit_conversation_guest_event.hpp"

#include "engine/tween.hpp"
#include "main/event/guest_event_manager.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void ExitConversationGuestEvent::AddEvent(const Lines& exitEvents, std::function<void()> onComplete) {
    _exitConversationEventPageIndex = 0;
    _exitEvents = exitEvents;
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void ExitConversationGuestEvent::StartEvent() {
    _running = true;
    engine::Timers::After(&GetObject(), 0.0f, [this] { EndEvent(); });
}

void ExitConversationGuestEvent::EndEvent() {
    if (!_running) return;
    _running = false;
    Complete();
}

}  // namespace Yorrel::Scene::Main::Event::Guest
