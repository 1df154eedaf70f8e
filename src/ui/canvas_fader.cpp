#include "ui/canvas_fader.hpp"

#include <utility>

#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"

namespace Yorrel::UI {

CanvasFader& CanvasFader::Begin(engine::Object& target, bool isFadeOut, float duration,
                                bool ignoreTimeScale, std::function<void()> onFinished) {
    CanvasFader* fader = target.GetComponent<CanvasFader>();
    if (!fader) fader = &target.AddComponent<CanvasFader>();
    fader->SetEnabled(true);
    engine::CanvasGroup* group = target.GetComponent<engine::CanvasGroup>();
    // A target built without a group would otherwise never fade; give it one.
    if (!group) group = &target.AddComponent<engine::CanvasGroup>();
    fader->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    group->alpha = isFadeOut ? 1.0f : 0.0f;
    fader->_duration = duration;
    fader->_fadeState = isFadeOut ? FadeState::FadeOut : FadeState::FadeIn;
    fader->_ignoreTimeScale = ignoreTimeScale;
    fader->_onFinished = std::move(onFinished);
    return *fader;
}

void CanvasFader::Update() {
    if (_fadeState == FadeState::None) return;
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        _fadeState = FadeState::None;
        SetEnabled(false);
        return;
    }
    const float direction = _fadeState == FadeState::FadeIn ? 1.0f : -1.0f;
    if (_duration <= 0.0f) {
        // No division by zero: a fade without duration ends at its end value at once.
        group->alpha = direction > 0 ? 1.0f : 0.0f;
    } else {
        const float dt =
            _ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        group->alpha += (1.0f / _duration) * dt * direction;
    }
    // Done when the alpha reaches the end it is heading for. (Testing only "left (0, 1)"
    // would end a fade-out at once, still opaque, on a frame of 0 seconds.)
    if (direction > 0 ? group->alpha < 1.0f : group->alpha > 0.0f) return;
    group->alpha = direction > 0 ? 1.0f : 0.0f;
    // Settle first: the callback may start the next fade on this same fader.
    auto finished = std::exchange(_onFinished, nullptr);
    _fadeState = FadeState::None;
    SetEnabled(false);
    if (finished) finished();
}

}  // namespace Yorrel::UI
