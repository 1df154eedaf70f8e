#pragma once
// The title bar every menu page slides over its top: the plate, the page's title and the
// back button, on an anchor placed so that the 720-wide bar is exactly on screen when shown
// and exactly off it when hidden.
#include <functional>
#include <string>

#include "engine/math.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {

class TitlebarSlider;

/// Builds the bar into `root`, a page canvas of size `canvas`, titled by the system text
/// `titleKey`; the back button calls `onBack` (bind it to the page's controller). The bar
/// starts hidden; the page slides it in.
TitlebarSlider& BuildPageTitleBar(engine::Object& root, engine::Vec2 canvas,
                                  const std::string& titleKey, std::function<void()> onBack);

}  // namespace Yorrel::UI
