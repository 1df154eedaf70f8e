#pragma once
// The "Ending" scene: its layout and its registration.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Ending {

/// Draw order of the ending screen, above every other screen.
inline constexpr int ENDING_SORTING_ORDER = 100;

/// Registers the "Ending" scene (loaded on top of others through UIController::ShowEnding).
void RegisterEndingScene();
/// Builds the ending screen as a root of the scene being built; returns its root.
engine::Object& BuildEndingScreen();

}  // namespace Yorrel::Scene::Ending
