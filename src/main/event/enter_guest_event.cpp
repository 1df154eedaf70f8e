#include "main/event/enter_guest_event.hpp"

#include "data/json_manager.hpp"
#include "engine/tween.hpp"
#include "main/event/guest_event_manager.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void EnterGuestEvent::AddEvent(int guestId, std::function<void()> onComplete) {
    _guestText.clear();
    if (const auto* json = Json::JsonManager::Instance())
        if (const auto* c = json->Characters().get(guestId)) _guestText = c->appear_text();
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void EnterGuestEvent::StartEvent() {
    isHiding = false;
    engine::Timers::Cancel(_timer);
    _timer = engine::Timers::After(&GetObject(), DISPLAY_DURATION, [this] { EndEvent(); });
}

void EnterGuestEvent::ForceEndEvent() {
    if (isHiding) return;
    engine::Timers::Cancel(_timer);
    EndEvent();
}

void EnterGuestEvent::EndEvent() {
    if (isHiding) return;
    isHiding = true;
    Complete();
}

}  // namespace Yorrel::Scene::Main::Event::Guest
