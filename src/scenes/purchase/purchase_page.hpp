#pragma once
// The food stocking page as a template, and its registration with the stall: the page
// for the stocking menu entry, and the menu row itself.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Purchase {

/// Foods a grid page holds (three rows of three).
constexpr int GRID_BUTTON_LIMIT = 9;
/// The grid page (0 first) that holds a food's button.
constexpr int GridPageOf(int foodId) { return (foodId - 1) / GRID_BUTTON_LIMIT; }

/// Builds the page under `parent` and returns its root, "PurchaseCanvas".
engine::Object& BuildPurchasePage(engine::Object* parent);

/// Makes BuildPurchasePage the stocking page and adds the menu row to the stall. Call once
/// at start-up, before the stall scene is built; later calls change nothing.
void RegisterPurchasePage();

}  // namespace Yorrel::Scene::Purchase
