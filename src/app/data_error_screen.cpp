/*
 * Registers and builds a full-screen message with a Quit button. The message is read from the save
 * manager once, while the screen is built, so StopSaving has to be called before the scene is
 * loaded, or the general sentence appears instead. Quitting goes through the engine, when there is
 * one.
 */
#include "app/data_error_screen.hpp"

#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"

namespace Yorrel {
using namespace engine;

void RegisterDataErrorScene() {
    World::Get().RegisterScene(SceneNames::DataError, [](Scene&) { BuildDataErrorScreen(); });
}

Object& BuildDataErrorScreen() {
    World::BuildScope scope;
    Object& root = Object::Create("DataErrorCanvas");
    root.size = {720, 1280};
    root.AddComponent<Canvas>();
    root.AddComponent<ColorRect>().color = Color::Hex(0x2a1810);

    // The screen also has to work with no save manager; the null pointer then selects the general
    // sentence below, as does an empty reason.
    const SaveManager* save = SaveManager::IsInstance() ? SaveManager::Instance() : nullptr;
    const std::string why = save && !save->SavingStopped().empty()
                                ? save->SavingStopped()
                                : std::string("The game's data cannot be used, so the game stops.");
    // The three blocks are stacked without overlap: the heading covers y 395 to 485, the message
    // -300 to 380 and the button -508 to -412.
    UiKit::Label(root, "Heading", "The game cannot start", {0, 440}, {640, 90}, 44,
                 Color::Hex(0xffd58a));
    Text& message =
        UiKit::Label(root, "Message", why, {0, 40}, {640, 680}, 28, Color::White(), HAlign::Left);
    // Label centres vertically, so this is changed afterwards. The reason can run to several
    // paragraphs, since LoadScenario joins its own sentence and the loader's error with a blank
    // line.
    message.style.vAlign = VAlign::Top;
    message.style.wrap = true;

    Object& quit = Object::Create("QuitButton", &root);
    quit.position = {0, -460};
    quit.size = {280, 96};
    quit.AddComponent<ColorRect>().color = Color::Hex(0xc0392b);
    auto& button = quit.AddComponent<Button>();
    UiKit::Label(quit, "Label", "Quit", {0, 0}, {260, 80}, 36, Color::White());
    button.AddListener([] {
        if (Engine::Exists()) Engine::Get().Quit();
    });
    return root;
}

}  // namespace Yorrel
