#pragma once
// The events' part of the stall screen: the speech windows and tap areas of every event
// view under "Conversation", and the ending manager.
//
// Each view ("EnterEventLeft", "ExitMessageEventCenter", "ExitConversationEventRight",
// "AdviseEventLeft", ...) has "GuestWindow/Text", "OyajiWindow/Text" (not the entrance) and
// "TapArea", a button over the windows (over the whole screen for conversations and
// advice). A view is active only while its event runs, so the active "TapArea" objects
// are exactly the events waiting for a tap. The farewell's guest window carries
// "TapCue", a pulsing finger that says it waits for one.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "main/event/guest_event.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Event {

/// On a farewell's tap area: a press, or a pressed finger sliding onto it, is its tap
/// (as with balloons); the area's button still takes plain clicks.
class SlideTap : public engine::Component {
public:
    engine::Ref<Guest::GuestEvent> event;
    unsigned PointerEvents() const override { return engine::kPointerDown | engine::kPointerEnter; }
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerEnter(engine::PointerEventData&) override;
};

/// Nods its object's scale up and down on the real clock.
class TapCue : public engine::Component {
public:
    static constexpr double PERIOD = 1.2;
    void Update() override;
};

/// Names of the speech-window pictures.
inline constexpr const char* TALK_GUEST_IMAGE = "Common/Textures/ui/talk_guest";
inline constexpr const char* TALK_OYAJI_IMAGE = "Common/Textures/ui/talk_oyaji";
inline constexpr const char* TALK_GUEST_WIDE_IMAGE = "Common/Textures/ui/talk_guest_wide";
inline constexpr const char* TALK_OYAJI_WIDE_IMAGE = "Common/Textures/ui/talk_oyaji_wide";

/// Fills in the event views found under `conversation` (the guest area's "Conversation").
void BuildGuestEventViews(engine::Object& conversation);

/// Adds the events and the ending manager to the main scene's builder (once).
void RegisterEventScreen();

}  // namespace Yorrel::Scene::Main::Event
