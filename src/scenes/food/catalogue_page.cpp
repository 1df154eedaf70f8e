/*
 * Builds the food catalogue page: a framed view with a horizontal row of cards, two arrows, a page
 * counter and a title bar. BuildCataloguePage creates the fixed parts and gives BuildOdenFrame to
 * FoodContainerController, which calls it once per released food and fills each card through its
 * OdenFrameController. RegisterCataloguePage hands the page builder to the menu's page templates.
 */
#include "scenes/food/catalogue_page.hpp"

#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "scenes/food/food_container_controller.hpp"
#include "scenes/food/oden_frame_controller.hpp"
#include "scenes/food/ui_controller.hpp"
#include "ui/button01.hpp"
#include "ui/pages/page_templates.hpp"
#include "ui/pages/page_title_bar.hpp"
#include "ui/pages/scroll_rect_snap.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Food {
using namespace engine;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr Vec2 kFrame{700, 1040};
constexpr float kFrameY = -70;
// Size of the scroll view and of each card page alike, so exactly one page fills the view when it
// is snapped. The 600 by 820 card picture leaves a margin of 10 on every side.
constexpr Vec2 kPage{620, 840};
constexpr float kPageY = -20;
const Color kInk = Color::Hex(0x3a2412);

using UiKit::Decoration;
}  // namespace

// The card comes out blank: the picture has no sprite and both texts are empty until the
// OdenFrameController's setters are called.
Object& BuildOdenFrame(Object* parent) {
    World::BuildScope scope;
    Object& page = Object::Create("OdenFrame", parent);
    page.size = kPage;
    Decoration(page, "Card", "Common/Textures/ui/catalogue_card", {0, 0}, {600, 820});

    Object& picture = Object::Create("OdenImage", &page);
    picture.position = {0, 200};
    // Holds only until a sprite is set, since SetOdenSprite then switches to the picture's native
    // size.
    picture.size = {320, 320};
    auto& img = picture.AddComponent<Image>();
    img.raycastTarget = false;

    Text& title = UiKit::Label(page, "Title", "", {0, -8}, {520, 64}, 40, kInk);
    title.style.bold = true;
    Text& detail = UiKit::Label(page, "Detail", "", {0, -225}, {500, 300}, 26, kInk, HAlign::Left);
    // Top alignment keeps a short description close under the title. The box spans -75 to -375,
    // the title 24 to -40, so the gap is 35 however long the text is.
    detail.style.vAlign = VAlign::Top;

    auto& frame = page.AddComponent<OdenFrameController>();
    frame.odenImage = Ref<Image>(&img);
    frame.titleText = Ref<Text>(&title);
    frame.detailText = Ref<Text>(&detail);
    return page;
}

Object& BuildCataloguePage(Object* parent) {
    World::BuildScope scope;
    Object& root = Object::Create("CatalogueCanvas", parent);
    root.size = kCanvas;
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UI::TabCanvasChild>();
    auto& ui = root.AddComponent<UIController>();

    Object& layer1 = Object::Create("Layer1", &root);
    layer1.size = kCanvas;
    ui.layer1 = layer1.GetRef();
    Image& frame =
        Decoration(layer1, "PageFrame", "Common/Textures/ui/page_frame", {0, kFrameY}, kFrame);
    frame.GetObject().AddComponent<ColorRect>().color =
        Color::Hex(0x000000, 0.0f);  // no taps through to the stall

    Object& view = Object::Create("CatalogueScroll", &layer1);
    view.size = kPage;
    view.position = {0, kPageY};
    view.AddComponent<ColorRect>().color =
        Color::Hex(0x000000, 0.0f);  // drags anywhere on the card
    view.AddComponent<RectMask>();
    Object& content = Object::Create("CatalogueContent", &view);
    // Pivot and position pin the content's top left corner to the view's, at -310, 420 from its
    // centre. Further pages then extend to the right and the first page stays the starting point.
    content.pivot = {0, 1};
    content.size = kPage;
    content.position = {-kPage.x / 2, kPage.y / 2};
    content.AddComponent<LayoutGroup>().axis = LayoutGroup::Axis::Horizontal;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetRef();
    scroll.vertical = false;
    auto& snap = view.AddComponent<UI::ScrollRectSnap>();

    // The row sits between the view's lower edge at -440 and the frame's at -590; the 72 high
    // arrows take up -464 to -536.
    constexpr float rowY = -500;
    Button& prev = UiKit::IconButton(layer1, "PrevPageButton", "Common/Textures/ui/arrow_left",
                                     {-200, rowY}, {72, 72});
    Button& next = UiKit::IconButton(layer1, "NextPageButton", "Common/Textures/ui/arrow_right",
                                     {200, rowY}, {72, 72});
    prev.GetObject().AddComponent<UI::Button01>();
    next.GetObject().AddComponent<UI::Button01>();
    Text& counter = UiKit::Label(layer1, "PageCounter", "", {0, rowY}, {200, 50}, 30, kInk);

    // Added after the view's parts, so the view is ready when the pages are built.
    auto& foods = view.AddComponent<FoodContainerController>();
    // The template and _snap have to be set by the time Awake runs: without _snap it does nothing,
    // and without the template SetupScrollView returns before building a page. The buttons and the
    // counter are optional and are checked at each use.
    foods.odenFrameTemplate = BuildOdenFrame;
    foods.previousButton = Ref<Button>(&prev);
    foods.nextButton = Ref<Button>(&next);
    foods.pageCounter = Ref<Text>(&counter);
    foods._snap = Ref<UI::ScrollRectSnap>(&snap);
    Ref<FoodContainerController> foodsRef(&foods);
    prev.AddListener(Bound(foodsRef, &FoodContainerController::ScrollToPreviousPage));
    next.AddListener(Bound(foodsRef, &FoodContainerController::ScrollToNextPage));

    // The title bar hangs on the root, not on layer1, so moving or hiding layer1 leaves it in
    // place. Its back button is bound to ui, which therefore has to exist already.
    ui.titleSlider = Ref<UI::TitlebarSlider>(&UI::BuildPageTitleBar(
        root, kCanvas, "FOOD_TITLE_TEXT", Bound(ui, &UIController::onClickBackBtn)));
    return root;
}

void RegisterCataloguePage() {
    UI::PageTemplates::Register(SceneHolder::GameScene::Food, BuildCataloguePage);
}

}  // namespace Yorrel::Scene::Food
