#pragma once
// Fades a whole screen group in or out by driving the alpha of the canvas group on its
// target, frame by frame, on the unscaled clock or the scaled one.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace Yorrel::UI {

class CanvasFader : public engine::Component {
public:
    enum class FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };

    /// Starts a fade of `target`'s canvas group (one is added when the target has none):
    /// from alpha 1 to 0 when `isFadeOut`, else from 0 to 1, over `duration` seconds of
    /// unscaled time (`ignoreTimeScale`) or scaled time. `onFinished` runs once, in the
    /// frame the alpha leaves (0, 1). Reuses the target's fader, restarting any fade it runs.
    static CanvasFader& Begin(engine::Object& target, bool isFadeOut, float duration,
                              bool ignoreTimeScale = true, std::function<void()> onFinished = {});

    FadeState State() const { return _fadeState; }

    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    FadeState _fadeState = FadeState::None;
    float _duration = 0.0f;
    bool _ignoreTimeScale = true;
    std::function<void()> _onFinished;
};

}  // namespace Yorrel::UI
