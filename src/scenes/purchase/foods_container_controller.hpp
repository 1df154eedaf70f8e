#pragma once
// The stocking page's grid: every food of the scenario on horizontally snapping pages,
// `gridButtonLimit` buttons a page, built once when the grid is created.
#include <functional>
#include <map>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace Yorrel::UI {
class ScrollRectSnap;
}

namespace Yorrel::Scene::Purchase {

class FoodButtonController;

class FoodsContainerController : public engine::Component {
public:
    /// The system text (with {0} for the money) on a locked food's card.
    static constexpr const char* UNLOCK_TEXT_KEY = "PURCHASE_UNLOCK_TEXT";
    using Template = std::function<engine::Object&(engine::Object* parent)>;

    /// One page of the grid, built inside the scroll view's content.
    Template foodsGridTemplate;
    int gridButtonLimit = 9;
    /// One food button (carries a FoodButtonController), built inside a page.
    Template foodButtonTemplate;
    /// The snapping scroll view whose content holds the pages.
    engine::Ref<UI::ScrollRectSnap> _scroll;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    /// Key: food id - 1. Released foods only.
    std::map<int, engine::Ref<FoodButtonController>> buttonMatrix;

    /// Builds the pages and buttons from the master data and the released foods.
    void SetupScrollrect();
    /// Every released button gets `callback` at the end of this frame.
    void SetOnClickListener(std::function<void(int)> callback);
    void SelectFoodAt(int foodId);
    void UnselectFoodAt(int foodId);
    /// true: hidden and untouchable; false: shown and usable.
    void SetInvisible(bool invisible);

    /// The button of a food, released or not (for the page's users and tests).
    FoodButtonController* ButtonOf(int foodId) const;

    void Awake() override;
    void LateUpdate() override;

private:
    void SetButtonsCallback();
    std::function<void(int)> _pendingCallback;
    bool _callbackPending = false;
    std::map<int, engine::Ref<FoodButtonController>> _allButtons;
};

}  // namespace Yorrel::Scene::Purchase
