#include "main/event/advise_guest_event.hpp"

#include "engine/tween.hpp"
#include "main/event/guest_event_manager.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void AdviseGuestEvent::AddEvent(const std::string& guestText, const std::string& oyajiText,
                                std::function<void()> onComplete) {
    _eventPageIndex = 0;
    _adviceGuestText = guestText;
    _adviceOyajiText = oyajiText;
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void AdviseGuestEvent::StartEvent() {
    _running = true;
    engine::Timers::After(&GetObject(), 0.0f, [this] { EndEvent(); });
}

void AdviseGuestEvent::EndEvent() {
    if (!_running) return;
    _running = false;
    Complete();
}

}  // namespace Yorrel::Scene::Main::Event::Guest
