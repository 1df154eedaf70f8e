/*
 * Shows one guest slot by choosing a sprite, or a flat rectangle when there is none, and driving
 * the opacity of a canvas group. ApplyPicture sets the slot's size, which Initialize then uses for
 * placement, while Show and Hide both run through Fade.
 */
#include "main/guest/guest_viewer.hpp"

#include "app/game_def.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"

namespace Yorrel::Scene::Main::Guest {

void GuestViewer::Awake() {
    engine::Object& o = GetObject();
    // References assigned beforehand are kept; only empty ones are looked up on this object.
    if (!_image) _image = engine::Ref<engine::Image>(o.GetComponent<engine::Image>());
    if (!_fallback) _fallback = engine::Ref<engine::ColorRect>(o.GetComponent<engine::ColorRect>());
    if (!_group) _group = engine::Ref<engine::CanvasGroup>(o.GetComponent<engine::CanvasGroup>());
}

void GuestViewer::ApplyPicture(int guestId, int level) {
    auto sprite = Utility::GetCharaSprite(guestId, level);
    engine::Object& o = GetObject();
    o.size = sprite ? engine::Vec2{sprite->Width(), sprite->Height()} : FALLBACK_SIZE;
    if (engine::Image* img = _image.Get()) img->SetSprite(sprite);
    if (engine::ColorRect* f = _fallback.Get()) f->SetEnabled(sprite == nullptr);
}

void GuestViewer::Initialize(int guestId, int currentLevel, int pos) {
    ApplyPicture(guestId, currentLevel);
    // A position outside 0 to 2 falls back to seat 0, keeping the table lookup in bounds.
    const int seat = pos >= 0 && pos < 3 ? pos : 0;
    engine::Object& o = GetObject();
    // Needs the size ApplyPicture has just set: a picture 100 units taller moves y by 50.
    o.position = {GuestDef::GuestDef::GUEST_POSITION_X[seat],
                  (GuestDef::GuestDef::GUEST_POSITION_Y + o.size.y) * 0.5f};
}

void GuestViewer::UpdateFeelLvImage(int guestId, int feelLv) { ApplyPicture(guestId, feelLv); }

void GuestViewer::SetGrayOut(bool isGray) {
    const engine::Color c = isGray ? _gray : engine::Color::White();
    if (engine::Image* img = _image.Get()) img->color = c;
    if (engine::ColorRect* f = _fallback.Get()) {
        // Only the colour changes; the rectangle keeps its own alpha.
        const float a = f->color.a;
        f->color = isGray ? engine::Color{0.2f, 0.2f, 0.2f, a} : engine::Color::Hex(0xb07850, a);
    }
}

float GuestViewer::Alpha() const {
    const engine::CanvasGroup* g = _group.Get();
    return g ? g->alpha : 1.0f;
}

void GuestViewer::Fade(float to, float duration, std::function<void()> callback) {
    engine::CanvasGroup* g = _group.Get();
    // Here the callback runs before Fade returns, so callers must be ready for it at once.
    if (!g || duration <= 0.0f) {
        if (g) g->alpha = to;
        if (callback) callback();
        return;
    }
    // Starts from the present alpha, so hiding a half-shown guest begins at 0.5 without a jump.
    auto& t = engine::Tweens::Value(
        &GetObject(), g->alpha, to, duration,
        engine::Bound(*g, [](engine::CanvasGroup& group, float v) { group.alpha = v; }));
    t.SetUnscaled().SetEase(engine::Ease::Linear);
    if (callback) t.OnComplete(std::move(callback));
}

void GuestViewer::Show(bool isFade, std::function<void()> callback) {
    if (isFade) {
        // A faded entrance restarts from invisible, whatever the alpha was.
        if (engine::CanvasGroup* g = _group.Get()) g->alpha = 0.0f;
    }
    Fade(1.0f, isFade ? GUEST_FADEIN_DURATION : 0.0f, std::move(callback));
}

void GuestViewer::Hide(bool isFade, std::function<void()> callback) {
    Fade(0.0f, isFade ? GUEST_FADEOUT_DURATION : 0.0f, std::move(callback));
}

}  // namespace Yorrel::Scene::Main::Guest
