#pragma once
// The food stocking page: the keeper chooses foods, sees their total cost against the
// money, and pays to refill the pot with exactly that choice for three hours.
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace Yorrel::UI {
class DigitsContainerController;
class TabCanvasChild;
class TitlebarSlider;
}  // namespace Yorrel::UI

namespace Yorrel::Scene::Purchase {

class FoodsContainerController;

class PurchaseUIController : public engine::Component {
public:
    engine::Ref<UI::DigitsContainerController> currentMoney;
    engine::Ref<UI::DigitsContainerController> neededMoney;
    engine::Ref<UI::TitlebarSlider> titleSlider;
    engine::Ref<FoodsContainerController> foodsContainer;
    /// The page's content, hidden when closing starts.
    engine::Ref<engine::Object> layer1;
    /// Its direct children's images turn red while a choice is made that the money does
    /// not cover (not while nothing is chosen).
    engine::Ref<engine::Object> _currentMoneyLayer;
    engine::Ref<engine::Button> _purchaseBtn;
    engine::Ref<engine::Image> _purchaseBtnImage;
    /// Says why the pay button is grey while the money falls short of the choice.
    engine::Ref<engine::Object> _shortReason;

    /// A choice is made and costs more than the money.
    bool IsMoneyShort() const;

    /// Sum of the cost of every chosen food (0 when none is chosen).
    int SelectedFoodsPrice() const;
    /// Enough money for the choice, and something chosen.
    bool IsPurchaseProduct() const;
    void SelectFood(int foodId);
    void UnSelectFood(int foodId);
    /// The food buttons' callback: toggles the food.
    void OnClickProduct(int foodId);
    /// Pays and serves the choice; false (and nothing changed) when it cannot be paid.
    bool PurchaseProduct();
    void OnClickProductPurchaseButton();
    void OnClickBackBtn();
    /// Starts closing: fade-out reported, content hidden, title bar slides out.
    void RemoveCanvas();
    /// The title bar is out: the page reports it has closed and goes.
    void OnCompleteHandler();
    /// Shows affordability on the pay button and the money when it changed.
    void CheckPurchaseProduct();

    const std::vector<int>& SelectedFoodIds() const { return _selectedFoodIds; }
    bool IsClosing() const { return _isClosing; }

    void Start() override;
    void Update() override;

private:
    void TintMoney();
    std::vector<int> _selectedFoodIds;
    engine::Ref<UI::TabCanvasChild> tabCanvasChild;
    bool _isPurchaseProduct = true;
    bool _isMoneyShort = false;
    bool _isClosing = false;
    int _shownMoney = -1;
};

}  // namespace Yorrel::Scene::Purchase
