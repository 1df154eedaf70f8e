#pragma once
// The screen shown instead of the game when its master data cannot be used: what went
// wrong, where, and a way out. Built from plain engine parts, since the translated texts
// live in the very data that failed.
namespace engine {
class Object;
class Button;
}  // namespace engine

namespace Yorrel {

/// Registers the scene SceneNames::DataError.
void RegisterDataErrorScene();

/// The screen as a root of the scene being built; the text is the save manager's reason for
/// stopping (or a general one). Its "Quit" button ends the app.
engine::Object& BuildDataErrorScreen();

}  // namespace Yorrel
