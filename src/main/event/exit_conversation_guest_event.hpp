#pragma once
// A farewell conversation: the lines of guest and keeper one page per tap, with the clock
// stopped from its start to its end. Served before every other event.
#include <functional>

#include "data/entity/exit_event.hpp"
#include "data/ordered_map.hpp"
#include "main/event/guest_event.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class ExitConversationGuestEvent : public GuestEvent {
public:
    using Lines = Json::OrderedMap<int, Json::Entity::ExitEvent>;

    /// Queues the lines (keyed by line number from 0); onComplete runs once at the end.
    void AddEvent(const Lines& exitEvents, std::function<void()> onComplete);

    /// Time scale 0, then the first line.
    void StartEvent() override;
    /// The next line; after the last one, the end. Taps outside a run do nothing.
    void OnNextExitConversation();
    /// Time scale 1, completion, view hidden.
    void EndEvent() override;
    void OnTap() override { OnNextExitConversation(); }
    bool IsSpecial() const override { return true; }

    int LineCount() const { return static_cast<int>(_exitEvents.size()); }
    int PageIndex() const { return _exitConversationEventPageIndex; }

private:
    void OnCutShort() override;

    int _exitConversationEventPageIndex = 0;
    Lines _exitEvents;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
