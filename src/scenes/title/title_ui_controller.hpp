#pragma once
// The title screen: fading logo, blinking start prompt, the start button into the stall,
// the scenario selection, the language choice, the maker's store link, and the leave-app
// menu on the back key.
#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
struct AsyncOperation;
class Object;
}  // namespace engine

namespace Yorrel {
class BackKeyMenu;
}

namespace Yorrel::Scene::Title {

class TitleUIController : public engine::Component {
public:
    static constexpr float UIELEMENT_PREWAIT = 0.5f;
    static constexpr float LOGO_TRANSITION = 3.0f;
    static constexpr float TOUCHTOSTART_TRANSITION = 0.5f;
    static constexpr float TOUCHTOSTART_INTERVAL = 3.0f;
    /// Largest press-to-release distance (canvas units) that still opens the selection.
    static constexpr float ALLOWABLE_RADIUS = 20.0f;
    /// Seconds after the start until the start button works and the house ad may show.
    static constexpr float SHOW_MAIN_BUTTON_DELAY = 0.03f;
    /// The Ids key of the maker's page that "More games" opens.
    static constexpr const char* MORE_GAMES_LINK_KEY = "HALVO_STORE_URL_ANDROID";

    using Template = std::function<engine::Object&(engine::Object* parent)>;

    engine::Ref<engine::Object> _logoImage;
    engine::Ref<engine::Object> _touchToStart;
    Template _backKeyMenuTemplate;
    engine::Ref<BackKeyMenu> _backKeyMenu;
    engine::Ref<engine::Object> _mainButton;
    /// The tracking-consent step: while this object exists the start button does nothing.
    engine::Ref<engine::Object> _aTTDialogCanvas;
    Template _selectScenarioCanvasTemplate;
    engine::Ref<engine::Object> _selectScenarioCanvasInstance;
    Template _selectLanguageCanvasTemplate;
    engine::Ref<engine::Object> _selectLanguageCanvasInstance;
    /// Where overlays open (the title canvas); this object when empty.
    engine::Ref<engine::Object> _overlayParent;

    /// The start button: enters "Main" once the tracking-consent step is over.
    void OnPlay();
    void OnPointerDownSelectScenarioButton(engine::Vec2 position);
    void OnPointerUpSelectScenarioButton(engine::Vec2 position);
    void OnClickLanguageSettingsButton();
    /// Opens the maker's store page ("HALVO_STORE_URL_ANDROID") in the browser.
    void OnClickOfficialAd();
    /// No leave-app menu, scenario selection or language canvas is open.
    bool IsInTitle() const;
    void FadeInUIElements();
    void FadeTouchToStart();

    /// The leave-app menu's yes: close it and send the app to the background.
    void LeaveApp();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Object& OverlayParent();
    std::shared_ptr<engine::AsyncOperation> _houseAdAsync;
    engine::Vec2 _pointerDownedPosition{0, 0};
};

}  // namespace Yorrel::Scene::Title
