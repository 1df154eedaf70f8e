/*
 * Builds the language selection canvas and handles its buttons. A click on the settings button
 * replaces any canvas it opened before with a new one from its template. Each language button then
 * sets its language through LocalizeManager and closes the canvas it sits in, which the close
 * button and the back key also do. Closing destroys the root object, so nothing is kept between
 * two openings.
 */
#include "ui/language_canvas.hpp"

#include <algorithm>

#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "engine/bound.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "localize/font_face.hpp"
#include "localize/localize_manager.hpp"
#include "localize/system_language_converter.hpp"

namespace Halvo::Localize::UI {
using namespace engine;

void LanguageCanvasController::Update() {
    if (Yorrel::Utility::IsDownBackKey()) Close();
}

void LanguageCanvasController::Close() { GetObject().Destroy(); }

// The canvas is built with a button for every language, and the ones not on offer hide themselves
// here. Positions are fixed by then, so a hidden button leaves its slot empty.
void LanguageButtonController::Start() {
    const auto& available = SystemLanguageConverter::AvailableLanguageList();
    if (std::find(available.begin(), available.end(), language) == available.end())
        GetObject().SetActive(false);
}

// The controller is looked up through the parents because it sits on the canvas root. Without one
// above it, the button still sets the language and closes nothing.
void LanguageButtonController::OnClickLanguageButton() {
    LocalizeManager::SetLanguage(language);
    if (auto* canvas = GetObject().GetComponentInParent<LanguageCanvasController>())
        canvas->Close();
}

void LanguageSettingsButtonController::Awake() {
    if (auto* b = GetObject().GetComponent<Button>())
        AddSubscription(b->onClick.Subscribe([this] { OnClickLanguageSettingsButton(); }));
}

void LanguageSettingsButtonController::OnClickLanguageSettingsButton() {
    // At most one canvas per settings button: the reference is empty on the first click or once
    // the earlier canvas is gone.
    if (Object* open = selectLanguageCanvasInstance.Get()) open->Destroy();
    if (auto* sound = Yorrel::SoundManager::Instance())
        sound->PlaySE(Yorrel::SoundManager::SE::Select);
    // With no canvasParent, the climb ends at the topmost ancestor, so the canvas isn't placed
    // inside the settings button's own part of the tree.
    Object* parent = canvasParent.Get();
    if (!parent) {
        parent = &GetObject();
        while (parent->Parent()) parent = parent->Parent();
    }
    selectLanguageCanvasInstance = Ref<Object>(&selectLanguageCanvasTemplate(parent));
}

namespace {
/// Each language written in itself, so anyone can find theirs.
const char* OwnName(Language l) {
    switch (l) {
        case Language::Jp:
            return "日本語";
        case Language::Cn:
            return "简体中文";
        case Language::Tw:
            return "繁體中文";
        case Language::Kr:
            return "한국어";
        case Language::En:
            return "English";
    }
    // Reached only by a value outside the cases above; the button then has an empty label.
    return "";
}
}  // namespace

Object& LanguageSettingsButtonController::CreateLanguageCanvas(Object* parent) {
    World::BuildScope scope;
    Object& root = Object::Create("LanguageCanvas", parent);
    root.size = {720, 1280};
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.6f);
    Object& panel = Object::Create("Panel", &root);
    panel.size = kLanguagePanelSize;
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = Sprite::Load("Common/Textures/ui/popup_frame");
    if (!panelImage.sprite) panel.AddComponent<ColorRect>().color = Color::Hex(0xf6e7c8);
    // The frame's red band holds the heading; the close button sits at its right end.
    const float bandY = LanguageTitleBandY();
    Text& title = Yorrel::UiKit::SystemLabel(panel, "Title", "SETTING_LANGUAGE_TEXT", {0, bandY},
                                             {340, 60}, 30, Color::White());
    title.style.vAlign = VAlign::Middle;
    title.style.wrap = false;
    Button& close = Yorrel::UiKit::IconButton(panel, "CloseButton", "Common/Textures/ui/btn_close",
                                              {kLanguagePanelSize.x / 2 - 56, bandY}, {72, 72});
    // The controller added to the root here serves three callers: this close button, its own back
    // key check, and the language buttons that search their parents for it.
    close.AddListener(
        Bound(root.AddComponent<LanguageCanvasController>(), &LanguageCanvasController::Close));
    // The band ends at 400 - 80 = 320, so the first button is centred at 180. Steps of 106 put the
    // others at 74, -32, -138 and -244, with gaps of 14 between buttons 92 high.
    float y =
        LanguageTitleBandBottom() - 140;  // the five buttons centred on the paper below the band
    for (Language l : kAllLanguages) {
        Object& b = Object::Create(std::string("Language_") + std::string(LanguageName(l)), &panel);
        b.position = {0, y};
        b.size = {400, 92};
        y -= 106;
        auto& img = b.AddComponent<Image>();
        auto& button = b.AddComponent<Button>();
        button.normalSprite = Sprite::Load("Common/Textures/ui/btn_wide_normal");
        button.pressedSprite = Sprite::Load("Common/Textures/ui/btn_wide_pressed");
        img.sprite = button.normalSprite;
        if (!img.sprite) b.AddComponent<ColorRect>().color = Color::Hex(0xc0392b);
        button.targetGraphic = Ref<Image>(&img);
        auto& controller = b.AddComponent<LanguageButtonController>();
        // Start compares this value with the available languages, so it has to be set before Start
        // runs.
        controller.language = l;
        button.AddListener(Bound(controller, &LanguageButtonController::OnClickLanguageButton));
        Object& label = Object::Create("Label", &b);
        label.size = {380, 80};
        auto& t = label.AddComponent<Text>();
        t.text = OwnName(l);
        t.color = Color::White();
        t.style.fontSize = 34;
        t.style.hAlign = HAlign::Center;
        t.style.vAlign = VAlign::Middle;
        // The face follows the button's language and not the current one, since each name is
        // written in its own script.
        t.style.face = static_cast<int>(FontFaceFor(l));
    }
    return root;
}

}  // namespace Halvo::Localize::UI
