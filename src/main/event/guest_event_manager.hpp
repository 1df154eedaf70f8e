#pragma once
// Serialises the guest events: queued events start one at a time, at a quiet moment (no
// popup, no balloon tapped for 1.4 s), on the second such frame. Farewell conversations
// go first; normal events wait while a story completion and its ending are under way.
// The flags are the shared state the guests' departures and arrivals respect.
#include <cstddef>
#include <deque>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class GuestEvent;

class GuestEventManager : public engine::Component {
public:
    /// A normal event is running.
    static inline bool IsGuestEventDoing = false;
    /// A farewell conversation is pending or running.
    static inline bool IsExitConversationing = false;
    /// An advice is pending or running.
    static inline bool IsAdvise = false;
    /// A story completion and its ending are in progress.
    static inline bool IsSpecialEventDoing = false;

    /// Tests and tools that drive the guests without looking at the events: every queued
    /// event ends unshown at the next timer step, as if it had been seen and tapped through.
    static inline bool SkipEvents = false;

    /// Queues an event: a farewell conversation in the special queue, any other in the
    /// normal one.
    static void AddEvent(GuestEvent& e);
    /// Called by every event view when it ends. A farewell conversation ending while a
    /// normal event it let through is still running leaves IsGuestEventDoing set.
    static void OnEndEvent(const GuestEvent* ended = nullptr);

    /// Events waiting in the two queues.
    static size_t QueuedCount() { return _eventQueue.size() + _specialEventQueue.size(); }

    /// All flags false, both queues empty (scene start, tests).
    static void ResetState();

    void Awake() override { ResetState(); }
    void Update() override;

private:
    static bool IsQuietFrame();
    static void StartNext();

    static inline std::deque<engine::Ref<GuestEvent>> _eventQueue;
    static inline std::deque<engine::Ref<GuestEvent>> _specialEventQueue;
    static inline bool _isWaitedFrame = false;
    /// The normal event started last, while it runs.
    static inline engine::Ref<GuestEvent> _normalEvent;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
