/*
 * Drives the title from its first fade to leaving it. Start queues the music, the held house-ad
 * load and two timer chains: one soon enables the start button, the other fades in the logo and
 * then keeps the prompt blinking. Overlays are created from templates under one parent and
 * remembered in references; IsInTitle reads these to decide who owns the back key. Update then
 * opens or closes the leave-app menu, while the selection handles its own closing in LateUpdate.
 */
#include "scenes/title/title_ui_controller.hpp"

#include "app/back_key_menu.hpp"
#include "app/main_app_event_handler.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "data/links.hpp"
#include "engine/bound.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "services/house_ad_manager.hpp"
#include "ui/canvas_fader.hpp"
#include "ui/language_canvas.hpp"

namespace Yorrel::Scene::Title {
using namespace engine;

namespace {
// An object marked for destruction counts as closed, even while its pointer can still be read.
bool IsOpen(const Object* o) { return o && !o->IsDestroying(); }
}  // namespace

// Defaults fill only the templates left unset, so a builder can supply others. The scenario
// template has no default, which is why its use is guarded.
void TitleUIController::Awake() {
    if (!_backKeyMenuTemplate) _backKeyMenuTemplate = BackKeyMenu::Create;
    if (!_selectLanguageCanvasTemplate)
        _selectLanguageCanvasTemplate =
            Halvo::Localize::UI::LanguageSettingsButtonController::CreateLanguageCanvas;
    if (Object* button = _mainButton.Get()) button->SetActive(false);
}

void TitleUIController::Start() {
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM(SoundManager::BGM::Main);
    if (World::Get().HasScene(SceneNames::HouseAd)) {
        _houseAdAsync = World::Get().LoadSceneAsync(SceneNames::HouseAd, LoadSceneMode::Additive);
        // Held so that the ad cannot appear before the timer below has activated the consent step.
        _houseAdAsync->allowSceneActivation = false;
    }
    FadeInUIElements();
    auto showMainButton = [](TitleUIController& s) {
        if (Object* dialog = s._aTTDialogCanvas.Get()) dialog->SetActive(true);
        // Released before the start button is enabled: a held load blocks those queued after it,
        // so OnPlay's load of "Main" would otherwise never run.
        if (s._houseAdAsync) s._houseAdAsync->allowSceneActivation = true;
        if (Object* button = s._mainButton.Get()) button->SetActive(true);
    };
    Timers::After(&GetObject(), SHOW_MAIN_BUTTON_DELAY, Bound(*this, showMainButton), true);
}

// The logo starts at 0.5 s and takes 3 s, so the prompt first appears at about 3.5 s. Without a
// logo it starts at 0.5 s.
void TitleUIController::FadeInUIElements() {
    auto fadeInLogo = [](TitleUIController& s) {
        Object* logo = s._logoImage.Get();
        if (!logo) {
            s.FadeTouchToStart();
            return;
        }
        UI::CanvasFader::Begin(*logo, false, LOGO_TRANSITION, true,
                               Bound(s, &TitleUIController::FadeTouchToStart));
    };
    Timers::After(&GetObject(), UIELEMENT_PREWAIT, Bound(*this, fadeInLogo), true);
}

// Keeps itself going through timers: each fade-out schedules the next call, and the cycle ends
// once the prompt no longer exists.
void TitleUIController::FadeTouchToStart() {
    Object* prompt = _touchToStart.Get();
    if (!prompt) return;
    // One cycle: in (0.5 s), fully visible (3 s), out (0.5 s); each wait runs alongside its
    // fade, so the next fade-in starts as soon as the prompt has gone.
    UI::CanvasFader::Begin(*prompt, false, TOUCHTOSTART_TRANSITION, true);
    auto fadeOut = [](TitleUIController& s) {
        Object* p = s._touchToStart.Get();
        if (!p) return;
        UI::CanvasFader::Begin(*p, true, TOUCHTOSTART_TRANSITION, true);
        Timers::After(&s.GetObject(), TOUCHTOSTART_TRANSITION,
                      Bound(s, &TitleUIController::FadeTouchToStart), true);
    };
    Timers::After(&GetObject(), TOUCHTOSTART_TRANSITION + TOUCHTOSTART_INTERVAL,
                  Bound(*this, fadeOut), true);
}

void TitleUIController::OnPlay() {
    // A tap is dropped, not remembered, while the consent step still exists.
    if (_aTTDialogCanvas) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    World::Get().LoadScene(SceneNames::Main);
}

bool TitleUIController::IsInTitle() const {
    // The house-ad dialog over the title takes the back key itself.
    if (Halvo::Ads::HouseAdManager::IsDialogOpen()) return false;
    return !IsOpen(_backKeyMenu ? &_backKeyMenu->GetObject() : nullptr) &&
           !IsOpen(_selectScenarioCanvasInstance.Get()) &&
           !IsOpen(_selectLanguageCanvasInstance.Get());
}

Object& TitleUIController::OverlayParent() {
    if (Object* p = _overlayParent.Get()) return *p;
    return GetObject();
}

void TitleUIController::Update() {
    BackKeyMenu* menu = _backKeyMenu.Get();
    const bool menuOpen = menu && IsOpen(&menu->GetObject());
    // The two branches exclude each other, so one key press cannot open the menu and close it
    // again. With the selection open neither applies; its LateUpdate runs after this check, so the
    // press that closes it does not also open the menu.
    if (IsInTitle()) {
        if (!Utility::IsDownBackKey()) return;
        Object& created = _backKeyMenuTemplate(&OverlayParent());
        BackKeyMenu* m = created.GetComponent<BackKeyMenu>();
        _backKeyMenu = Ref<BackKeyMenu>(m);
        if (m)
            m->SetBackKeyMenu(UiKit::SystemText("EXIT_TITLE_TEXT"),
                              Bound(*this, &TitleUIController::LeaveApp));
    } else if (menuOpen && Utility::IsDownBackKey()) {
        menu->GetObject().Destroy();
        _backKeyMenu.Reset();
    }
}

// The menu goes first because a minimised app keeps running: the player who returns finds the
// title, not the old question.
void TitleUIController::LeaveApp() {
    if (BackKeyMenu* menu = _backKeyMenu.Get()) menu->GetObject().Destroy();
    _backKeyMenu.Reset();
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    if (engine.GetBackend().LeavesToBackground()) {
        engine.GetBackend().Minimize();
        return;
    }
    // On the desktop a minimised window without a taskbar is lost, and the next start
    // would be a second copy: save as on leaving, then end.
    MainAppEventHandler::OnAppInactiveEvent().OnNext();
    engine.Quit();
}

void TitleUIController::OnPointerDownSelectScenarioButton(Vec2 position) {
    _pointerDownedPosition = position;
}

void TitleUIController::OnPointerUpSelectScenarioButton(Vec2 position) {
    // Exactly 20 still counts as a tap: moving by (12, 16) gives 20 and opens the selection,
    // moving by (15, 20) gives 25 and is ignored as a drag.
    if ((position - _pointerDownedPosition).Length() > ALLOWABLE_RADIUS) return;
    if (!_selectScenarioCanvasTemplate) return;
    // Replaces a selection that is still there, so two never lie on top of each other.
    if (Object* open = _selectScenarioCanvasInstance.Get()) open->Destroy();
    _selectScenarioCanvasInstance = _selectScenarioCanvasTemplate(&OverlayParent()).GetRef();
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
}

void TitleUIController::OnClickLanguageSettingsButton() {
    if (Object* open = _selectLanguageCanvasInstance.Get()) open->Destroy();
    // Needs no check of the template, since Awake has filled it.
    _selectLanguageCanvasInstance = _selectLanguageCanvasTemplate(&OverlayParent()).GetRef();
}

void TitleUIController::OnClickOfficialAd() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    // Read again at the click, so an empty link is handled here even though the builder hides the
    // button in that case.
    const std::string link = Json::ConfiguredLink(MORE_GAMES_LINK_KEY);
    if (link.empty()) {
        Log::Info("title: no maker's page configured in the master data");
        return;
    }
    Device::OpenUrl(link);
}

}  // namespace Yorrel::Scene::Title
