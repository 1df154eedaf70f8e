#pragma once
// The ending scene: a story text over a background, optionally a still and a second text,
// with music; loaded on top of the scene that asks for it and unloaded when left. Its
// request comes through IntentManager under "Ending".
#include <optional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "scenes/ending/intent.hpp"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Ending {

class UIController : public engine::Component {
public:
    /// Size of the frame the still is shown in.
    static constexpr float STILL_FRAME_WIDTH = 544.0f;
    static constexpr float STILL_FRAME_HEIGHT = 328.0f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> stillImage;
    /// Text objects (with an engine::Text), inactive in the template.
    engine::Ref<engine::Object> messageBeforeStill;
    engine::Ref<engine::Object> messageAfterStill;
    /// Full-screen cover: transparent and letting touches through until the player leaves.
    engine::Ref<engine::Object> transitionMask;
    /// Seconds of the fades.
    float sceneTransitionTime = 0.5f;

    /// The only way into the scene: stores the request and loads "Ending" on top of the
    /// current scenes. Every request but the first-launch opening hides the banner.
    static void ShowEnding(Intent intent);

    /// The return button and the back key. Only the first press counts: the request's
    /// callback runs once and the scene unloads once.
    void OnClickReturn();

    bool IsLeaving() const { return _isLeaving; }
    const std::optional<Intent>& CurrentIntent() const { return _intent; }

    void Start() override;

private:
    void Finish();
    std::optional<Intent> _intent;
    bool _isLeaving = false;
};

}  // namespace Yorrel::Scene::Ending
