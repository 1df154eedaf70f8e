#pragma once
// Adds the popups, the diary badge's controller and the first-launch help to the main scene.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main {
struct MainSceneParts;
}

namespace Yorrel::Scene::Main::Event::Popup {

/// Registers the builder with the main scene (once; later calls do nothing).
void RegisterPopupScenePart();
/// The builder itself: a "PopupManager" object on the top canvas, below the other overlays.
void BuildPopupScenePart(const MainSceneParts& parts);

}  // namespace Yorrel::Scene::Main::Event::Popup
