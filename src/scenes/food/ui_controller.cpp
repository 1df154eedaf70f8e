/*
 * Closes the page in two stages. The back button and the polled back key meet in one guarded
 * method, which starts the title bar's slide-out and waits for its event. The page object is
 * destroyed in that event's handler, or at once when there is no bar to wait for.
 */
#include "scenes/food/ui_controller.hpp"

#include "app/game_manager.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Food {
using namespace engine;

namespace {
/// A popup or an ending over the page takes the back key first.
bool CoveredByALayer() {
    if (World::Get().GetScene(SceneNames::Ending)) return true;
    if (!GameManager::IsInstance()) return false;
    const Object* popups = GameManager::Instance()->_popupLayer.Get();
    return popups && popups->ChildCount() > 0;
}
}  // namespace

void UIController::Start() {
    tabCanvasChild = Ref<UI::TabCanvasChild>(GetObject().GetComponent<UI::TabCanvasChild>());
    if (UI::TitlebarSlider* bar = titleSlider.Get()) bar->SlideIn();
}

void UIController::Update() {
    if (!CoveredByALayer() && ::Yorrel::Utility::IsDownBackKey()) onClickBackBtn();
}

void UIController::onClickBackBtn() {
    if (_isClosing) return;
    // Set before the other steps, so a second press during the slide-out neither repeats the sound
    // nor subscribes the handler again.
    _isClosing = true;
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnFadeout();
    if (Object* layer = layer1.Get()) layer->SetActive(false);
    UI::TitlebarSlider* bar = titleSlider.Get();
    if (!bar) {
        OnCompleteHandler();
        return;
    }
    Ref<UIController> self(this);
    // Subscribed before the slide starts, so the completion cannot be raised with no one
    // listening.
    AddSubscription(bar->OnSlideOut.Subscribe(Bound(self, &UIController::OnCompleteHandler)));
    bar->SlideOut();
}

void UIController::OnCompleteHandler() {
    // The object still exists after Destroy has been called, so a repeated completion ends here
    // instead of reporting the closing twice.
    if (GetObject().IsDestroying()) return;
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnDeactivated();
    GetObject().Destroy();
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowInterstitial();
}

}  // namespace Yorrel::Scene::Food
