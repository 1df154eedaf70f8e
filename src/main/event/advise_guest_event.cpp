/*
 * Runs a single page of two texts with the time scale at 0. AddEvent rewinds the page index before
 * queuing the view, and StartEvent calls OnNextExitConversation itself, so the player's first tap
 * is already the second call. Both ways out, EndEvent and OnCutShort, restore the time scale.
 */
#include "main/event/advise_guest_event.hpp"

#include "app/sound_manager.hpp"
#include "engine/time.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/event/talk_window.hpp"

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
    BeginRun();
    engine::Time::SetTimeScale(0.0f);
    TalkWindow::Reset(GuestWindow());
    TalkWindow::Reset(OyajiWindow());
    OnNextExitConversation();
}

void AdviseGuestEvent::OnNextExitConversation() {
    if (!_running) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    // 0 means the page is still to be shown, 1 that it is up.
    if (_eventPageIndex > 0) {
        EndEvent();
        return;
    }
    SetGuestText(_adviceGuestText);
    TalkWindow::FadeIn(GuestWindow(), CONVERSATION_APPEARANCE_DURATION);
    SetOyajiText(_adviceOyajiText);
    TalkWindow::FadeIn(OyajiWindow(), CONVERSATION_APPEARANCE_DURATION);
    _eventPageIndex = 1;
}

void AdviseGuestEvent::EndEvent() {
    if (!_running) return;
    engine::Time::SetTimeScale(1.0f);
    Finish();
}

// OnDisable does not go through EndEvent, so without this the clock would stay stopped.
void AdviseGuestEvent::OnCutShort() { engine::Time::SetTimeScale(1.0f); }

}  // namespace Yorrel::Scene::Main::Event::Guest
