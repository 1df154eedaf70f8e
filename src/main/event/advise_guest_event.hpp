#pragma once
// A character's advice at the end of its story: one page with the guest's and the keeper's
// texts, the clock stopped; the tap after it ends it.
#include <functional>
#include <string>

#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class AdviseGuestEvent : public GuestEvent {
public:
    /// Queues both texts; onComplete runs once at the end.
    void AddEvent(const std::string& guestText, const std::string& oyajiText,
                  std::function<void()> onComplete);

    void StartEvent() override;
    /// First call shows the page; the next one ends it.
    void OnNextExitConversation();
    void EndEvent() override;
    void OnTap() override { OnNextExitConversation(); }

    std::string _adviceGuestText, _adviceOyajiText;

private:
    void OnCutShort() override;
    int _eventPageIndex = 0;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
