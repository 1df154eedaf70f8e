#pragma once
// Serialises the guest events. For now every queued event starts at once; the flags are
// the shared state the guests' departures and arrivals respect.
#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class GuestEvent;

class GuestEventManager : public engine::Component {
public:
    static inline bool IsGuestEventDoing = false;
    /// A farewell conversation is pending or running.
    static inline bool IsExitConversationing = false;
    /// An advice is pending or running.
    static inline bool IsAdvise = false;
    /// A story completion and its ending are in progress.
    static inline bool IsSpecialEventDoing = false;

    /// Queues an event (started at once for now).
    static void AddEvent(GuestEvent& e);
    /// Called by every event view when it has ended.
    static void OnEndEvent();

    /// All flags false (scene start, tests).
    static void ResetState();

    void Awake() override { ResetState(); }
};

}  // namespace Yorrel::Scene::Main::Event::Guest
