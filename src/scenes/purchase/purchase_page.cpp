/*
 * Builds the object tree of the stocking page in code and registers it with the stall.
 * BuildPurchasePage creates the controller first, then fills its references as it lays out the
 * money, the grid, the price and the pay button, so the controller finds these parts through
 * references and not by name. The small builders above it make one digit row, one grid page, one
 * food card and the scroll view; the grid controller calls the page and card builders later as its
 * templates. RegisterPurchasePage hooks the builder and the menu row into the stall.
 */
#include "scenes/purchase/purchase_page.hpp"

#include <string>

#include "app/game_manager.hpp"
#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "main/main_scene.hpp"
#include "scenes/purchase/food_button_controller.hpp"
#include "scenes/purchase/foods_container_controller.hpp"
#include "scenes/purchase/purchase_ui_controller.hpp"
#include "ui/button01.hpp"
#include "ui/digits_container_controller.hpp"
#include "ui/pages/horizontal_dotted_arrow.hpp"
#include "ui/pages/menu_row.hpp"
#include "ui/pages/page_templates.hpp"
#include "ui/pages/page_title_bar.hpp"
#include "ui/pages/paged_view.hpp"
#include "ui/pages/scroll_rect_snap.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Purchase {
using namespace engine;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr Vec2 kButton{200, 200};
constexpr float kGap = 12.0f;
constexpr float kMargin = 8.0f;
constexpr int kColumns = 3;
// One grid page: three by three buttons with a margin, as wide as the view.
constexpr float kPageWidth = kColumns * kButton.x + (kColumns - 1) * kGap + 2 * kMargin;
// The width is 3 * 200 for the buttons, 2 * 12 for the gaps and 2 * 8 for the margins, 640 in all.
// The height is the same because a page also has three rows; changing kColumns or
// GRID_BUTTON_LIMIT alone would break that match.
constexpr Vec2 kPage{kPageWidth, kPageWidth};
constexpr Vec2 kAmountFrame{300, 74};
const Color kInk = Color::Hex(0x3a2412);

constexpr const char* LOCKED_PICTURE = "Common/Textures/ui/food_locked";
constexpr const char* DIGIT_PICTURE = "Common/Textures/ui/digit_{0}";

using UiKit::Decoration;

UI::DigitsContainerController& Digits(Object& parent, const std::string& name, Vec2 position,
                                      Vec2 size) {
    Object& o = Object::Create(name, &parent);
    o.position = position;
    o.size = size;
    auto& digits = o.AddComponent<UI::DigitsContainerController>();
    digits.digitSize = {40, 54};
    digits.spacing = -4;
    digits.alignment = UI::DigitsContainerController::Alignment::Right;
    // The index equals the digit: slot 7 gets the picture whose path ends in digit_7.
    for (int d = 0; d < 10; ++d)
        digits.numberSprites[static_cast<size_t>(d)] = Sprite::Load(Format(DIGIT_PICTURE, d));
    return digits;
}

Object& FoodsGrid(Object* parent) {
    Object& page = Object::Create("FoodsPage", parent);
    page.size = kPage;
    auto& layout = page.AddComponent<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Grid;
    layout.columns = kColumns;
    layout.spacingX = layout.spacingY = kGap;
    // Left and top padding suffice: a row ends at 8 + 3 * 200 + 2 * 12 = 632, which leaves the
    // same 8 on the right of the 640 page.
    layout.paddingLeft = layout.paddingTop = kMargin;
    return page;
}

/// A food not released yet: the locked card, not clickable. SetOdenId turns it into the
/// food's own button.
Object& FoodButton(Object* parent) {
    Object& o = Object::Create("FoodButton", parent);
    o.size = kButton;
    auto& img = o.AddComponent<Image>();
    img.sprite = Sprite::Load(LOCKED_PICTURE);
    // If the picture does not load, a flat colour keeps the card visible.
    if (!img.sprite) img.color = Color::Hex(0x6a5a4a);
    auto& button = o.AddComponent<Button>();
    button.interactable = false;
    button.targetGraphic = Ref<Image>(&img);
    o.AddComponent<UI::Button01>();
    auto& controller = o.AddComponent<FoodButtonController>();
    controller._button = Ref<Button>(&button);
    controller._foodImage = Ref<Image>(&img);
    // Over the card's "?" band: what brings the food in, where the data says it.
    Object& plate = Object::Create("UnlockHint", &o);
    plate.position = {0, -62};
    plate.size = {188, 68};
    auto& shade = plate.AddComponent<ColorRect>();
    shade.color = Color::Hex(0x3a2a20, 0.92f);
    // The plate and its text take no pointer hits, so they do not cover the card for touches.
    shade.raycastTarget = false;
    Text& hint = UiKit::Label(plate, "Text", "", {0, 0}, {176, 64}, 20, Color::White());
    hint.raycastTarget = false;
    hint.style.vAlign = VAlign::Middle;
    // Hidden by default; SetupScrollrect asks for the hint just for a locked food with a release
    // condition above zero and a text to format.
    plate.SetActive(false);
    controller._unlockHint = Ref<Text>(&hint);
    return o;
}

/// The grid: a snapping view one page wide, arrows and page dots below it.
FoodsContainerController& BuildFoods(Object& parent) {
    Object& root = Object::Create("FoodsContainer", &parent);
    root.position = {0, 1};
    root.size = {kPage.x, kPage.y + 72};
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;  // shown when the page starts
    group.interactable = false;

    UI::ScrollRectSnap& snap =
        UI::BuildPagedView(root, {"FoodsScroll", "FoodsContent", kPage, 35, -323});

    // Added after the view's parts, so the view is ready when the grid builds itself.
    auto& foods = root.AddComponent<FoodsContainerController>();
    // SetupScrollrect gives up without both templates, the scroll view and a positive limit, so
    // they are all filled in here, before the grid's Awake needs them.
    foods.foodsGridTemplate = FoodsGrid;
    foods.foodButtonTemplate = FoodButton;
    foods.gridButtonLimit = GRID_BUTTON_LIMIT;
    foods._scroll = Ref<UI::ScrollRectSnap>(&snap);
    foods._canvasGroup = Ref<CanvasGroup>(&group);
    return foods;
}
}  // namespace

Object& BuildPurchasePage(Object* parent) {
    World::BuildScope scope;
    Object& root = Object::Create("PurchaseCanvas", parent);
    root.size = kCanvas;
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UI::TabCanvasChild>();
    auto& ui = root.AddComponent<PurchaseUIController>();

    Object& layer1 = Object::Create("Layer1", &root);
    layer1.size = kCanvas;
    // Closing hides this layer at once, so whatever should vanish with the page content belongs
    // under it.
    ui.layer1 = layer1.GetRef();
    Image& frame =
        Decoration(layer1, "PageFrame", "Common/Textures/ui/page_frame", {0, -70}, {700, 1040});
    Object& paper = frame.GetObject();
    paper.AddComponent<ColorRect>().color =
        Color::Hex(0x000000, 0.0f);  // no taps through to the stall

    UiKit::OneLine(
        UiKit::SystemLabel(paper, "Hint", "PURCHASE_HINT_TEXT", {0, 472}, {600, 40}, 24, kInk), 16);

    // Money, then the grid, then the cost of the choice beside the pay button. The money
    // digits turn red, and a line under the button says so, while the choice costs more.
    UiKit::OneLine(UiKit::SystemLabel(paper, "MoneyCaption", "PURCHASE_MONEY_TEXT", {-260, 408},
                                      {124, 50}, 28, kInk),
                   16);
    Image& moneyFrame =
        Decoration(paper, "MoneyFrame", "Common/Textures/ui/money_frame", {-40, 408}, kAmountFrame);
    UI::DigitsContainerController& money =
        Digits(moneyFrame.GetObject(), "CurrentMoney", {30, 0}, {196, 54});
    ui.currentMoney = Ref<UI::DigitsContainerController>(&money);
    // The digits' own object, not the frame: TintMoney colours the images of its direct children,
    // so the frame keeps its colour.
    ui._currentMoneyLayer = money.GetObject().GetRef();

    FoodsContainerController& foods = BuildFoods(paper);
    ui.foodsContainer = Ref<FoodsContainerController>(&foods);

    UiKit::OneLine(UiKit::SystemLabel(paper, "PriceCaption", "PURCHASE_PRICE_TEXT", {-270, -420},
                                      {104, 50}, 28, kInk),
                   16);
    Image& priceFrame = Decoration(paper, "PriceFrame", "Common/Textures/ui/money_frame",
                                   {-60, -420}, kAmountFrame);
    UI::DigitsContainerController& price =
        Digits(priceFrame.GetObject(), "NeededMoney", {30, 0}, {196, 54});
    ui.neededMoney = Ref<UI::DigitsContainerController>(&price);

    Button& buy = UiKit::WideButton(paper, "PurchaseButton", "BUTTON_BUY_TEXT", {204, -420});
    buy.GetObject().size = {206, 80};
    buy.GetObject().AddComponent<UI::Button01>();
    ui._purchaseBtn = Ref<Button>(&buy);
    ui._purchaseBtnImage = buy.targetGraphic;
    buy.AddListener(Bound(ui, &PurchaseUIController::OnClickProductPurchaseButton));
    Text& reason = UiKit::SystemLabel(paper, "ShortReason", "PURCHASE_SHORT_TEXT", {204, -478},
                                      {300, 34}, 22, Color::Hex(0xb0281c));
    reason.raycastTarget = false;
    // Starts hidden to agree with _isMoneyShort being false at first; CheckPurchaseProduct touches
    // it just on a change.
    reason.GetObject().SetActive(false);
    ui._shortReason = reason.GetObject().GetRef();

    // The title bar hangs from the root and not from Layer1, because it still has to slide out
    // after RemoveCanvas has hidden that layer.
    ui.titleSlider = Ref<UI::TitlebarSlider>(&UI::BuildPageTitleBar(
        root, kCanvas, "PURCHASE_TITLE_TEXT", Bound(ui, &PurchaseUIController::OnClickBackBtn)));
    return root;
}

void RegisterPurchasePage() {
    // This sits before the guard and runs on each call with the same builder. The menu row part
    // would be added a second time, so the flag stops a repeat there.
    UI::PageTemplates::Register(SceneHolder::GameScene::Purchase, BuildPurchasePage);
    static bool rowAdded = false;
    if (rowAdded) return;
    rowAdded = true;
    Main::AddMainScenePart([](const Main::MainSceneParts& parts) {
        Object* layer = nullptr;
        // The row prefers the game manager's tab layer and falls back to the main view's parent;
        // with neither, no row is built.
        if (auto* gm = parts.gameManager.GetComponent<GameManager>())
            layer = gm->_tabCanvasLayerTransform.Get();
        if (!layer) layer = parts.mainView.Parent();
        if (layer) UI::BuildMenuRow(parts.mainView, *layer);
    });
}

}  // namespace Yorrel::Scene::Purchase
