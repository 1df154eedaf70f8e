#pragma once
// The events' part of the stall screen: the speech windows and tap areas of every event
// view under "Conversation", and the ending manager.
//
// Each view ("EnterEventLeft", "ExitMessageEventCenter", "ExitConversationEventRight",
// "AdviseEventLeft", ...) has "GuestWindow/Text", "OyajiWindow/Text" (not the entrance) and
// "TapArea", a button over the windows (over the whole screen for conversations and
// advice). A view is active only while its event runs, so the active "TapArea" objects
// are exactly the events waiting for a tap.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Event {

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
