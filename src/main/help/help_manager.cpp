/*
 * Runs the closing steps at most once, with the callback before Destroy, while the controller
 * inside the window still exists.
 */
#include "main/help/help_manager.hpp"

#include "engine/object.hpp"
#include "main/help/ui_controller.hpp"

namespace Yorrel::Scene::Main::Help {

void HelpManager::Close() {
    if (_closed) return;
    _closed = true;
    if (_destroyCallbackOnClose)
        if (UIController* ui = _uiController.Get()) ui->DestroyCallback();
    GetObject().Destroy();
}

}  // namespace Yorrel::Scene::Main::Help
