#include "main/event/exit_message_guest_event.hpp"

#include "data/json_manager.hpp"
#include "engine/text_format.hpp"
#include "engine/tween.hpp"
#include "main/event/guest_event_manager.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void ExitMessageGuestEvent::AddEvent(int guestId, int charge, std::function<void()> onComplete) {
    _guestText.clear();
    _oyajiText.clear();
    if (const auto* json = Json::JsonManager::Instance()) {
        if (const auto* c = json->Characters().get(guestId)) _guestText = c->check_text();
        if (const auto* s = json->System().get("CHECK_PRE_TEXT")) _oyajiText = engine::Format(s->message(), charge);
    }
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void ExitMessageGuestEvent::StartEvent() {
    isHiding = false;
    engine::Timers::After(&GetObject(), 0.0f, [this] { EndEvent(); });
}

void ExitMessageGuestEvent::EndEvent() {
    if (isHiding) return;
    isHiding = true;
    Complete();
}

}  // namespace Yorrel::Scene::Main::Event::Guest
