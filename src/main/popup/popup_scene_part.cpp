/*
 * Builds the popup layer, the diary controller and the help checker into the main scene.
 * Registration hands the builder to the main scene, which supplies the canvas and view it works
 * on. The builder connects generator, templates and manager so that reports can become popups
 * under the new layer.
 */
#include "main/popup/popup_scene_part.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/help/help_popup_checker.hpp"
#include "main/help/help_window.hpp"
#include "main/main_scene.hpp"
#include "main/popup/dialy_controller.hpp"
#include "main/popup/popup_generator.hpp"
#include "main/popup/popup_manager.hpp"
#include "main/popup/popup_templates.hpp"

namespace Yorrel::Scene::Main::Event::Popup {
using namespace engine;

void RegisterPopupScenePart() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AddMainScenePart(&BuildPopupScenePart);
}

void BuildPopupScenePart(const MainSceneParts& parts) {
    World::BuildScope scope;
    Object& top = parts.topCanvas;
    Object& layer = Object::Create("PopupManager", &top);
    layer.size = top.size;
    // Under the overlay layer, so a reward dialog or the back-key menu stays in front.
    if (Object* others = top.Find("PopupLayer")) layer.SetSiblingIndex(others->SiblingIndex());

    // Generator and manager share this object, and the generator parents its popups to its own
    // object, so they are drawn at the layer's place among its siblings.
    auto& generator = layer.AddComponent<PopupGenerator>();
    generator._guestPopupTemplate = &PopupTemplates::Guest;
    generator._guchiPopupTemplate = &PopupTemplates::Guchi;
    generator._foodPopupTemplate = &PopupTemplates::Food;
    generator._levelupPopupTemplate = &PopupTemplates::LevelUp;
    auto& manager = layer.AddComponent<PopupManager>();
    manager._generator = Ref<PopupGenerator>(&generator);
    // Stays empty if the canvas has no such child; IsQuiet then skips that test.
    manager._otherPopupLayerTran = Ref<Object>(top.Find("PopupLayer"));
    // The main view's parent, not the view itself: IsQuiet allows for one child there, which is
    // the view.
    manager._tabCanvaseManagerTran = Ref<Object>(parts.mainView.Parent());

    Object& diary = Object::Create("DialyController", &parts.mainView);
    diary.size = {0, 0};
    diary.AddComponent<Dialy::DialyController>();

    Object& help = Object::Create("HelpPopupChecker", &top);
    help.size = {0, 0};
    auto& checker = help.AddComponent<Help::HelpPopupChecker>();
    checker._helpTemplate = &Help::HelpWindow::Build;
    checker._helpParent = Ref<Object>(&top);
}

}  // namespace Yorrel::Scene::Main::Event::Popup
