#include "main/event/guest_event_manager.hpp"

#include <algorithm>

#include "app/game_def.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/process_state.hpp"
#include "engine/tween.hpp"
#include "main/clock/game_timer.hpp"
#include "main/event/guest_event.hpp"
#include "main/popup/popup_manager.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void GuestEventManager::AddEvent(GuestEvent& e) {
    if (SkipEvents) {
        engine::Timers::After(&e.GetObject(), 0.0f, engine::Bound(e, &GuestEvent::Skip));
        return;
    }
    // A view queued again before it started shows its latest request, once.
    auto& queue = e.IsSpecial() ? _specialEventQueue : _eventQueue;
    const engine::Ref<GuestEvent> ref(&e);
    if (std::find(queue.begin(), queue.end(), ref) == queue.end()) queue.push_back(ref);
}

void GuestEventManager::OnEndEvent(const GuestEvent* ended) {
    if (ended && ended->IsSpecial())
        if (GuestEvent* normal = _normalEvent.Get(); normal && normal->IsRunning()) return;
    IsGuestEventDoing = false;
    _normalEvent.Reset();
}

namespace {
// The queued events and flags belong to one run.
[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::OnReset(&GuestEventManager::ResetState);
}  // namespace

void GuestEventManager::ResetState() {
    IsGuestEventDoing = false;
    IsExitConversationing = false;
    IsAdvise = false;
    IsSpecialEventDoing = false;
    _eventQueue.clear();
    _specialEventQueue.clear();
    _isWaitedFrame = false;
    _normalEvent.Reset();
}

bool GuestEventManager::IsQuietFrame() {
    if (_eventQueue.empty() && _specialEventQueue.empty()) return false;
    if (IsGuestEventDoing) return false;
    if (Popup::PopupManager::IsPopuping) return false;
    return GameTimer::GuchiDuration > GameDef::WAIT_GUCHI_DURATION;
}

void GuestEventManager::Update() {
    if (!IsQuietFrame()) return;
    // The first quiet frame only arms the start: the frame after it begins the event.
    _isWaitedFrame = !_isWaitedFrame;
    if (_isWaitedFrame) return;
    StartNext();
}

void GuestEventManager::StartNext() {
    GuestEvent* e = nullptr;
    if (!_specialEventQueue.empty()) {
        e = _specialEventQueue.front().Get();
        _specialEventQueue.pop_front();
    } else if (IsSpecialEventDoing) {
        return;
    } else {
        e = _eventQueue.front().Get();
        _eventQueue.pop_front();
        // A view removed while its event waited has nobody left to tell.
        if (!e) return;
        IsGuestEventDoing = true;
        _normalEvent = engine::Ref<GuestEvent>(e);
    }
    if (!e) return;
    e->GetObject().SetActive(true);
    e->StartEvent();
}

}  // namespace Yorrel::Scene::Main::Event::Guest
