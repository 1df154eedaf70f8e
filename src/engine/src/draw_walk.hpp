#pragma once
// The one order in which the scene is drawn and, reversed, hit by touches: root trees by
// their canvas sorting order (then scene and sibling order), each tree depth first.
#include <vector>

namespace engine {

class Object;
class Renderer;

/// Root objects of every loaded scene in drawing order.
std::vector<Object*> OrderedRoots();
/// Draws every active object with the given renderer.
void DrawScene(Renderer& renderer);

}  // namespace engine
