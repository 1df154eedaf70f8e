#pragma once
// Text draws Han characters in the shapes of the current language's readers.
#include "engine/renderer.hpp"
#include "localize/language.hpp"

namespace Halvo::Localize {

engine::FontFace FontFaceFor(Language language);
/// From now on the renderer's face follows the current language (for the whole run).
void FollowLanguageWithFontFace();

}  // namespace Halvo::Localize
