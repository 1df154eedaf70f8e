#include "main/event/guest_event.hpp"

#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"
#include "main/event/guest_event_manager.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

void GuestEvent::SetGuestText(const std::string& text) {
    _guestString = text;
    if (engine::Text* t = _guestText.Get()) t->SetText(text);
}

void GuestEvent::SetOyajiText(const std::string& text) {
    _oyajiString = text;
    if (engine::Text* t = _oyajiText.Get()) t->SetText(text);
}

engine::Object* GuestEvent::GuestWindow() const {
    engine::Text* t = _guestText.Get();
    return t ? t->GetObject().Parent() : nullptr;
}

engine::Object* GuestEvent::OyajiWindow() const {
    engine::Text* t = _oyajiText.Get();
    return t ? t->GetObject().Parent() : nullptr;
}

uint32_t GuestEvent::BeginRun() {
    _running = true;
    return ++_run;
}

void GuestEvent::Finish() {
    if (!_running) return;
    _running = false;
    ++_run;  // fades still under way belong to a finished run now
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
    GuestEventManager::OnEndEvent(this);
    engine::Object& o = GetObject();
    if (o.ActiveSelf()) o.SetActive(false);
}

void GuestEvent::Skip() {
    _running = true;
    Finish();
}

void GuestEvent::OnDisable() {
    if (!_running) return;
    OnCutShort();
    if (GetObject().IsDestroying()) {
        // Removed with the scene: whoever waits for the completion is going too (and may
        // already be gone), so nobody is called; the clock still runs again.
        _running = false;
        _onComplete = nullptr;
        return;
    }
    Finish();
}

}  // namespace Yorrel::Scene::Main::Event::Guest
