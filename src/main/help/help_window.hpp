#pragma once
// The help window: an intro panel over six pages of explanation and a last, empty page
// that closes the window when it is reached. Buttons by name: "HelpCloseButton" (closes
// at once), "HelpNextButton", "HelpPreviousButton", and "HelpIntroButton" on the intro.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Help {

class HelpWindow {
public:
    static constexpr const char* CLOSE_BUTTON = "HelpCloseButton";
    static constexpr const char* NEXT_BUTTON = "HelpNextButton";
    static constexpr const char* PREVIOUS_BUTTON = "HelpPreviousButton";
    static constexpr const char* INTRO_BUTTON = "HelpIntroButton";
    static constexpr int TEXT_PAGES = 6;

    /// The first-launch window: closing it gives the starting stock.
    static engine::Object& Build(engine::Object* parent);
    /// The window the settings page opens: closing it changes nothing else, so reading the
    /// help again never refills the pot.
    static engine::Object& BuildForSettings(engine::Object* parent);

private:
    static engine::Object& Create(engine::Object* parent, bool destroyCallbackOnClose);
};

}  // namespace Yorrel::Scene::Main::Help
