#pragma once
// On the root of the help window, so whoever creates the window reaches its controller.
// The root is marked "HelpCanvas": no popup opens while it exists.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Help {

class UIController;

class HelpManager : public engine::Component {
public:
    static constexpr const char* TAG_HELP_CANVAS = "HelpCanvas";

    engine::Ref<UIController> _uiController;
    /// Set by the first-launch window: closing it runs the controller's DestroyCallback
    /// (the starting stock). The window opened from the settings leaves it off.
    bool _destroyCallbackOnClose = false;

    /// Closes the window (the player has paged through it): the callback, then removal.
    void Close();

private:
    bool _closed = false;
};

}  // namespace Yorrel::Scene::Main::Help
