/*
 * Builds the splash, the title and the scenario selection in code: each builder creates the
 * objects, adds their components, then fills the controllers' references and connects the
 * listeners. The selection is not part of the title's first layout; the title's controller
 * receives its builder as a template and calls it when the player opens it. The register functions
 * tie the splash and title builders to the scene names by which they are loaded.
 */
#include "scenes/title/title_scene.hpp"

#include <string>

#include "app/scene_holder.hpp"
#include "app/services.hpp"
#include "app/ui_kit.hpp"
#include "data/links.hpp"
#include "engine/bound.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "scenes/title/hide_on_awake.hpp"
#include "scenes/title/select_scenario/scenario_button_controller.hpp"
#include "scenes/title/select_scenario/ui_controller.hpp"
#include "scenes/title/splash_ui_controll.hpp"
#include "scenes/title/title_ui_controller.hpp"
#include "services/applovin_max_controller.hpp"

namespace Yorrel::Scene::Title {
using namespace engine;

namespace {
// Size of the full-screen roots. Positions count from the centre with y upwards, so the button row
// at -500 is near the bottom.
constexpr Vec2 kCanvas{720, 1280};
const Color kLantern = Color::Hex(0xffd58a);

/// Hands the press and release of the scenario-selection button to the title, which
/// tells a tap from a drag.
class SelectScenarioButtonRelay : public Component {
public:
    Ref<TitleUIController> title;
    // Both events are needed: the title keeps the position of the press and measures the release
    // against it.
    unsigned PointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(PointerEventData& e) override {
        if (auto* t = title.Get()) t->OnPointerDownSelectScenarioButton(e.position);
    }
    void OnPointerUp(PointerEventData& e) override {
        if (auto* t = title.Get()) t->OnPointerUpSelectScenarioButton(e.position);
    }
};

/// The tracking-consent step. Desktop has none to ask: once shown it goes at once, and
/// its going starts the ad layer.
class TrackingConsentStep : public Component {
public:
    // The title's start timer activates the object, which leads here. Its destruction also frees
    // the start button, since OnPlay does nothing while the object exists.
    void OnEnable() override { GetObject().Destroy(); }
    void OnDestroy() override {
        if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->Init();
    }
};

Button& TitleButton(Object& parent, const char* name, const char* systemKey, Vec2 position) {
    return UiKit::WideButton(parent, name, systemKey, position);
}

void AddGuard() { Object::Create("StaticServicesGuard").AddComponent<StaticServicesGuard>(); }

Object& FullScreen(const std::string& name, Object* parent = nullptr) {
    Object& o = Object::Create(name, parent);
    o.size = kCanvas;
    return o;
}

using UiKit::Decoration;
}  // namespace

Object& BuildSplashScreen() {
    World::BuildScope scope;
    AddGuard();
    Object& root = FullScreen("SplashCanvas");
    root.AddComponent<Canvas>();
    // For the fade-out that SplashUIControll starts on this same object.
    root.AddComponent<CanvasGroup>();
    root.AddComponent<ColorRect>().color = Color::Hex(0x2a1810);
    Image& logo = Decoration(root, "Logo", "Common/Textures/ui/logo", {0, 40});
    root.AddComponent<Splash::SplashUIControll>()._logo = logo.GetObject().GetRef();
    return root;
}

// Runs again for each opening of the selection. The root gets no Canvas of its own, so it depends
// on the one of the parent passed in.
Object& BuildSelectScenarioCanvas(Object* parent) {
    World::BuildScope scope;
    Object& root = FullScreen("SelectScenarioCanvas", parent);
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.6f);  // swallows touches
    Object& panel = UiKit::Panel(root, "Panel", {620, 760});
    // On the frame's heading band.
    Text& heading = UiKit::SystemLabel(panel, "Title", "TITLE_SCENARIO_TEXT", {0, 338}, {400, 56},
                                       32, Color::White());
    UiKit::OneLine(heading, 20);
    Object& buttons = Object::Create("ScenarioButtons", &panel);
    buttons.size = {520, 440};
    buttons.position = {0, 20};
    // The id picks the object name, the row, the text key and the controller's scenario: id 0
    // gives "Scenario0" and "SCENARIO_NAME_0_TEXT".
    for (int id : {0, 1}) {
        Object& b = Object::Create("Scenario" + std::to_string(id), &buttons);
        b.size = {480, 150};
        // Id 0 lies at y 110 and id 1 at -100; with a height of 150 each, a gap of 60 stays
        // between them.
        b.position = {0, 110.0f - 210.0f * static_cast<float>(id)};
        auto& img = b.AddComponent<Image>();
        img.sprite = Sprite::Load("Common/Textures/ui/btn_wide_normal");
        // A plain red plate keeps the button visible when its picture cannot be loaded.
        if (!img.sprite) b.AddComponent<ColorRect>().color = Color::Hex(0xc0392b);
        auto& button = b.AddComponent<Button>();
        button.targetGraphic = Ref<Image>(&img);
        button.normalSprite = img.sprite;
        button.pressedSprite = Sprite::Load("Common/Textures/ui/btn_wide_pressed");
        // One line below the picture's gloss; long names shrink.
        UiKit::OneLine(UiKit::SystemLabel(b, "ScenarioNameText",
                                          "SCENARIO_NAME_" + std::to_string(id) + "_TEXT", {0, -12},
                                          {410, 64}, 30, Color::White()),
                       18);
        // A tag on the button's upper edge, clear of the name. The picture reads without
        // words (a play mark and three dots), so no text goes over it.
        Decoration(b, "PlayingBadge", "Common/Textures/ui/badge_playing", {168, 74}, {132, 52});
        // The controller finds the two children above by name when it starts, so
        // "ScenarioNameText" and "PlayingBadge" must match the names it looks for.
        auto& controller = b.AddComponent<SelectScenario::ScenarioButtonController>();
        controller.scenarioId = id;
        controller.scenarioSprite = Ref<Image>(&img);
        button.AddListener(
            Bound(controller, &SelectScenario::ScenarioButtonController::OnCkickScenarioButton));
    }
    Button& close = UiKit::WideButton(panel, "CloseButton", "BUTTON_CLOSE_TEXT", {0, -300});
    auto& ui = root.AddComponent<SelectScenario::UIController>();
    ui.scenarioButtonParents = buttons.GetRef();
    close.AddListener(Bound(ui, &SelectScenario::UIController::OnClickCloseButton));
    return root;
}

// Children created later lie in front, so the background comes first and the prompt comes after
// the start area it covers.
Object& BuildTitleScreen() {
    World::BuildScope scope;
    AddGuard();
    Object& root = FullScreen("TitleCanvas");
    root.AddComponent<Canvas>();
    Decoration(root, "Background", "Common/Textures/bg/title_bg", {0, 0}, kCanvas);

    // Tapping the open street starts the game; the buttons below sit in front of it.
    Object& mainButton = Object::Create("MainButton", &root);
    // Covers y from -360 to 580, so a tap that just misses the button row at -500 does not start
    // the game.
    mainButton.size = {720, 940};
    mainButton.position = {0, 110};
    // Fully transparent, but still a graphic, which gives the button an area to hit.
    mainButton.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.0f);
    auto& play = mainButton.AddComponent<Button>();

    Image& logo = Decoration(root, "Logo", "Common/Textures/ui/logo", {0, 380});
    // Invisible until the title's controller fades it in; without this the logo would show at once
    // and then jump.
    logo.GetObject().AddComponent<CanvasGroup>().alpha = 0.0f;

    // In the open sky between the logo and the moon, clear of the stall and its roof.
    Object& prompt = Object::Create("TouchToStart", &root);
    prompt.size = {600, 120};
    prompt.position = {0, 205};
    // Stays invisible until FadeTouchToStart first runs, after the logo's fade.
    prompt.AddComponent<CanvasGroup>().alpha = 0.0f;
    Decoration(prompt, "TapHint", "Common/Textures/ui/tap_hint", {-195, 0}, {96, 96});
    Text& start =
        UiKit::SystemLabel(prompt, "Text", "TITLE_START_TEXT", {40, 0}, {440, 80}, 40, kLantern);
    // The label lies over the start area, so taps on it have to pass through.
    start.raycastTarget = false;

    Button& scenario =
        TitleButton(root, "SelectScenarioButton", "TITLE_SCENARIO_TEXT", {-235, -500});
    Button& language = TitleButton(root, "LanguageButton", "TITLE_LANGUAGE_TEXT", {0, -500});
    Button& store = TitleButton(root, "OfficialAdButton", "TITLE_MORE_GAMES_TEXT", {235, -500});
    if (Json::ConfiguredLink(TitleUIController::MORE_GAMES_LINK_KEY).empty()) {
        // No page to send the player to: the other two share the row.
        store.GetObject().SetActive(false);
        // At -118 and 118 the two stay centred and 236 apart, almost the 235 of the full row.
        scenario.GetObject().position.x = -118;
        language.GetObject().position.x = 118;
    }

    Object& consent = Object::Create("ATTDialogCanvas", &root);
    consent.AddComponent<HideOnAwake>();
    consent.AddComponent<TrackingConsentStep>();

    auto& title = root.AddComponent<TitleUIController>();
    title._logoImage = logo.GetObject().GetRef();
    title._touchToStart = prompt.GetRef();
    title._mainButton = mainButton.GetRef();
    title._aTTDialogCanvas = consent.GetRef();
    title._selectScenarioCanvasTemplate = BuildSelectScenarioCanvas;
    // Menus and canvases opened later become children of the title canvas, in front of what is
    // built here.
    title._overlayParent = root.GetRef();
    play.AddListener(Bound(title, &TitleUIController::OnPlay));
    // The relay takes the place of a click listener, because a click alone does not give the press
    // and release positions that the drag test compares.
    scenario.GetObject().AddComponent<SelectScenarioButtonRelay>().title =
        Ref<TitleUIController>(&title);
    language.AddListener(Bound(title, &TitleUIController::OnClickLanguageSettingsButton));
    store.AddListener(Bound(title, &TitleUIController::OnClickOfficialAd));
    return root;
}

void RegisterSplashScene() {
    World::Get().RegisterScene(SceneNames::Splash, [](engine::Scene&) { BuildSplashScreen(); });
}

// The splash asks for its next scene by this same name, so the two must agree.
void RegisterTitleScene() {
    World::Get().RegisterScene(SceneNames::Title, [](engine::Scene&) { BuildTitleScreen(); });
}

}  // namespace Yorrel::Scene::Title
