/*
 * Fills both windows when the event is queued, fades the view in and leaves it up, with no timer.
 * EndEvent starts the fade-out, and Finish runs the completion only after that fade.
 */
#include "main/event/exit_message_guest_event.hpp"

#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "main/event/guest_event_manager.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void ExitMessageGuestEvent::AddEvent(int guestId, int charge, std::function<void()> onComplete) {
    std::string guest, oyaji;
    // A missing character or system entry leaves its text empty; the event is queued all the same.
    if (const auto* json = Json::JsonManager::Instance()) {
        if (const auto* c = json->Characters().get(guestId)) guest = c->check_text();
        if (const auto* s = json->System().get("CHECK_PRE_TEXT"))
            oyaji = engine::Format(s->message(), charge);
    }
    SetGuestText(guest);
    SetOyajiText(oyaji);
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void ExitMessageGuestEvent::StartEvent() {
    BeginRun();
    isHiding = false;
    UI::CanvasFader::Begin(GetObject(), false, CONVERSATION_APPEARANCE_DURATION, false);
}

void ExitMessageGuestEvent::EndEvent() {
    // isHiding starts out true, so a call before the first start does nothing.
    if (isHiding) return;
    isHiding = true;
    const uint32_t run = _run;
    UI::CanvasFader::Begin(GetObject(), true, CONVERSATION_APPEARANCE_DURATION, true,
                           engine::Bound(*this, [run](ExitMessageGuestEvent& e) {
                               // A run that was cut short has already changed _run, so its
                               // leftover fade cannot complete a later one.
                               if (run == e._run) e.Finish();
                           }));
}

}  // namespace Yorrel::Scene::Main::Event::Guest
