#pragma once
// The stall scene, "Main": the layout of the whole screen in one place, composed from the
// builders of its parts.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main {

/// Registers the scene builder under "Main".
void RegisterMainScene();

/// Hooks later parts of the screen add themselves through (menu row, popups, events...):
/// each is called with the main view, the top canvas and the game manager's object, in the
/// order added, after the stall itself is built.
struct MainSceneParts {
    engine::Object& mainView;
    engine::Object& topCanvas;
    engine::Object& gameManager;
};
using MainScenePartBuilder = void (*)(const MainSceneParts&);
void AddMainScenePart(MainScenePartBuilder builder);

}  // namespace Yorrel::Scene::Main
