#pragma once
// The one order in which the scene is drawn and, reversed, hit by touches: root trees by
// their canvas sorting order (then scene and sibling order), each tree depth first.
#include <cstdint>
#include <vector>

namespace engine {

class Object;
class Renderer;

/// Root objects of every loaded scene in drawing order.
std::vector<Object*> OrderedRoots();
/// Draws every active object with the given renderer. Passes sharing a non-zero `frame`
/// draw one unchanged scene (the parts of one frame): cached layers are checked once.
void DrawScene(Renderer& renderer, uint64_t frame = 0);

}  // namespace engine
