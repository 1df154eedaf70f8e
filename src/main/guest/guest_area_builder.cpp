/*
 * Assembles the guest area as an object tree: a manager object with three slot children, and a
 * separate conversation object holding four inactive event views per seat. BuildSlot attaches a
 * slot's components and wires its viewer and event controller by hand, while the other links are
 * looked up by the components in Awake. The seat index ties everything together, selecting the
 * names, the horizontal position, the Position value and the entry in the manager's _guests.
 */
#include "main/guest/guest_area_builder.hpp"

#include <string>

#include "app/game_def.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/event/advise_guest_event.hpp"
#include "main/event/enter_guest_event.hpp"
#include "main/event/exit_conversation_guest_event.hpp"
#include "main/event/exit_message_guest_event.hpp"
#include "main/event/guest_event_manager.hpp"
#include "main/guest/game_model.hpp"
#include "main/guest/guest.hpp"
#include "main/guest/guest_balloon_controller.hpp"
#include "main/guest/guest_event_controller.hpp"
#include "main/guest/guest_exiter.hpp"
#include "main/guest/guest_feel_controller.hpp"
#include "main/guest/guest_status_controller.hpp"
#include "main/guest/guest_view_manager.hpp"
#include "main/guest/guest_viewer.hpp"

namespace Yorrel::Scene::Main::Guest {

namespace {
// Both tables are indexed by seat and must keep the order of Guest::Position: 0 left, 1 centre, 2
// right.
constexpr const char* kSeatNames[] = {"GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight"};
constexpr const char* kSeatSuffix[] = {"Left", "Center", "Right"};

// Creates one event view under the conversation object and leaves it inactive, so nothing shows
// until an event needs it.
template <class T>
engine::Ref<T> EventView(engine::Object& conversation, const std::string& name) {
    engine::Object& o = engine::Object::Create(name, &conversation);
    o.size = {600, 220};
    T& view = o.AddComponent<T>();
    o.SetActive(false);
    return engine::Ref<T>(&view);
}

Guest& BuildSlot(engine::Object& manager, engine::Object& conversation, int seat) {
    engine::Object& o = engine::Object::Create(kSeatNames[seat], &manager);
    o.size = GuestViewer::FALLBACK_SIZE;
    o.position = {GuestDef::GuestDef::GUEST_POSITION_X[seat],
                  (GuestDef::GuestDef::GUEST_POSITION_Y + o.size.y) * 0.5f};
    auto& group = o.AddComponent<engine::CanvasGroup>();
    // The slot starts transparent and ignores raycasts, so an empty seat neither shows nor catches
    // taps.
    group.alpha = 0.0f;  // nobody seated yet
    group.blocksRaycasts = false;
    auto& image = o.AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& fallback = o.AddComponent<engine::ColorRect>();
    fallback.color = engine::Color::Hex(0xb07850);
    fallback.raycastTarget = false;
    // The plain rectangle starts disabled, and the viewer receives it below together with the
    // image and the group.
    fallback.SetEnabled(false);

    // Guest looks up its sibling components in Awake, yet most of them are attached after it.
    // Awake must therefore not run until the slot is complete.
    Guest& guest = o.AddComponent<Guest>();
    guest._position = static_cast<Guest::Position>(seat);
    o.AddComponent<GuestStatusController>();
    auto& viewer = o.AddComponent<GuestViewer>();
    viewer._image = engine::Ref<engine::Image>(&image);
    viewer._fallback = engine::Ref<engine::ColorRect>(&fallback);
    viewer._group = engine::Ref<engine::CanvasGroup>(&group);
    o.AddComponent<GuestFeelController>();
    o.AddComponent<GuestBalloonController>();
    o.AddComponent<GuestExiter>();
    auto& events = o.AddComponent<GuestEventController>();
    // The suffix keeps view names distinct between seats, so seat 0 gets "EnterEventLeft" and seat
    // 2 gets "EnterEventRight".
    const std::string suffix = kSeatSuffix[seat];
    events._enterEvent =
        EventView<Event::Guest::EnterGuestEvent>(conversation, "EnterEvent" + suffix);
    events._exitMessageEvent =
        EventView<Event::Guest::ExitMessageGuestEvent>(conversation, "ExitMessageEvent" + suffix);
    events._exitConversationEvent = EventView<Event::Guest::ExitConversationGuestEvent>(
        conversation, "ExitConversationEvent" + suffix);
    events._adviseEvent =
        EventView<Event::Guest::AdviseGuestEvent>(conversation, "AdviseEvent" + suffix);
    return guest;
}
}  // namespace

engine::Object& BuildGuestArea(engine::Object& parent) {
    // The scope stays open until the function returns, so it spans the creation of the manager,
    // the slots and the views.
    engine::World::BuildScope scope;
    engine::Object& manager = engine::Object::Create(GuestViewManager::OBJECT_NAME, &parent);
    manager.size = parent.size;
    manager.AddComponent<GameModel>();
    auto& viewManager = manager.AddComponent<GuestViewManager>();

    engine::Object& conversation = engine::Object::Create("Conversation", &parent);
    conversation.size = parent.size;
    conversation.AddComponent<Event::Guest::GuestEventManager>();

    // Slots are built as children of the manager object because GuestExiter finds its
    // GuestViewManager by searching its parents. The conversation object must exist first, as each
    // slot puts its views there.
    for (int seat = 0; seat < 3; ++seat)
        viewManager._guests[seat] = engine::Ref<Guest>(&BuildSlot(manager, conversation, seat));
    return manager;
}

}  // namespace Yorrel::Scene::Main::Guest
