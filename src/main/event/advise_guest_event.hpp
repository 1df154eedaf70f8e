#pragma once
// A character's advice at the end of its story. For now it ends on the frame it starts.
#include <functional>
#include <string>

#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class AdviseGuestEvent : public GuestEvent {
public:
    /// Shows both texts; onComplete runs once at the end.
    void AddEvent(const std::string& guestText, const std::string& oyajiText, std::function<void()> onComplete);

    void StartEvent() override;
    void EndEvent() override;

private:
    std::string _adviceGuestText, _adviceOyajiText;
    int _eventPageIndex = 0;
    bool _running = false;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
