#pragma once
// The "Splash" and "Title" scenes: their layouts and registration.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Title {

/// Registers "Splash", the app's first scene.
void RegisterSplashScene();
/// Registers "Title".
void RegisterTitleScene();

/// The screens, built as roots of the scene being built (or under `parent`).
engine::Object& BuildSplashScreen();
engine::Object& BuildTitleScreen();
engine::Object& BuildSelectScenarioCanvas(engine::Object* parent);

}  // namespace Yorrel::Scene::Title
