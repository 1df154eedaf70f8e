/*
 * Reads two save flags in order: before the first launch it opens the window over its siblings and
 * leaves the stock to its closing; otherwise an uninitialised save gets FirstLaunch directly.
 */
#include "main/help/help_popup_checker.hpp"

#include "engine/object.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Help {

void HelpPopupChecker::Start() {
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    if (!save) return;
    if (!save->IsFirstLaunched) {
        if (_helpTemplate) {
            engine::Object& window = _helpTemplate(_helpParent.Get());
            window.SetAsLastSibling();
        }
    } else if (!save->IsSaveInited) {
        save->FirstLaunch();
    }
}

}  // namespace Yorrel::Scene::Main::Help
