/*
 * Reads and sets the current font face in the shared engine state.
 */
#include "engine/renderer.hpp"

#include "engine_state.hpp"

namespace engine {

FontFace Renderer::CurrentFace() { return detail::State().face; }

void Renderer::SetCurrentFace(FontFace f) { detail::State().face = f; }

}  // namespace engine
