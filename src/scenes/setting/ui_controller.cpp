/*
 * Runs the settings page from its opening to its removal. Start draws the switches from the save's
 * flags; each switch then flips its flag and redraws itself. A pasted save code is checked first,
 * kept in _pasted while the player is asked, and passed on only after a yes. Update polls for a
 * code that arrives late and sends the back key to the topmost open panel, or else closes the
 * page. Closing waits for the title bar to slide out before the page is destroyed and the banner
 * returns.
 */
#include "scenes/setting/ui_controller.hpp"

#include <string>

#include "app/app_version.hpp"
#include "app/save_transfer.hpp"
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
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "main/help/ui_controller.hpp"
#include "save/save_manager.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Setting {
using namespace engine;

namespace {
// Without a sound manager the page works on in silence.
void Play(SoundManager::SE se) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(se);
}

/// Replaces every "{0}" of `format` with `value`.
std::string FillIn(std::string format, const std::string& value) {
    // The search goes on behind the inserted text, so a value that itself contains "{0}" is not
    // filled again and the loop ends. "v{0}" with "1.2" becomes "v1.2".
    for (size_t at = format.find("{0}"); at != std::string::npos;
         at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

// A reference that is unset or whose object is gone is passed over.
void SetShown(const Ref<Object>& o, bool shown) {
    if (Object* p = o.Get()) p->SetActive(shown);
}
bool Shown(const Ref<Object>& o) {
    const Object* p = o.Get();
    // The object's own flag, whatever its parents are. Update's order of checks relies on each
    // dismissal clearing the flag of what it closes.
    return p && p->ActiveSelf();
}
}  // namespace

void UIController::Start() {
    // Must come before InitializeButtonSprites, which draws nothing without it.
    _save = SaveManager::Instance();
    _tabCanvasChild = Ref<UI::TabCanvasChild>(GetObject().GetComponent<UI::TabCanvasChild>());
    if (UI::TitlebarSlider* bar = titleSlider.Get()) bar->SlideIn();
    // The label's text is both the format and the result: once filled, the placeholder is gone, so
    // this works once per page.
    if (Text* version = versionText.Get()) version->SetText(FillIn(version->text, AppVersion()));
    InitializeButtonSprites();
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->HideBanner();
}

void UIController::Update() {
    // Stands before the early returns below, so an answer is still picked up while the help is
    // open.
    if (_awaitingPaste && Engine::Exists()) PollPaste();
    // Only the stall's view and this page under the parent: anything more (the help) takes
    // the back key itself.
    const Object* parent = GetObject().Parent();
    if (_isClosing || !parent || parent->ChildCount() != 2) return;
    if (!::Yorrel::Utility::IsDownBackKey()) return;
    // From the top down: the question lies over the save-code panel, so one press takes back the
    // question and the next closes the panel.
    if (Shown(_saveCodeConfirmObj))
        OnClickCancelPaste();
    else if (Shown(_saveCodeObj))
        OnClickDismissSaveCode();
    else if (Shown(_staffObj))
        OnClickDismissStaff();
    else if (Shown(_licenseObj))
        OnClickDismissLicense();
    else
        onClickBackBtn();
}

void UIController::InitializeButtonSprites() {
    if (!_save) return;
    // The save stores "disabled" flags while the drawing takes "on", hence the negation here and
    // in the handlers.
    ReplaceButtonSprites(!_save->SystemMenu.isBgmDisabled, bgmButton.Get(), bgmDot.Get());
    ReplaceButtonSprites(!_save->SystemMenu.isSeDisabled, seButton.Get(), seDot.Get());
    ReplaceButtonSprites(!_save->SystemMenu.isNotificationDisabled, pushButton.Get(),
                         pushDot.Get());
}

void UIController::ReplaceButtonSprites(bool sw, Image* button, Image* dot) {
    if (button) button->SetSprite(sw ? BUTTON_ON : BUTTON_OFF);
    // The caption needs the button to find its row; without a button it is left as it was.
    if (Object* row = button ? button->GetObject().Parent() : nullptr)
        if (Object* state = row->Find(STATE_TEXT))
            if (auto* text = state->GetComponent<Text>())
                text->SetText(UiKit::SystemText(sw ? "SETTING_ON_TEXT" : "SETTING_OFF_TEXT"));
    if (!dot) return;
    dot->SetSprite(sw ? DOT_ON : DOT_OFF);
    Object& knob = dot->GetObject();
    if (const Object* track = button ? &button->GetObject() : nullptr) {
        // Half the free width less a margin of 4: (132 - 56) / 2 - 4 = 34. With the track at 220
        // the dot goes to 254 for on and 186 for off.
        const float reach = (track->size.x - knob.size.x) / 2.0f - 4.0f;
        knob.position = {track->position.x + (sw ? reach : -reach), track->position.y};
    }
}

void UIController::OnClickBgm() {
    Play(SoundManager::SE::Select);
    if (!_save) return;
    // The flag and the picture change even when there is no sound manager; only the music part
    // below is then skipped.
    _save->SystemMenu.isBgmDisabled = !_save->SystemMenu.isBgmDisabled;
    ReplaceButtonSprites(!_save->SystemMenu.isBgmDisabled, bgmButton.Get(), bgmDot.Get());
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (_save->SystemMenu.isBgmDisabled) {
        sound->StopBGM();
        return;
    }
    // The scenario being played has its own music; the additional one is not the main theme.
    const Json::JsonManager* json = Json::JsonManager::Instance();
    // The table is keyed by the id as text. Missing master data and an unknown id both give null
    // and end in the main theme.
    const auto* scenario =
        json ? json->Scenarios().get(std::to_string(_save->PlayingScenarioId)) : nullptr;
    if (scenario) {
        sound->PlayBGM(scenario->bgm_id);
    } else {
        Log::Error("settings: no scenario " + std::to_string(_save->PlayingScenarioId) +
                   " for its music; the main theme plays");
        sound->PlayBGM(SoundManager::BGM::Main);
    }
}

void UIController::OnClickSe() {
    // Before the flip, so switching effects off is still heard.
    Play(SoundManager::SE::Select);
    if (!_save) return;
    _save->SystemMenu.isSeDisabled = !_save->SystemMenu.isSeDisabled;
    ReplaceButtonSprites(!_save->SystemMenu.isSeDisabled, seButton.Get(), seDot.Get());
}

void UIController::OnClickPush() {
    Play(SoundManager::SE::Select);
    if (!_save) return;
    // Read when the next notification would be scheduled.
    _save->SystemMenu.isNotificationDisabled = !_save->SystemMenu.isNotificationDisabled;
    ReplaceButtonSprites(!_save->SystemMenu.isNotificationDisabled, pushButton.Get(),
                         pushDot.Get());
}

void UIController::OnClickHelp() {
    // The controller can run without a help template; the button then does nothing.
    if (_isClosing || !_helpTemplate) return;
    Object* parent = GetObject().Parent();
    // One help at a time: a second tap would stack another window over the first.
    if (!parent || parent->ChildCount() != 2) return;
    Play(SoundManager::SE::Select);
    Object& help = _helpTemplate(parent);
    // Whatever parent the template chose, the window must count as a child of this one: the count
    // of 3 is what blocks a second help and hands over the back key.
    if (help.Parent() != parent) help.SetParent(parent);
    if (auto* ui = help.GetComponentInChildren<Main::Help::UIController>(true))
        ui->_isFromConfigWindow = true;
}

void UIController::OnClickShowStaff() {
    Play(SoundManager::SE::Select);
    SetShown(_staffObj, true);
}

void UIController::OnClickDismissStaff() {
    Play(SoundManager::SE::Back);
    SetShown(_staffObj, false);
}

void UIController::OnClickShowLicense() {
    Play(SoundManager::SE::Select);
    SetShown(_licenseObj, true);
}

void UIController::OnClickDismissLicense() {
    Play(SoundManager::SE::Back);
    SetShown(_licenseObj, false);
}

void UIController::OnClickPrivacyPolicy() {
    const std::string link = Json::ConfiguredLink(PRIVACY_LINK_KEY);
    // The button is hidden when the page is built without a link; the link is read anew here, so
    // an empty one is still handled.
    if (link.empty()) {
        Log::Info("settings: no privacy policy link configured in the master data");
        return;
    }
    Device::OpenUrl(link);
}

void UIController::OnClickShowSaveCode() {
    Play(SoundManager::SE::Select);
    // Clears the outcome of an earlier copy or paste, which would read as a fresh result.
    if (Text* status = _saveCodeStatus.Get()) status->SetText("");
    SetShown(_saveCodeObj, true);
}

void UIController::OnClickDismissSaveCode() {
    Play(SoundManager::SE::Back);
    // Drops a checked save that was not confirmed and stops the polling, so that a late answer
    // can't raise the question over a closed panel.
    _pasted.reset();
    _awaitingPaste = false;
    SetShown(_saveCodeConfirmObj, false);
    SetShown(_saveCodeObj, false);
}

void UIController::OnClickCopySaveCode() {
    // Both a missing engine and a refused write count as a failed copy; the code is exported only
    // if the engine exists.
    const bool copied =
        Engine::Exists() && Engine::Get().GetBackend().SetClipboardText(SaveTransfer::ExportCode());
    Play(copied ? SoundManager::SE::Select : SoundManager::SE::Error);
    if (Text* status = _saveCodeStatus.Get())
        status->SetText(UiKit::SystemText(copied ? "SETTING_SAVE_CODE_COPIED_TEXT"
                                                 : "SETTING_SAVE_CODE_NO_CLIPBOARD_TEXT"));
}

void UIController::OnClickPasteSaveCode() {
    std::string text;
    if (!Engine::Exists() || !Engine::Get().GetBackend().GetClipboardText(text)) {
        // No text yet is not a failure while the platform is asking. PollPaste then takes over,
        // and both ways end in CheckPasted.
        if (Engine::Exists() && Engine::Get().GetBackend().ClipboardAsking()) {
            // The page asks the player for the code; it arrives in a later frame.
            Play(SoundManager::SE::Select);
            _awaitingPaste = true;
            if (Text* status = _saveCodeStatus.Get()) status->SetText("");
            return;
        }
        Play(SoundManager::SE::Error);
        if (Text* status = _saveCodeStatus.Get())
            status->SetText(UiKit::SystemText("SETTING_SAVE_CODE_NO_CLIPBOARD_TEXT"));
        return;
    }
    CheckPasted(text);
}

void UIController::PollPaste() {
    // Update has made sure that the engine exists.
    Backend& backend = Engine::Get().GetBackend();
    std::string text;
    if (backend.GetClipboardText(text)) {
        // Cleared before the check, so one answer is checked once.
        _awaitingPaste = false;
        CheckPasted(text);
    } else if (!backend.ClipboardAsking()) {
        _awaitingPaste = false;  // the player closed the box
    }
}

void UIController::CheckPasted(const std::string& text) {
    SaveData::StoreImage image;
    // An empty reason means the code is good and the image is filled. Otherwise the reason's first
    // letter is raised for display, as "bad length" to "Bad length"; the log keeps it as given.
    if (std::string why = SaveTransfer::CheckCode(text, image); !why.empty()) {
        Log::Info("settings: pasted save code refused: " + why);
        Play(SoundManager::SE::Error);
        // The reason as the checker gives it, under the player's own words for the refusal.
        if (why[0] >= 'a' && why[0] <= 'z') why[0] = char(why[0] - 'a' + 'A');
        if (Text* status = _saveCodeStatus.Get())
            status->SetText(UiKit::SystemText("SETTING_SAVE_CODE_REFUSED_TEXT") + "\n" + why);
        return;
    }
    Play(SoundManager::SE::Select);
    // Nothing is replaced yet; the image waits here for the answer.
    _pasted = std::move(image);
    SetShown(_saveCodeConfirmObj, true);
}

void UIController::OnClickConfirmPaste() {
    // A second tap finds nothing pending and does nothing.
    if (!_pasted) return;
    Play(SoundManager::SE::Select);
    SaveTransfer::RequestImport(std::move(*_pasted));
    // Needed after the move: an optional that was moved from still holds a value, and would pass
    // the check above again.
    _pasted.reset();
    SetShown(_saveCodeConfirmObj, false);
}

void UIController::OnClickCancelPaste() {
    Play(SoundManager::SE::Back);
    // Only the question goes; the save-code panel stays open for another try.
    _pasted.reset();
    SetShown(_saveCodeConfirmObj, false);
}

void UIController::onClickBackBtn() {
    if (_isClosing) return;
    // Set first, since a second run would subscribe again and start another slide. It also keeps
    // Update from handling further back keys.
    _isClosing = true;
    Play(SoundManager::SE::Back);
    if (UI::TabCanvasChild* child = _tabCanvasChild.Get()) child->OnFadeout();
    // The content vanishes and stops reacting at once, while the title bar is still moving.
    if (CanvasGroup* group = layer1CanvasGroup.Get()) {
        group->interactable = false;
        group->alpha = 0.0f;
    }
    UI::TitlebarSlider* bar = titleSlider.Get();
    // With no bar there is no slide to wait for, so the page finishes right away.
    if (!bar) {
        OnCompleteHandler();
        return;
    }
    // Subscribed before the slide starts, so its end can't be missed.
    AddSubscription(bar->OnSlideOut.Subscribe(Bound(*this, &UIController::OnCompleteHandler)));
    bar->SlideOut();
}

void UIController::OnCompleteHandler() {
    // A repeated call must not deactivate and destroy the page twice.
    if (GetObject().IsDestroying()) return;
    if (UI::TabCanvasChild* child = _tabCanvasChild.Get()) child->OnDeactivated();
    GetObject().Destroy();
    // The counterpart of HideBanner in Start.
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowBanner();
}

}  // namespace Yorrel::Scene::Setting
