#pragma once
// The language choice: a canvas with one button per offered language, opened by a
// settings button; the back key closes it.
#include <functional>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "localize/language.hpp"

namespace Halvo::Localize::UI {

/// The panel's size and, in its coordinates, the centre and lower edge of the red heading
/// band that its frame picture draws at the top (8..72 of its 720 rows).
constexpr engine::Vec2 kLanguagePanelSize{600, 800};
constexpr float LanguageTitleBandY() {
    return kLanguagePanelSize.y / 2 - 40 * kLanguagePanelSize.y / 720;
}
constexpr float LanguageTitleBandBottom() {
    return kLanguagePanelSize.y / 2 - 72 * kLanguagePanelSize.y / 720;
}

class LanguageCanvasController : public engine::Component {
public:
    void Update() override;
    void Close();
};

class LanguageButtonController : public engine::Component {
public:
    Language language = Language::Jp;
    void Start() override;
    void OnClickLanguageButton();
};

class LanguageSettingsButtonController : public engine::Component {
public:
    std::function<engine::Object&(engine::Object* parent)> selectLanguageCanvasTemplate =
        CreateLanguageCanvas;
    engine::Ref<engine::Object> selectLanguageCanvasInstance;
    /// Where the canvas is opened (the top of the screen); its own object's root when empty.
    engine::Ref<engine::Object> canvasParent;

    void OnClickLanguageSettingsButton();
    void Awake() override;

    /// The canvas template: a dimmed screen with a button per language, named by the
    /// language's own name.
    static engine::Object& CreateLanguageCanvas(engine::Object* parent);
};

}  // namespace Halvo::Localize::UI
