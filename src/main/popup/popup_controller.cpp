/*
 * Carries a popup from hidden to removed: Awake hides it, Show activates it and fades it in, a tap
 * or the back key starts the fade-out, and Remove reports the close and destroys the object. Both
 * ways of closing go through OnTouchedClose, where _closing admits only the first.
 */
#include "main/popup/popup_controller.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "main/popup/popup_manager.hpp"
#include "main/popup/popup_title_animator.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Main::Event::Popup {
using namespace engine;

void PopupController::Awake() {
    GetObject().SetActive(false);
    if (Button* close = _closeButton.Get())
        close->AddListener(Bound(*this, &PopupController::OnTouchedClose));
}

void PopupController::Update() {
    // The popup is the innermost layer until it has faded out: while it fades the key does
    // nothing, rather than reaching the stall's return-to-title menu behind it.
    if (!Utility::IsDownBackKey()) return;
    Button* close = _closeButton.Get();
    // Without a close button the back key does nothing here.
    if (close && close->interactable) OnTouchedClose();
}

void PopupController::Show() {
    Object& self = GetObject();
    // Awake left the object inactive, so it is activated before the fade and the title animation
    // start.
    self.SetActive(true);
    UI::CanvasFader::Begin(self, false, FADE_SECONDS, true);
    if (PopupTitleAnimator* title = _popupTitle.Get()) title->StartAnim();
}

void PopupController::OnTouchedClose() {
    Button* close = _closeButton.Get();
    // A second tap during the fade would otherwise start another fade and report the close twice.
    if (_closing || (close && !close->interactable)) return;
    _closing = true;
    if (close) close->interactable = false;
    UI::CanvasFader::Begin(GetObject(), true, FADE_SECONDS, true,
                           Bound(*this, &PopupController::Remove));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
}

void PopupController::Remove() {
    // The manager is told while this popup still exists; destruction comes after.
    PopupManager::OnClosePopup();
    GetObject().Destroy();
}

}  // namespace Yorrel::Scene::Main::Event::Popup
