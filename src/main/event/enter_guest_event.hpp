#pragma once
// A guest's entrance line over its seat: it fades in, ends by itself 2.5 seconds after it
// started (scaled clock) or at once when tapped, and fades out before it completes.
#include <cstdint>
#include <functional>

#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class EnterGuestEvent : public GuestEvent {
public:
    /// Seconds from the start to the fade-out, on the scaled clock.
    static constexpr float DISPLAY_DURATION = 2.5f;

    /// Queues the character's entrance line; onComplete runs once, after the fade-out.
    void AddEvent(int guestId, std::function<void()> onComplete);
    /// The tap: ends it now (only while the view is active).
    void ForceEndEvent();

    void StartEvent() override;
    void EndEvent() override;
    void OnTap() override { ForceEndEvent(); }

    bool isHiding = true;

private:
    uint64_t _timer = 0;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
