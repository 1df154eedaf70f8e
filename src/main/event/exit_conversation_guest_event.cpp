/*
 * Steps through a set of lines with the time scale at 0, showing one speaker's window at a time.
 * StartEvent shows the first line through the same method that taps use, and the page index holds
 * the next line to show. Once it reaches the line count, the call ends the event.
 */
#include "main/event/exit_conversation_guest_event.hpp"

#include "app/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/event/talk_window.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void ExitConversationGuestEvent::AddEvent(const Lines& exitEvents,
                                          std::function<void()> onComplete) {
    _exitConversationEventPageIndex = 0;
    _exitEvents = exitEvents;
    _onComplete = std::move(onComplete);
    GuestEventManager::AddEvent(*this);
}

void ExitConversationGuestEvent::StartEvent() {
    BeginRun();
    // Must precede the first line: an empty set ends inside OnNextExitConversation, and stopping
    // the clock after that would leave it stopped.
    engine::Time::SetTimeScale(0.0f);
    TalkWindow::Reset(GuestWindow());
    TalkWindow::Reset(OyajiWindow());
    OnNextExitConversation();
}

void ExitConversationGuestEvent::OnNextExitConversation() {
    if (!_running) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    // With 3 lines, the start and two taps show 0, 1 and 2; the third tap finds 3 >= 3 and ends.
    if (_exitConversationEventPageIndex >= LineCount()) {
        EndEvent();
        return;
    }
    const Json::Entity::ExitEvent* line = _exitEvents.get(_exitConversationEventPageIndex);
    // Advanced before the null check, so a missing line is passed instead of being looked up again
    // on the next tap.
    ++_exitConversationEventPageIndex;
    if (!line) {
        // Lines are numbered from 0 without gaps; a gap shows nothing and costs one tap.
        engine::Log::Info("ExitConversationGuestEvent: no line " +
                          std::to_string(_exitConversationEventPageIndex - 1));
        return;
    }
    constexpr float d = CONVERSATION_APPEARANCE_DURATION;
    if (line->talk_type == Json::Entity::TalkType::Oyaji) {
        TalkWindow::FadeOutIfVisible(GuestWindow(), d);
        SetOyajiText(line->talk());
        TalkWindow::FadeIn(OyajiWindow(), d);
    } else {
        SetGuestText(line->talk());
        TalkWindow::FadeIn(GuestWindow(), d);
        TalkWindow::FadeOutIfVisible(OyajiWindow(), d);
    }
}

void ExitConversationGuestEvent::EndEvent() {
    if (!_running) return;
    engine::Time::SetTimeScale(1.0f);
    Finish();
}

void ExitConversationGuestEvent::OnCutShort() { engine::Time::SetTimeScale(1.0f); }

}  // namespace Yorrel::Scene::Main::Event::Guest
