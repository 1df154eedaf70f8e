#pragma once
// A guest's entrance line; ends by itself 2.5 seconds after it starts.
#include <cstdint>
#include <functional>
#include <string>

#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class EnterGuestEvent : public GuestEvent {
public:
    static constexpr float DISPLAY_DURATION = 2.5f;

    /// Shows the character's entrance line; onComplete runs once when it has ended.
    void AddEvent(int guestId, std::function<void()> onComplete);
    /// A tap: ends it now (only while it runs).
    void ForceEndEvent();

    void StartEvent() override;
    void EndEvent() override;

    const std::string& GuestText() const { return _guestText; }

private:
    std::string _guestText;
    bool isHiding = true;
    uint64_t _timer = 0;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
