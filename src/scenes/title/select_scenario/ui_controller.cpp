/*
 * Closes the scenario selection with the back sound, through one handler for both button and key.
 */
#include "scenes/title/select_scenario/ui_controller.hpp"

#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "engine/object.hpp"

namespace Yorrel::Scene::SelectScenario {

void UIController::OnClickCloseButton() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
    GetObject().Destroy();
}

void UIController::LateUpdate() {
    // Already closed earlier in this frame: the key must not play the sound again.
    if (GetObject().IsDestroying()) return;
    if (Utility::IsDownBackKey()) OnClickCloseButton();
}

}  // namespace Yorrel::Scene::SelectScenario
