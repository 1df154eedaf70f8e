#pragma once
// The first screen: sets the frame pacing, plays the splash sound, shows the opening story
// on the first launch of the playing scenario, then hands over to the title.
#include <memory>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
struct AsyncOperation;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Splash {

class SplashUIControll : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 45;
    /// Seconds until the splash sound, and until the splash may hand over.
    static constexpr float SOUND_DELAY = 1.0f;
    static constexpr float TRANSITION_DELAY = 1.5f;
    static constexpr float FADE_OUT_TIME = 0.25f;

    engine::Ref<engine::Object> _logo;

    /// Starts loading "Title" in the background, held until released.
    void AsyncLoadTitle();
    /// The hand-over to the title (also the opening story's completion).
    void OnCallbackComplete();

    bool IsInit() const { return _isInit; }
    bool IsStartTransition() const { return _isStartTransition; }

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::AsyncOperation> _async;
    bool _isInit = false;
    bool _isReadyToTransition = false;
    bool _isStartSound = false;
    bool _isStartTransition = false;
};

}  // namespace Yorrel::Scene::Splash
