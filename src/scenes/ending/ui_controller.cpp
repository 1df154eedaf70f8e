#include "scenes/ending/ui_controller.hpp"

#include <any>

#include "app/intent_manager.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Ending {
using namespace engine;

void UIController::ShowEnding(Intent intent) {
    const bool prolog = intent.IsProlog;
    if (auto* intents = IntentManager::Instance())
        intents->SetIntent(SceneNames::Ending, std::move(intent));
    World::Get().LoadSceneAsync(SceneNames::Ending, LoadSceneMode::Additive);
    if (!prolog)
        if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->HideBanner();
}

namespace {
void ShowText(Object* holder, const std::string& message) {
    if (!holder || message.empty()) return;
    if (auto* text = holder->GetComponent<Text>()) {
        text->SetText(message);
        // The story column is laid out by height and scrolls until its end is in view: the
        // text object must be as tall as the wrapped story, or its end is cut off unseen.
        if (Engine::Exists()) {
            TextStyle style = text->style;
            style.color = text->color;
            const float height =
                Engine::Get().GetRenderer().MeasureText(message, style, holder->size.x).y;
            if (height > holder->size.y) holder->size.y = height;
        }
    }
    holder->SetActive(true);
}
}  // namespace

void UIController::Start() {
    // The ending lies over everything, so the back key is its own before any screen below
    // (loaded earlier, so updated earlier) can take it: it is read ahead of every Update.
    if (Engine::Exists()) {
        AddSubscription(Engine::Get().EveryUpdate().Subscribe([this] {
            if (IsActiveAndEnabled() && Utility::IsDownBackKey()) OnClickReturn();
        }));
    }
    IntentManager* intents = IntentManager::Instance();
    std::optional<std::any> taken = intents ? intents->GetIntent(SceneNames::Ending) : std::nullopt;
    const Intent* request = taken ? std::any_cast<Intent>(&*taken) : nullptr;
    if (!request) {
        Log::Error("NO INTENT RECEIVED.");
        // The bare template, visible, so its return button can still take the player back.
        if (auto* group = GetObject().GetComponent<CanvasGroup>()) group->alpha = 1.0f;
        return;
    }
    _intent = *request;
    if (Image* bg = background.Get(); bg && _intent->Background) {
        bg->SetSprite(_intent->Background);
        bg->SetNativeSize();
    }
    if (Image* still = stillImage.Get(); still && _intent->StillImage) {
        still->SetSprite(_intent->StillImage);
        still->SetNativeSize();
        Object& frame = *still->GetObject().Parent();
        frame.size = {STILL_FRAME_WIDTH, STILL_FRAME_HEIGHT};
        // Wide enough for the frame; the frame crops the rest.
        const float w = still->GetObject().size.x;
        if (w > 0) still->GetObject().scale = Vec2{STILL_FRAME_WIDTH / w, STILL_FRAME_WIDTH / w};
        frame.SetActive(true);
    }
    ShowText(messageBeforeStill.Get(), _intent->MessageBeforeStill);
    ShowText(messageAfterStill.Get(), _intent->MessageAfterStill);

    if (_intent->EnableFadeIn) {
        UI::CanvasFader::Begin(GetObject(), false, sceneTransitionTime, false);
    } else {
        // Fully visible in the very first frame, not one frame later.
        CanvasGroup* group = GetObject().GetComponent<CanvasGroup>();
        if (!group) group = &GetObject().AddComponent<CanvasGroup>();
        group->alpha = 1.0f;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM(_intent->BgmId);
}

void UIController::OnClickReturn() {
    if (_isLeaving) return;
    _isLeaving = true;
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    Object* mask = transitionMask.Get();
    if (mask) {
        mask->SetActive(true);
        if (auto* group = mask->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
        if (auto* rect = mask->GetComponent<Graphic>()) rect->raycastTarget = true;
    }
    if (mask && _intent && _intent->EnableFadeOut) {
        UI::CanvasFader::Begin(*mask, false, sceneTransitionTime, false,
                               Bound(*this, &UIController::Finish));
        return;
    }
    Finish();
}

void UIController::Finish() {
    if (_intent && _intent->CallbackComplete) {
        // Moved out first: the callback may load scenes that remove this controller.
        auto callback = std::move(_intent->CallbackComplete);
        _intent->CallbackComplete = nullptr;
        callback();
    }
    const std::string scene =
        GetObject().GetScene() ? GetObject().GetScene()->Name() : SceneNames::Ending;
    World::Get().UnloadScene(scene);
}

}  // namespace Yorrel::Scene::Ending
