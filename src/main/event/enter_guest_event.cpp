/*
 * Fades an entrance line in and starts a timer; the timer and the tap both lead to EndEvent, which
 * fades the view out and calls Finish when that fade is done. isHiding lets only the first of them
 * through.
 */
#include "main/event/enter_guest_event.hpp"

#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "main/event/guest_event_manager.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void EnterGuestEvent::AddEvent(int guestId, std::function<void()> onComplete) {
    std::string text;
    // Without data or a matching character the text stays empty, and the event still runs and
    // completes.
    if (const auto* json = Json::JsonManager::Instance())
        if (const auto* c = json->Characters().get(guestId)) text = c->appear_text();
    SetGuestText(text);
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void EnterGuestEvent::StartEvent() {
    BeginRun();
    isHiding = false;
    UI::CanvasFader::Begin(GetObject(), false, CONVERSATION_APPEARANCE_DURATION, true);
    engine::Timers::Cancel(_timer);
    _timer = engine::Timers::After(&GetObject(), DISPLAY_DURATION,
                                   engine::Bound(*this, &EnterGuestEvent::EndEvent));
}

void EnterGuestEvent::ForceEndEvent() {
    if (!GetObject().ActiveInHierarchy()) return;
    engine::Timers::Cancel(_timer);
    EndEvent();
}

void EnterGuestEvent::EndEvent() {
    if (isHiding) return;
    isHiding = true;
    engine::Timers::Cancel(_timer);
    // Guards against a late fade: if run 1 is cut short, Finish makes _run 2 and the next start
    // makes it 3, so the old callback, holding 1, does nothing.
    const uint32_t run = _run;
    UI::CanvasFader::Begin(GetObject(), true, CONVERSATION_APPEARANCE_DURATION, true,
                           engine::Bound(*this, [run](EnterGuestEvent& e) {
                               if (run == e._run) e.Finish();
                           }));
}

}  // namespace Yorrel::Scene::Main::Event::Guest
