#pragma once
// A slot's four event views; each request queues the view's event, whose completion
// calls back once.
#include <functional>
#include <string>

#include "data/entity/exit_event.hpp"
#include "data/ordered_map.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Event::Guest {
class EnterGuestEvent;
class ExitMessageGuestEvent;
class ExitConversationGuestEvent;
class AdviseGuestEvent;
}  // namespace Yorrel::Scene::Main::Event::Guest

namespace Yorrel::Scene::Main::Guest {

class GuestEventController : public engine::Component {
public:
    engine::Ref<Event::Guest::EnterGuestEvent> _enterEvent;
    engine::Ref<Event::Guest::ExitMessageGuestEvent> _exitMessageEvent;
    engine::Ref<Event::Guest::ExitConversationGuestEvent> _exitConversationEvent;
    engine::Ref<Event::Guest::AdviseGuestEvent> _adviseEvent;

    // A missing view (a scene built without it) is logged and completes at once, so a
    // guest never waits for an event that cannot come.
    void OnEnterEvent(int guestId, std::function<void()> callback);
    void OnExitMessageEvent(int guestId, int charge, std::function<void()> callback);
    void OnExitConversationEvent(const Json::OrderedMap<int, Json::Entity::ExitEvent>& lines,
                                 std::function<void()> callback);
    void OnAdviseEvent(const std::string& adviseGuestText, const std::string& adviseOyajiText,
                       std::function<void()> callback);
    /// Deactivates the entrance, farewell-message and farewell-conversation views.
    void HideAllEvents();
};

}  // namespace Yorrel::Scene::Main::Guest
