/*
 * Animates one puff from Awake to its own removal. The rise and growth run beside two fades in
 * sequence: a timer starts the fade-out when the fade-in's time is up, and the end of that fade
 * destroys the object.
 */
#include "main/oden/pot_steam.hpp"

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/tween.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Main::PotStream {

void PotSteam::Awake() {
    engine::Object& o = GetObject();
    auto& random = engine::Random::Shared();
    const int x = random.Range(-135, 134);
    const int y = random.Range(-190, -156);
    const engine::Vec2 place{static_cast<float>(x), static_cast<float>(y)};
    // With a place of y -170 the puff starts at -250 and rises back by RISE.
    o.position = {place.x, place.y - RISE};
    o.scale = {0.25f, 0.25f};
    SetAlpha(0.0f);
    engine::Tweens::Value(&o, 0.0f, 1.0f, FADE_IN_TIME, engine::Bound(*this, &PotSteam::SetAlpha));
    engine::Tweens::LocalMove(o, place, ANIME_TIME);
    engine::Tweens::Scale(o, engine::Vec2{1.0f, 1.0f}, ANIME_TIME);
    // 2.5 s in plus 7.5 s out equals ANIME_TIME, so the puff vanishes as its rise ends; change the
    // three together.
    engine::Timers::After(&o, FADE_IN_TIME, engine::Bound(*this, &PotSteam::FadeOut));
}

void PotSteam::FadeOut() {
    // Starts from the alpha reached by then, so the fade does not jump.
    engine::Tweens::ValueFrom(&GetObject(), engine::Bound(*this, &PotSteam::Alpha), 0.0f,
                              FADE_OUT_TIME, engine::Bound(*this, &PotSteam::SetAlpha))
        .OnComplete(engine::Bound(*this, &PotSteam::CompleteHandler));
}

void PotSteam::CompleteHandler() { GetObject().Destroy(); }

float PotSteam::Alpha() const {
    const auto* g = GetObject().GetComponent<engine::Graphic>();
    return g ? g->color.a : 0.0f;
}

void PotSteam::SetAlpha(float a) {
    // Writes every graphic on the object, which lets Alpha read just one.
    for (auto* g : GetObject().GetComponents<engine::Graphic>()) g->color.a = a;
}

}  // namespace Yorrel::Scene::Main::PotStream
