#include "main/event/guest_event_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_def.hpp"
#include "engine/bound.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/ending/ending_manager.hpp"
#include "main/event/advise_guest_event.hpp"
#include "main/event/enter_guest_event.hpp"
#include "main/event/exit_conversation_guest_event.hpp"
#include "main/event/exit_message_guest_event.hpp"
#include "main/main_scene.hpp"
#include "ui/invisible_graphic.hpp"

namespace Yorrel::Scene::Main::Event {
using namespace engine;
using namespace Guest;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr const char* kSeatSuffix[] = {"Left", "Center", "Right"};
const Color kInk = Color::Hex(0x3a2412);
const Color kKeeperInk = Color::Hex(0xfbf3e2);

// A seated guest's head is near y 200; its own windows sit above it under the curtain,
// the keeper's over the pot, clear of the menu row on the counter (y -160 to -260).
constexpr float kSeatWindowY = 338;
constexpr Vec2 kSeatWindow{340, 164};
constexpr float kBillY = -350;
constexpr Vec2 kBill{400, 124};
constexpr float kWideGuestY = 390;
constexpr Vec2 kWideGuest{660, 224};
constexpr float kWideOyajiY = -400;
constexpr Vec2 kWideOyaji{660, 204};

/// A speech window: picture (paper colour where it is missing), opacity group, "Text".
Text& Window(Object& view, const char* name, const char* picture, Vec2 position, Vec2 size,
             float alpha, bool keeper) {
    Object& w = Object::Create(name, &view);
    w.position = position;
    w.size = size;
    auto& group = w.AddComponent<CanvasGroup>();
    group.alpha = alpha;
    auto& img = w.AddComponent<Image>();
    img.raycastTarget = false;
    img.sprite = Sprite::Load(picture);
    if (!img.sprite) {
        auto& flat = w.AddComponent<ColorRect>();
        flat.color = keeper ? Color::Hex(0x3a4a80) : Color::Hex(0xfbf3e2);
        flat.raycastTarget = false;
    }
    Object& t = Object::Create("Text", &w);
    // The pictures keep their lower fifth for the tail.
    t.size = {size.x - 56, size.y * 0.7f - 16};
    t.position = {0, size.y * 0.08f};
    auto& text = t.AddComponent<Text>();
    text.color = keeper ? kKeeperInk : kInk;
    text.style.fontSize = size.y > 180 ? 28 : 26;
    text.style.hAlign = HAlign::Center;
    text.style.vAlign = VAlign::Middle;
    return text;
}

/// The invisible button that takes the view's taps.
Object& TapArea(Object& view, GuestEvent& event, Vec2 position, Vec2 size) {
    Object& o = Object::Create("TapArea", &view);
    o.position = position;
    o.size = size;
    o.AddComponent<UI::InvisibleGraphic>();
    auto& button = o.AddComponent<Button>();
    button.AddListener(Bound(event, &GuestEvent::OnTap));
    return o;
}

}  // namespace

void SlideTap::OnPointerDown(PointerEventData&) {
    if (GuestEvent* e = event.Get()) e->OnTap();
}

void SlideTap::OnPointerEnter(PointerEventData&) {
    // A finger sliding across the stall takes the farewell as it takes balloons.
    if (Input::IsPointerDown())
        if (GuestEvent* e = event.Get()) e->OnTap();
}

void TapCue::Update() {
    // A slow nod, on the real clock: the cue moves even while the stall's clock stands.
    const double phase = std::fmod(Time::UnscaledTime(), PERIOD) / PERIOD;
    const float s = 1.0f + 0.12f * static_cast<float>(std::sin(phase * 2 * M_PI));
    GetObject().scale = {s, s};
}

namespace {

/// A pulsing finger in the window's lower right corner: the window waits for a tap.
void Cue(Object& window) {
    Object& o = Object::Create("TapCue", &window);
    o.size = {64, 64};
    o.position = {window.size.x * 0.5f - 40, -window.size.y * 0.5f + 36};
    auto& img = o.AddComponent<Image>();
    img.raycastTarget = false;
    img.sprite = Sprite::Load("Common/Textures/ui/tap_hint");
    o.AddComponent<TapCue>();
}

template <class T>
T* View(Object& conversation, const std::string& name) {
    Object* o = conversation.Find(name);
    T* view = o ? o->GetComponent<T>() : nullptr;
    if (!view) return nullptr;
    o->size = kCanvas;
    o->position = {0, 0};
    return view;
}

float SeatX(int seat, float halfWidth) {
    const float x = GuestDef::GuestDef::GUEST_POSITION_X[static_cast<size_t>(seat)];
    const float limit = kCanvas.x * 0.5f - halfWidth - 10;
    return std::clamp(x, -limit, limit);
}

void BuildSeat(Object& conversation, int seat) {
    const std::string suffix = kSeatSuffix[seat];
    if (auto* enter = View<EnterGuestEvent>(conversation, "EnterEvent" + suffix)) {
        const Vec2 at{SeatX(seat, kSeatWindow.x * 0.5f), kSeatWindowY};
        enter->_guestText = Ref<Text>(&Window(enter->GetObject(), "GuestWindow", TALK_GUEST_IMAGE,
                                              at, kSeatWindow, 1, false));
        TapArea(enter->GetObject(), *enter, at, kSeatWindow);
    }
    if (auto* message = View<ExitMessageGuestEvent>(conversation, "ExitMessageEvent" + suffix)) {
        const Vec2 at{SeatX(seat, kSeatWindow.x * 0.5f), kSeatWindowY};
        const Vec2 bill{SeatX(seat, kBill.x * 0.5f), kBillY};
        Text& guest = Window(message->GetObject(), "GuestWindow", TALK_GUEST_IMAGE, at, kSeatWindow,
                             1, false);
        message->_guestText = Ref<Text>(&guest);
        message->_guestObj = guest.GetObject().Parent()->GetRef();
        Text& bill_ =
            Window(message->GetObject(), "OyajiWindow", TALK_OYAJI_IMAGE, bill, kBill, 1, true);
        message->_oyajiText = Ref<Text>(&bill_);
        // Either window takes the goodbye, tapped or slid over; the stall between them stays
        // tappable.
        Ref<GuestEvent> ref(message);
        TapArea(message->GetObject(), *message, at, kSeatWindow).AddComponent<SlideTap>().event =
            ref;
        TapArea(*bill_.GetObject().Parent(), *message, {0, 0}, kBill)
            .AddComponent<SlideTap>()
            .event = ref;
        Cue(*guest.GetObject().Parent());
    }
    auto wide = [&](GuestEvent& e) {
        e._guestText = Ref<Text>(&Window(e.GetObject(), "GuestWindow", TALK_GUEST_WIDE_IMAGE,
                                         {0, kWideGuestY}, kWideGuest, 0, false));
        e._oyajiText = Ref<Text>(&Window(e.GetObject(), "OyajiWindow", TALK_OYAJI_WIDE_IMAGE,
                                         {0, kWideOyajiY}, kWideOyaji, 0, true));
        // The clock stands still meanwhile: a tap anywhere turns the page.
        TapArea(e.GetObject(), e, {0, 0}, kCanvas);
    };
    if (auto* talk =
            View<ExitConversationGuestEvent>(conversation, "ExitConversationEvent" + suffix))
        wide(*talk);
    if (auto* advice = View<AdviseGuestEvent>(conversation, "AdviseEvent" + suffix)) wide(*advice);
}

void BuildPart(const MainSceneParts& parts) {
    World::BuildScope scope;
    if (Object* conversation = parts.mainView.Find("Conversation")) {
        // Over the whole stall and its menu row (the wide views' tap area covers the row, so
        // no page opens while a conversation holds the clock), but under the menu pages and
        // the popups: a page opened over the stall hides a waiting farewell like the rest.
        conversation->SetParent(&parts.mainView,
                                static_cast<int>(parts.mainView.Children().size()));
        BuildGuestEventViews(*conversation);
    }
    Object::Create("EndingManager").AddComponent<Ending::EndingManager>();
}
}  // namespace

void BuildGuestEventViews(Object& conversation) {
    for (int seat = 0; seat < 3; ++seat) BuildSeat(conversation, seat);
}

void RegisterEventScreen() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AddMainScenePart(BuildPart);
}

}  // namespace Yorrel::Scene::Main::Event
