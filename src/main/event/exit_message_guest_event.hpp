#pragma once
// The farewell message with the bill. For now it ends on the frame it starts.
#include <functional>
#include <string>

#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class ExitMessageGuestEvent : public GuestEvent {
public:
    /// Shows the character's check line and the bill; onComplete runs once at the end.
    void AddEvent(int guestId, int charge, std::function<void()> onComplete);

    void StartEvent() override;
    void EndEvent() override;

    const std::string& GuestText() const { return _guestText; }
    const std::string& OyajiText() const { return _oyajiText; }

private:
    std::string _guestText, _oyajiText;
    bool isHiding = true;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
