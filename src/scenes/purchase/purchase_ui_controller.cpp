/*
 * Runs the stocking page: it keeps the list of chosen foods, shows its price against the money,
 * and turns a payment into the new served set in the save. Start wires the food buttons and
 * preselects the served foods; Update then polls money and price each frame, so selecting needs no
 * notification of its own. Both a payment and the back button end in RemoveCanvas, which sets
 * _isClosing, starts the title bar's slide and leaves the destruction to OnCompleteHandler.
 */
#include "scenes/purchase/purchase_ui_controller.hpp"

#include <algorithm>

#include "app/game_def.hpp"
#include "app/game_manager.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "main/coin/coin_controller.hpp"
#include "save/save_manager.hpp"
#include "scenes/purchase/foods_container_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/digits_container_controller.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Purchase {
using namespace engine;

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

void Play(SoundManager::SE se) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(se);
}

void RequestInterstitial() {
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowInterstitial();
}

/// A popup over the page takes the back key first: the innermost layer closes first.
bool PopupOpen() {
    if (!GameManager::IsInstance()) return false;
    const Object* popups = GameManager::Instance()->_popupLayer.Get();
    return popups && popups->ChildCount() > 0;
}
}  // namespace

void PurchaseUIController::Start() {
    tabCanvasChild = Ref<UI::TabCanvasChild>(GetObject().GetComponent<UI::TabCanvasChild>());
    if (FoodsContainerController* foods = foodsContainer.Get()) {
        foods->SetOnClickListener(Bound(*this, &PurchaseUIController::OnClickProduct));
        foods->SetInvisible(false);
    }
    if (UI::TitlebarSlider* bar = titleSlider.Get()) {
        bar->SlideIn();
        // RemoveCanvas starts the slide and returns; this subscription is what finishes the close
        // when the bar is out.
        AddSubscription(bar->OnSlideOut.Subscribe([this] { OnCompleteHandler(); }));
    }
    // Restocking the same set again is the likeliest choice.
    if (const SaveManager* save = SaveManager::Instance()) {
        const std::vector<int> served = save->ServedFoodIds;
        // SelectFood and not OnClickProduct: it plays no sound, and an id listed twice stays
        // selected instead of being toggled off.
        for (int id : served) SelectFood(id);
    }
}

void PurchaseUIController::Update() {
    const SaveManager* save = SaveManager::Instance();
    const int money = save ? save->Money : 0;
    if (auto* digits = currentMoney.Get()) digits->SetNumber(std::max(0, money));
    if (auto* digits = neededMoney.Get()) digits->SetNumber(SelectedFoodsPrice());
    // New digits come untinted; keep the warning on them while it holds.
    if (money != _shownMoney) {
        // _shownMoney starts at -1, so a first amount of zero or more counts as a change. The tint
        // uses last frame's _isMoneyShort; if that is out of date, CheckPurchaseProduct below
        // corrects it in the same frame.
        _shownMoney = money;
        TintMoney();
    }
    CheckPurchaseProduct();
    if (!PopupOpen() && ::Yorrel::Utility::IsDownBackKey()) OnClickBackBtn();
}

int PurchaseUIController::SelectedFoodsPrice() const {
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!json) return 0;
    int price = 0;
    for (int id : _selectedFoodIds)
        if (const auto* food = json->Foods().get(id)) price += food->cost_price;
    return price;
}

// Both this and IsPurchaseProduct are false with no save or an empty choice. At a price of 500,
// having 500 is enough to pay and 499 is short.
bool PurchaseUIController::IsMoneyShort() const {
    const SaveManager* save = SaveManager::Instance();
    return save && !_selectedFoodIds.empty() && save->Money < SelectedFoodsPrice();
}

bool PurchaseUIController::IsPurchaseProduct() const {
    const SaveManager* save = SaveManager::Instance();
    if (!save || _selectedFoodIds.empty()) return false;
    return save->Money >= SelectedFoodsPrice();
}

void PurchaseUIController::SelectFood(int foodId) {
    if (std::find(_selectedFoodIds.begin(), _selectedFoodIds.end(), foodId) !=
        _selectedFoodIds.end())
        return;
    if (FoodsContainerController* foods = foodsContainer.Get()) foods->SelectFoodAt(foodId);
    // The order of choosing is kept, and PurchaseProduct copies it to the save as it stands.
    _selectedFoodIds.push_back(foodId);
}

void PurchaseUIController::UnSelectFood(int foodId) {
    auto it = std::find(_selectedFoodIds.begin(), _selectedFoodIds.end(), foodId);
    if (it == _selectedFoodIds.end()) return;
    if (FoodsContainerController* foods = foodsContainer.Get()) foods->UnselectFoodAt(foodId);
    _selectedFoodIds.erase(it);
}

void PurchaseUIController::OnClickProduct(int foodId) {
    Play(SoundManager::SE::Select);
    if (std::find(_selectedFoodIds.begin(), _selectedFoodIds.end(), foodId) !=
        _selectedFoodIds.end())
        UnSelectFood(foodId);
    else
        SelectFood(foodId);
}

bool PurchaseUIController::PurchaseProduct() {
    if (!IsPurchaseProduct()) return false;
    // IsPurchaseProduct has already ruled out a null save. The price comes off before
    // UpdateCoinCount is called, and the time is set to its full value rather than added to what
    // was left; the old served set is replaced, not merged.
    SaveManager* save = SaveManager::Instance();
    save->Money -= SelectedFoodsPrice();
    Main::Systems::Coin::CoinController::UpdateCoinCount();
    save->ServedFoodsAvailableTime = GameDef::ODEN_MAX;
    save->GuestApperCountup = 0.0f;
    save->ServedFoodIds = _selectedFoodIds;
    return true;
}

void PurchaseUIController::OnClickProductPurchaseButton() {
    // During the slide-out the page still exists, so without this a second tap could pay twice.
    if (_isClosing) return;
    if (!PurchaseProduct()) {
        Play(SoundManager::SE::Error);
        return;
    }
    Play(SoundManager::SE::Select);
    RemoveCanvas();
    RequestInterstitial();
}

void PurchaseUIController::OnClickBackBtn() {
    // Already on its way out: a second close would restart the slide and report twice.
    if (_isClosing) return;
    Play(SoundManager::SE::Back);
    RemoveCanvas();
}

void PurchaseUIController::RemoveCanvas() {
    if (_isClosing) return;
    _isClosing = true;
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnFadeout();
    if (Object* layer = layer1.Get()) layer->SetActive(false);
    if (UI::TitlebarSlider* bar = titleSlider.Get())
        bar->SlideOut();
    else
        OnCompleteHandler();  // nothing to wait for
}

void PurchaseUIController::OnCompleteHandler() {
    // Guards against a second completion, which would report the deactivation and request the ad
    // again.
    if (GetObject().IsDestroying()) return;
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnDeactivated();
    GetObject().Destroy();
    RequestInterstitial();
}

void PurchaseUIController::CheckPurchaseProduct() {
    const bool affordable = IsPurchaseProduct(), short_ = IsMoneyShort();
    // The fields start as payable and not short, so the first check with nothing chosen differs
    // and greys the button. Later frames write to the widgets just when one of the two answers
    // changes.
    if (affordable == _isPurchaseProduct && short_ == _isMoneyShort) return;
    _isPurchaseProduct = affordable;
    _isMoneyShort = short_;
    if (Button* b = _purchaseBtn.Get()) b->interactable = affordable;
    if (Image* img = _purchaseBtnImage.Get()) img->color = affordable ? Color::White() : kGrey;
    if (Object* reason = _shortReason.Get()) reason->SetActive(short_);
    TintMoney();
}

void PurchaseUIController::TintMoney() {
    Object* layer = _currentMoneyLayer.Get();
    if (!layer) return;
    const Color tint = _isMoneyShort ? kRed : Color::White();
    for (auto& child : layer->Children())
        if (Image* img = child->GetComponent<Image>()) img->color = tint;
}

}  // namespace Yorrel::Scene::Purchase
