#pragma once
// The farewell message: the guest's check line and the keeper's bill. It stays until
// tapped; its completion is the guest's payment and leaving.
#include <functional>

#include "engine/ref.hpp"
#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class ExitMessageGuestEvent : public GuestEvent {
public:
    /// The guest's window object (the guest text's parent).
    engine::Ref<engine::Object> _guestObj;

    /// Queues the check line and the bill (charge formatted into "CHECK_PRE_TEXT");
    /// onComplete runs once, after the fade-out that follows the tap.
    void AddEvent(int guestId, int charge, std::function<void()> onComplete);

    void StartEvent() override;
    /// The tap: fades out and completes; a second one meanwhile does nothing.
    void EndEvent() override;
    void OnTap() override { EndEvent(); }

    bool isHiding = true;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
