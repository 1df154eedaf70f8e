/*
 * Forwards a slot's entrance, farewell and advice requests to the matching event view and hands
 * over the completion callback. If the view is gone, the request is logged and the callback runs
 * right away inside the call, so callers must be ready for completion before the method returns.
 */
#include "main/guest/guest_event_controller.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "main/event/advise_guest_event.hpp"
#include "main/event/enter_guest_event.hpp"
#include "main/event/exit_conversation_guest_event.hpp"
#include "main/event/exit_message_guest_event.hpp"

namespace Yorrel::Scene::Main::Guest {

namespace {
// An empty callback is accepted and simply not called.
void Missing(const char* what, const std::function<void()>& callback) {
    engine::Log::Error(std::string("GuestEventController: no ") + what +
                       " view; completing at once");
    if (callback) callback();
}
template <class T>
void Deactivate(const engine::Ref<T>& view) {
    // Views already inactive are left alone, which makes repeated calls harmless: UpdateGuest
    // hides events on every tick in TERM.
    if (T* v = view.Get())
        if (v->GetObject().ActiveSelf()) v->GetObject().SetActive(false);
}
}  // namespace

void GuestEventController::OnEnterEvent(int guestId, std::function<void()> callback) {
    // The callback is moved in the view branch alone, so it is still intact when Missing needs it.
    if (auto* v = _enterEvent.Get())
        v->AddEvent(guestId, std::move(callback));
    else
        Missing("entrance", callback);
}

void GuestEventController::OnExitMessageEvent(int guestId, int charge,
                                              std::function<void()> callback) {
    if (auto* v = _exitMessageEvent.Get())
        v->AddEvent(guestId, charge, std::move(callback));
    else
        Missing("farewell message", callback);
}

void GuestEventController::OnExitConversationEvent(
    const Json::OrderedMap<int, Json::Entity::ExitEvent>& lines, std::function<void()> callback) {
    if (auto* v = _exitConversationEvent.Get())
        v->AddEvent(lines, std::move(callback));
    else
        Missing("farewell conversation", callback);
}

void GuestEventController::OnAdviseEvent(const std::string& adviseGuestText,
                                         const std::string& adviseOyajiText,
                                         std::function<void()> callback) {
    if (auto* v = _adviseEvent.Get())
        v->AddEvent(adviseGuestText, adviseOyajiText, std::move(callback));
    else
        Missing("advice", callback);
}

// The advice view is not touched here and stays as it is.
void GuestEventController::HideAllEvents() {
    Deactivate(_enterEvent);
    Deactivate(_exitMessageEvent);
    Deactivate(_exitConversationEvent);
}

}  // namespace Yorrel::Scene::Main::Guest
