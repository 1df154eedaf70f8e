#pragma once
// A farewell conversation. For now it ends on the frame it starts.
#include <functional>

#include "data/entity/exit_event.hpp"
#include "data/ordered_map.hpp"
#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class ExitConversationGuestEvent : public GuestEvent {
public:
    using Lines = Json::OrderedMap<int, Json::Entity::ExitEvent>;

    /// Plays the lines (keyed by line number from 0); onComplete runs once at the end.
    void AddEvent(const Lines& exitEvents, std::function<void()> onComplete);

    void StartEvent() override;
    void EndEvent() override;

    int LineCount() const { return static_cast<int>(_exitEvents.size()); }

private:
    Lines _exitEvents;
    int _exitConversationEventPageIndex = 0;
    bool _running = false;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
