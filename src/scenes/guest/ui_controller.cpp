/*
 * Runs the guest book page from its slide-in to its removal. Start connects the grid's taps to the
 * detail view and the end of the title bar's slide-out to OnCompleteHandler; Update polls the back
 * key. Closing has two stages: onClickBackBtn sets _isClosing and starts the slide, and
 * OnCompleteHandler destroys the page. From the first stage on, _isClosing blocks taps, the back
 * key and a second close.
 */
#include "scenes/guest/ui_controller.hpp"

#include "app/game_manager.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "main/event/guest_event_reproduction.hpp"
#include "scenes/guest/detail_view_controller.hpp"
#include "scenes/guest/guchi_view_controller.hpp"
#include "scenes/guest/guest_container_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

namespace {
/// A popup over the page takes the back key first.
bool PopupOpen() {
    if (!GameManager::IsInstance()) return false;
    const Object* popups = GameManager::Instance()->_popupLayer.Get();
    return popups && popups->ChildCount() > 0;
}
}  // namespace

void UIController::Start() {
    tabCanvasChild = Ref<UI::TabCanvasChild>(GetObject().GetComponent<UI::TabCanvasChild>());
    Ref<UIController> self(this);
    if (GuestContainerController* grid = guestContainer.Get())
        AddSubscription(grid->onClick.Subscribe([self](int id) {
            UIController* page = self.Get();
            if (!page || page->_isClosing) return;
            if (DetailViewController* detail = page->_detailView.Get()) detail->ShowDetailView(id);
        }));
    if (UI::TitlebarSlider* bar = titleSlider.Get()) {
        bar->SlideIn();
        AddSubscription(bar->OnSlideOut.Subscribe(Bound(self, &UIController::OnCompleteHandler)));
    }
}

void UIController::Update() {
    // Returns before the key is read, so a press meant for a popup does not also close a layer of
    // the page.
    if (_isClosing || PopupOpen()) return;
    if (::Yorrel::Utility::IsDownBackKey()) OnBackKey();
}

// The layers are tested from innermost to outermost, and each press ends at the first open one.
// With the complaint view open over the detail view, one press closes only the complaint view;
// testing the detail view first would close the wrong layer.
void UIController::OnBackKey() {
    auto* replay = _replay.Get();
    if (replay && replay->IsPlaying()) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
        replay->EndExitEvent();
        return;
    }
    GuchiViewController* guchi = _guchiView.Get();
    if (guchi && guchi->IsShown()) {
        guchi->Close();
        return;
    }
    DetailViewController* detail = _detailView.Get();
    if (detail && detail->IsShown()) {
        detail->CloseDetailView();
        return;
    }
    onClickBackBtn();
}

void UIController::onClickBackBtn() {
    // Already on its way out: a second close would restart the slide and report twice.
    if (_isClosing) return;
    _isClosing = true;
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnFadeout();
    if (Object* bg = background.Get()) bg->SetActive(false);
    // Without a title bar no slide-out will be reported, so the handler is called directly;
    // otherwise the page would stay in its closing state.
    if (UI::TitlebarSlider* bar = titleSlider.Get())
        bar->SlideOut();
    else
        OnCompleteHandler();
}

void UIController::OnCompleteHandler() {
    // A repeated call during destruction stops here, so the tab is not notified twice and no
    // second interstitial is requested.
    if (GetObject().IsDestroying()) return;
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnDeactivated();
    GetObject().Destroy();
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowInterstitial();
}

}  // namespace Yorrel::Scene::Guest
