/*
 * Runs the splash on flags that timers set and Update polls. Start decides whether this is a first
 * launch and, if it is not, begins the held title load at once. Update waits for the sound to end,
 * then starts the hand-over a single time; on a first launch it shows the opening story and loads
 * the title behind it. Both routes end in OnCallbackComplete.
 */
#include "scenes/title/splash_ui_controll.hpp"

#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "engine/bound.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "scenes/ending/intent_builder.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Splash {
using namespace engine;

void SplashUIControll::Start() {
    Time::SetVSync(false);
    Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    const auto* save = SaveData::SaveManager::Instance();
    // Having no save manager counts as a first launch too, so the opening story is shown.
    _isInit = !(save && save->IsSaveInited);
    if (!_isInit) AsyncLoadTitle();
    Timers::After(&GetObject(), SOUND_DELAY, Bound(*this, [](SplashUIControll& s) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Splash);
        // Set even when there is no sound manager, otherwise Update would wait forever.
        s._isStartSound = true;
    }));
    Timers::After(&GetObject(), TRANSITION_DELAY,
                  Bound(*this, [](SplashUIControll& s) { s._isReadyToTransition = true; }));
}

void SplashUIControll::Update() {
    if (_isStartTransition || !_isStartSound || !_isReadyToTransition) return;
    auto* sound = SoundManager::Instance();
    const AudioChannel* channel =
        sound ? sound->GetSEAudioSource(SoundManager::SE::Splash) : nullptr;
    // A 2 s sound started at 1 s holds the hand-over until about 3 s, although the transition
    // delay ends at 1.5 s.
    if (channel && channel->IsPlaying()) return;

    _isStartTransition = true;
    UI::CanvasFader::Begin(GetObject(), true, FADE_OUT_TIME, false);
    if (!_isInit) {
        OnCallbackComplete();
        return;
    }
    if (Engine::Exists()) Engine::Get().clearColor = Color::Hex(0x000000);
    Ending::IntentBuilder builder;
    builder.SetOpening().SetIsProloge(true).SetFadeIn(true).SetCallbackComplete(
        Bound(*this, &SplashUIControll::OnCallbackComplete));
    Ending::UIController::ShowEnding(builder.GetIntent());
    AsyncLoadTitle();
}

void SplashUIControll::AsyncLoadTitle() {
    _async = World::Get().LoadSceneAsync(SceneNames::Title, LoadSceneMode::Single);
    _async->allowSceneActivation = false;
}

void SplashUIControll::OnCallbackComplete() {
    // A held load blocks every load queued after it, so a second, direct load of the title
    // would never run: release the held one whenever there is one.
    if (_async && !_async->isDone) {
        _async->allowSceneActivation = true;
        return;
    }
    if (_isInit) World::Get().LoadScene(SceneNames::Title);
}

}  // namespace Yorrel::Scene::Splash
