/*
 * Plays one stored conversation as a small state machine driven by taps. StartExitEvent clears the
 * state of the last run, shows the first page itself and fades the canvas in; each tap then calls
 * NextPageExitEvent, which shows the line at _pageIndex or, past the last one, hands over to
 * EndExitEvent. _isExitStart marks the closing fade and blocks further pages until the next start.
 * The builder must have filled in the refs first, though an empty one merely skips its step.
 */
#include "main/event/guest_event_reproduction.hpp"

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/event/guest_event_screen.hpp"
#include "ui/canvas_fader.hpp"
#include "ui/invisible_graphic.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

namespace {
void SetText(engine::Object* window, const std::string& text) {
    if (!window) return;
    if (engine::Object* t = window->Find("Text"))
        if (auto* label = t->GetComponent<engine::Text>()) label->SetText(text);
}
// Fading out is skipped for a window that has no CanvasGroup or already stands at alpha 0, as the
// silent speaker's does on the first page. Fading in has no such test.
void Fade(engine::Object* window, bool out) {
    if (!window) return;
    if (out) {
        auto* group = window->GetComponent<engine::CanvasGroup>();
        if (!group || group->alpha == 0.0f) return;
    }
    UI::CanvasFader::Begin(*window, out, GuestEventReproduction::CONVERSATION_APPEARANCE_TIME,
                           false);
}
}  // namespace

void GuestEventReproduction::StartExitEvent(int guestId, int guchiId,
                                            Json::Entity::PopLevel popLv) {
    _guestId = guestId;
    _guchiId = guchiId;
    _pageIndex = 0;
    // Must be cleared before the NextPageExitEvent call below, which returns at once while it is
    // still set from the last run.
    _isExitStart = false;
    // Ending a replay fades only the canvas, so the last speaker's window keeps its alpha and
    // would show up again here without this.
    for (engine::Object* w : {_guestWindowObj.Get(), _oyajiWindowObj.Get()})
        if (w)
            if (auto* group = w->GetComponent<engine::CanvasGroup>()) group->alpha = 0.0f;
    ShowGuest(popLv);
    if (engine::Object* canvas = _eventCanvas.Get()) canvas->SetActive(true);
    NextPageExitEvent();
    if (engine::Object* canvas = _eventCanvas.Get())
        UI::CanvasFader::Begin(*canvas, false, CONVERSATION_APPEARANCE_TIME, false);
}

void GuestEventReproduction::ShowGuest(Json::Entity::PopLevel level) {
    engine::Image* image = _guestImage.Get();
    if (!image) return;
    image->SetSprite(Utility::GetGuestTilt(_guestId, level));
    // Without a sprite there is no native size to place by, so the old size and position stay.
    if (!image->sprite) return;
    image->SetNativeSize();
    engine::Object& o = image->GetObject();
    // Needs the size set just above. Half the height goes into y, so a picture 100 taller is
    // centred 50 higher and its lower edge stays put whatever its height. Index 1 is the middle
    // seat.
    o.position = {GuestDef::GuestDef::GUEST_POSITION_X[1],
                  (GuestDef::GuestDef::GUEST_POSITION_Y + o.size.y) * 0.5f};
}

void GuestEventReproduction::NextPageExitEvent() {
    if (_isExitStart) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const auto* lines = json ? json->ExitConversationEvents().get(
                                   GameDef::GetExitConversationEvent(_guestId, _guchiId))
                             : nullptr;
    const int count = lines ? static_cast<int>(lines->size()) : 0;
    // The first line's own feeling level replaces the picture chosen from popLv, which therefore
    // lasts only when there are no lines.
    if (_pageIndex == 0 && count > 0)
        ShowGuest(static_cast<Json::Entity::PopLevel>(lines->begin()->second.feel_lv));
    if (_pageIndex >= count) {
        EndExitEvent();
        return;
    }
    const Json::Entity::ExitEvent* line = lines->get(_pageIndex);
    // Advanced before the null test, so a missing line costs one tap and cannot hold the replay on
    // the same page.
    ++_pageIndex;
    if (!line) return;
    if (line->talk_type == Json::Entity::TalkType::Oyaji) {
        Fade(_guestWindowObj.Get(), true);
        SetText(_oyajiWindowObj.Get(), line->talk());
        Fade(_oyajiWindowObj.Get(), false);
    } else {
        SetText(_guestWindowObj.Get(), line->talk());
        Fade(_guestWindowObj.Get(), false);
        Fade(_oyajiWindowObj.Get(), true);
    }
}

void GuestEventReproduction::EndExitEvent() {
    if (_isExitStart) return;
    // Set before the fade starts: from here taps and a second call do nothing, and IsPlaying is
    // already false while the canvas is still visible.
    _isExitStart = true;
    if (engine::Object* c = _eventCanvas.Get())
        UI::CanvasFader::Begin(*c, true, CONVERSATION_APPEARANCE_TIME, false,
                               engine::Bound(*c, [](engine::Object& o) { o.SetActive(false); }));
}

bool GuestEventReproduction::IsPlaying() const {
    const engine::Object* canvas = _eventCanvas.Get();
    return canvas && canvas->ActiveInHierarchy() && !_isExitStart;
}

GuestEventReproduction& BuildGuestEventReproduction(engine::Object& parent) {
    using namespace engine;
    World::BuildScope scope;
    Object& canvas = Object::Create("ExitEventReproduction", &parent);
    canvas.size = {720, 1280};
    canvas.AddComponent<CanvasGroup>().alpha = 0.0f;
    auto& dim = canvas.AddComponent<ColorRect>();
    dim.color = Color::Hex(0x10162E, 0.6f);
    Object& guest = Object::Create("Guest", &canvas);
    auto& image = guest.AddComponent<Image>();
    image.raycastTarget = false;
    auto window = [&](const char* name, const char* picture, float y, Vec2 size, bool keeper) {
        Object& w = Object::Create(name, &canvas);
        w.position = {0, y};
        w.size = size;
        w.AddComponent<CanvasGroup>().alpha = 0.0f;
        auto& img = w.AddComponent<Image>();
        img.raycastTarget = false;
        img.sprite = Sprite::Load(picture);
        Object& t = Object::Create("Text", &w);
        // The text box leaves 28 free on either side and sits a little above the middle: in the
        // 660 by 224 guest window it is 604 wide and 140.8 high, raised by 17.92.
        t.size = {size.x - 56, size.y * 0.7f - 16};
        t.position = {0, size.y * 0.08f};
        auto& text = t.AddComponent<Text>();
        text.color = keeper ? Color::Hex(0xfbf3e2) : Color::Hex(0x3a2412);
        text.style.fontSize = 28;
        text.style.hAlign = HAlign::Center;
        text.style.vAlign = VAlign::Middle;
        return w.GetRef();
    };
    auto& replay = canvas.AddComponent<GuestEventReproduction>();
    replay._guestWindowObj = window("GuestWindow", TALK_GUEST_WIDE_IMAGE, 390, {660, 224}, false);
    replay._oyajiWindowObj = window("OyajiWindow", TALK_OYAJI_WIDE_IMAGE, -400, {660, 204}, true);
    replay._eventCanvas = canvas.GetRef();
    replay._guestImage = Ref<Image>(&image);
    // Created last, so it lies over the picture and both windows, whose images take no raycasts
    // themselves.
    Object& tap = Object::Create("TapArea", &canvas);
    tap.size = canvas.size;
    tap.AddComponent<UI::InvisibleGraphic>();
    tap.AddComponent<Button>().AddListener(
        Bound(replay, &GuestEventReproduction::NextPageExitEvent));
    canvas.SetActive(false);
    return replay;
}

}  // namespace Yorrel::Scene::Main::Event::Guest
