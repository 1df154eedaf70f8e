/*
 * Builds the settings page as an object tree and wires it to the page's controller.
 * BuildSettingPage makes the root with the controller first, since the helpers bind buttons to it
 * and store references to what they create in its fields. The switch rows, wide buttons and
 * version line go under one layer; the title bar and the hidden panels are siblings of that layer.
 * Switch pictures, state texts and the version number are still unset when the build returns; the
 * controller's Start fills them in.
 */
#include "scenes/setting/setting_page.hpp"

#include <string>

#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "data/json_manager.hpp"
#include "data/links.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/help/help_window.hpp"
#include "scenes/setting/ui_controller.hpp"
#include "ui/button01.hpp"
#include "ui/pages/page_templates.hpp"
#include "ui/pages/page_title_bar.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Setting {
using namespace engine;

namespace {
// Positions on this page are offsets from the parent's centre with y growing upward, so a heading
// at 420 stands above a close button at -430.
constexpr Vec2 kCanvas{720, 1280};
constexpr Vec2 kFrame{700, 1040};
constexpr float kFrameY = -70;
// The controller works out the dot's travel from the sizes of the track and the dot, so a change
// here moves both end positions too.
constexpr Vec2 kTrack{132, 64};
constexpr Vec2 kDot{56, 56};
constexpr Vec2 kWide{440, 84};
const Color kInk = Color::Hex(0x3a2412);
const Color kRule = Color::Hex(0xc9a878);

using UiKit::Decoration;

/// A wide button with its label, sized for the longer captions of the five languages.
Button& LongButton(Object& parent, const std::string& name, const std::string& key, Vec2 position,
                   UIController& ui, void (UIController::*handler)()) {
    // The kit's button comes with its own size and label; both are widened here. The label gets
    // 440 - 40 = 400, which leaves 20 free at each end.
    Button& b = UiKit::WideButton(parent, name, key, position);
    Object& o = b.GetObject();
    o.size = kWide;
    if (Object* label = o.Find("Label")) label->size = {kWide.x - 40, 70};
    o.AddComponent<UI::Button01>();
    b.AddListener(Bound(ui, handler));
    return b;
}

/// One switch row: the caption at the left, the track and its dot at the right; the whole
/// track is the button.
void SwitchRow(Object& parent, const std::string& name, const std::string& key, float y,
               UIController& ui, void (UIController::*handler)(), Ref<Image>& button,
               Ref<Image>& dot) {
    // The name is the stem for the row's parts: "Bgm" gives "BgmRow", "BgmButton" and "BgmDot".
    Object& row = Object::Create(name + "Row", &parent);
    row.size = {600, 96};
    row.position = {0, y};
    Text& caption = UiKit::SystemLabel(row, "Label", key, {-110, 0}, {360, 80}, 32, kInk);
    caption.style.hAlign = HAlign::Left;
    Object& rule = Object::Create("Rule", &row);
    rule.size = {600, 2};
    // Half the row's height of 96, so the line runs along the bottom edge.
    rule.position = {0, -48};
    rule.AddComponent<ColorRect>().color = kRule;

    // "On" or "Off" beside the track, written when the switch is drawn.
    Text& state = UiKit::Label(row, UIController::STATE_TEXT, "", {104, 0}, {90, 60}, 24, kInk);
    state.style.hAlign = HAlign::Right;
    // The track must stay a direct child of the row, beside the state text: ReplaceButtonSprites
    // goes from the button to its parent and looks the text up there by name.
    Object& track = Object::Create(name + "Button", &row);
    track.size = kTrack;
    track.position = {220, 0};
    Image& trackImage = track.AddComponent<Image>();
    Button& b = track.AddComponent<Button>();
    b.targetGraphic = Ref<Image>(&trackImage);
    b.AddListener(Bound(ui, handler));
    // Written straight into the controller's field that the caller passed in; without it the
    // switch could be tapped but never redrawn.
    button = Ref<Image>(&trackImage);

    Object& knob = Object::Create(name + "Dot", &row);
    knob.size = kDot;
    // Only a starting place. The first draw moves the dot to one end of the track, 34 to the left
    // or right of it.
    knob.position = track.position;
    Image& knobImage = knob.AddComponent<Image>();
    // The dot lies over the track, and would otherwise take the taps meant for the button below
    // it.
    knobImage.raycastTarget = false;
    dot = Ref<Image>(&knobImage);
}

/// A panel over the page with a heading, a body text and a close button; hidden at first.
Object& InfoPanel(Object& root, const std::string& name, const std::string& headingKey,
                  const std::string& bodyKey, float bodySize, UIController& ui,
                  void (UIController::*close)()) {
    // The panel covers the whole canvas, so while it is shown the page's own buttons are out of
    // reach.
    Object& panel = Object::Create(name, &root);
    panel.size = kCanvas;
    panel.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.55f);  // swallows touches
    Image& frame =
        Decoration(panel, "Frame", "Common/Textures/ui/page_frame", {0, -20}, {660, 1000});
    Object& box = frame.GetObject();
    Text& heading = UiKit::SystemLabel(box, "Heading", headingKey, {0, 420}, {560, 64}, 38, kInk);
    heading.style.bold = true;
    Object& rule = Object::Create("Rule", &box);
    rule.size = {540, 3};
    rule.position = {0, 382};
    rule.AddComponent<ColorRect>().color = kRule;
    // Centred at -20 with a height of 760, the text area reaches from 360, just under the rule at
    // 382, down to -400, above the close button's centre at -430.
    Text& body = UiKit::SystemLabel(box, "Body", bodyKey, {0, -20}, {560, 760}, bodySize, kInk);
    body.style.hAlign = HAlign::Left;
    body.style.vAlign = VAlign::Top;
    body.style.lineSpacing = 1.2f;
    Button& b = UiKit::WideButton(box, name + "CloseButton", "BUTTON_CLOSE_TEXT", {0, -430});
    b.GetObject().AddComponent<UI::Button01>();
    b.AddListener(Bound(ui, close));
    // Hidden through its own active flag, which the controller later reads to decide what the back
    // key closes.
    panel.SetActive(false);
    return panel;
}
/// The save-code panel: what a code is, copy and paste, a line for how it went, and the
/// question before a pasted save replaces the stall (over the panel, hidden at first).
Object& SaveCodePanel(Object& root, UIController& ui) {
    Object& panel = Object::Create("SaveCodePanel", &root);
    panel.size = kCanvas;
    panel.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.55f);  // swallows touches
    Image& frame =
        Decoration(panel, "Frame", "Common/Textures/ui/page_frame", {0, -20}, {660, 1000});
    Object& box = frame.GetObject();
    Text& heading =
        UiKit::SystemLabel(box, "Heading", "SETTING_SAVE_CODE_TEXT", {0, 420}, {560, 64}, 38, kInk);
    heading.style.bold = true;
    Object& rule = Object::Create("Rule", &box);
    rule.size = {540, 3};
    rule.position = {0, 382};
    rule.AddComponent<ColorRect>().color = kRule;
    Text& body = UiKit::SystemLabel(box, "Body", "SETTING_SAVE_CODE_BODY_TEXT", {0, 210},
                                    {560, 320}, 24, kInk);
    body.style.hAlign = HAlign::Left;
    body.style.vAlign = VAlign::Top;
    body.style.lineSpacing = 1.2f;
    // The two buttons are 84 high and 106 apart, which leaves a gap of 22. The lower one ends at
    // -228, and the status area below begins at -245.
    LongButton(box, "CopySaveCodeButton", "SETTING_SAVE_CODE_COPY_TEXT", {0, -80}, ui,
               &UIController::OnClickCopySaveCode);
    LongButton(box, "PasteSaveCodeButton", "SETTING_SAVE_CODE_PASTE_TEXT", {0, -186}, ui,
               &UIController::OnClickPasteSaveCode);
    Text& status = UiKit::Label(box, "Status", "", {0, -310}, {560, 130}, 22, kInk);
    status.style.vAlign = VAlign::Top;
    // A refusal puts two lines here, the second being the checker's reason, whose length is not
    // fixed; hence the wrapping and the tall area.
    status.style.wrap = true;
    ui._saveCodeStatus = Ref<Text>(&status);
    Button& close =
        UiKit::WideButton(box, "SaveCodePanelCloseButton", "BUTTON_CLOSE_TEXT", {0, -430});
    close.GetObject().AddComponent<UI::Button01>();
    close.AddListener(Bound(ui, &UIController::OnClickDismissSaveCode));

    // A child of the panel, so it can't be seen without it. Its own flag is separate, though:
    // hiding the panel alone would leave the question marked as shown for the next opening.
    Object& confirm = Object::Create("SaveCodeConfirm", &panel);
    confirm.size = kCanvas;
    confirm.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.45f);
    Image& card = Decoration(confirm, "Frame", "Common/Textures/ui/page_frame", {0, 0}, {600, 520});
    Object& cardBox = card.GetObject();
    Text& question = UiKit::SystemLabel(cardBox, "Question", "SETTING_SAVE_CODE_CONFIRM_TEXT",
                                        {0, 80}, {500, 260}, 28, kInk);
    question.style.lineSpacing = 1.2f;
    Button& yes = UiKit::WideButton(cardBox, "ConfirmPasteButton", "SETTING_SAVE_CODE_REPLACE_TEXT",
                                    {-130, -160});
    yes.GetObject().AddComponent<UI::Button01>();
    // The only button here that leads to an import; pasting by itself just checks the code and
    // shows this question.
    yes.AddListener(Bound(ui, &UIController::OnClickConfirmPaste));
    Button& no = UiKit::WideButton(cardBox, "CancelPasteButton", "SETTING_SAVE_CODE_CANCEL_TEXT",
                                   {130, -160});
    no.GetObject().AddComponent<UI::Button01>();
    no.AddListener(Bound(ui, &UIController::OnClickCancelPaste));
    confirm.SetActive(false);
    ui._saveCodeConfirmObj = confirm.GetRef();
    panel.SetActive(false);
    return panel;
}
}  // namespace

Object& BuildSettingPage(Object* parent) {
    // Held until the function returns, so the whole tree is created within the scope.
    World::BuildScope scope;
    Object& root = Object::Create("SettingCanvas", parent);
    root.size = kCanvas;
    root.AddComponent<CanvasGroup>();
    // The controller looks for this component on its own object in Start, so both belong on the
    // root.
    root.AddComponent<UI::TabCanvasChild>();
    auto& ui = root.AddComponent<UIController>();
    // Loaded before the controller starts, because its first drawing of the switches picks from
    // these four sprites.
    ui.BUTTON_ON = Sprite::Load("Common/Textures/ui/toggle_on");
    ui.BUTTON_OFF = Sprite::Load("Common/Textures/ui/toggle_off");
    ui.DOT_ON = Sprite::Load("Common/Textures/ui/toggle_dot_on");
    ui.DOT_OFF = Sprite::Load("Common/Textures/ui/toggle_dot_off");
    // Only stored here. The controller calls it on a tap and passes the page's parent, so the help
    // becomes a sibling of this page and not a part of it.
    ui._helpTemplate = Main::Help::HelpWindow::BuildForSettings;

    Object& layer1 = Object::Create("Layer1", &root);
    layer1.size = kCanvas;
    // The group covers this layer only: when closing makes it transparent, the title bar stays
    // visible for its slide out.
    ui.layer1CanvasGroup = Ref<CanvasGroup>(&layer1.AddComponent<CanvasGroup>());
    Image& frame =
        Decoration(layer1, "PageFrame", "Common/Textures/ui/page_frame", {0, kFrameY}, kFrame);
    frame.GetObject().AddComponent<ColorRect>().color =
        Color::Hex(0x000000, 0.0f);  // no taps through to the stall

    // The rows stand at 330, 220 and 110; y is carried on from call to call, so inserting a row
    // shifts everything below it.
    float y = 330;
    SwitchRow(layer1, "Bgm", "SETTING_BGM_TEXT", y, ui, &UIController::OnClickBgm, ui.bgmButton,
              ui.bgmDot);
    SwitchRow(layer1, "Se", "SETTING_SE_TEXT", y -= 110, ui, &UIController::OnClickSe, ui.seButton,
              ui.seDot);
    SwitchRow(layer1, "Push", "SETTING_NOTIFICATION_TEXT", y -= 110, ui, &UIController::OnClickPush,
              ui.pushButton, ui.pushDot);

    // From 110 to -20 for the first wide button; the following ones are 106 apart, at -126, -232
    // and -338.
    y -= 130;
    LongButton(layer1, "HelpButton", "SETTING_HELP_TEXT", {0, y}, ui, &UIController::OnClickHelp);
    LongButton(layer1, "StaffButton", "SETTING_STAFF_TEXT", {0, y -= 106}, ui,
               &UIController::OnClickShowStaff);
    LongButton(layer1, "LicenseButton", "SETTING_LICENSE_TEXT", {0, y -= 106}, ui,
               &UIController::OnClickShowLicense);
    Button& privacy = LongButton(layer1, "PrivacyPolicyButton", "SETTING_PRIVACY_TEXT",
                                 {0, y -= 106}, ui, &UIController::OnClickPrivacyPolicy);
    // A placeholder is no policy to show; the save code then takes its place.
    const bool hasPolicy = !Json::ConfiguredLink(UIController::PRIVACY_LINK_KEY).empty();
    // Decided once, while building. The button is created either way and only hidden.
    privacy.GetObject().SetActive(hasPolicy);
    // Takes back the hidden button's step: y returns from -338 to -232, and the save code lands on
    // -338. With a policy it goes to -444.
    if (!hasPolicy) y += 106;
    LongButton(layer1, "SaveCodeButton", "SETTING_SAVE_CODE_TEXT", {0, y -= 106}, ui,
               &UIController::OnClickShowSaveCode);

    // The format as the master data has it; the page fills the version in when it starts.
    const Json::JsonManager* json = Json::JsonManager::Instance();
    // Without master data or without this entry the format is a bare "{0}", so the line still
    // shows the version by itself.
    const auto* format = json ? json->System().get(VERSION_TEXT_KEY) : nullptr;
    // The frame's lower edge is at -70 - 520 = -590, so the text sits 56 above it, at -534.
    Text& version = UiKit::Label(layer1, "VersionText", format ? format->message() : "{0}",
                                 {0, kFrameY - kFrame.y / 2 + 56}, {520, 40}, 24, kInk);
    ui.versionText = Ref<Text>(&version);

    // The bar's back button and the back key end in the same handler, so closing takes one path.
    ui.titleSlider = Ref<UI::TitlebarSlider>(&UI::BuildPageTitleBar(
        root, kCanvas, "SETTING_TITLE_TEXT", Bound(ui, &UIController::onClickBackBtn)));

    // The panels come after the layer and the title bar so that they lie over both.
    ui._staffObj = InfoPanel(root, "StaffPanel", "SETTING_STAFF_TEXT", "SETTING_STAFF_BODY_TEXT",
                             28, ui, &UIController::OnClickDismissStaff)
                       .GetRef();
    ui._licenseObj =
        InfoPanel(root, "LicensePanel", "SETTING_LICENSE_TEXT", "SETTING_LICENSE_BODY_TEXT", 21, ui,
                  &UIController::OnClickDismissLicense)
            .GetRef();
    ui._saveCodeObj = SaveCodePanel(root, ui).GetRef();
    return root;
}

// Hands over the function, not a finished page; nothing is built by this call.
void RegisterSettingPage() {
    UI::PageTemplates::Register(SceneHolder::GameScene::Setting, BuildSettingPage);
}

}  // namespace Yorrel::Scene::Setting
