/*
 * Builds the help window as one object tree: a dimmed root with the paper and its scrolling pages,
 * the intro panel over that, and the close button over both. Later siblings lie over earlier ones,
 * so the order of creation decides what covers what. Create links the parts by Ref, and paging,
 * the intro and closing meet in the UIController on the scroll view. The two public builders
 * differ only in whether closing runs that controller's callback.
 */
#include "main/help/help_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "main/help/awake_window_controller.hpp"
#include "main/help/help_manager.hpp"
#include "main/help/ui_controller.hpp"
#include "ui/invisible_graphic.hpp"
#include "ui/pages/horizontal_dotted_arrow.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::Scene::Main::Help {
using namespace engine;

namespace {

const Color kInk = Color::Hex(0x3a2412);
constexpr Vec2 kPage{588, 500};

/// A picture of the stall that goes with each page's text; guests are seated behind a
/// strip of counter, as in the stall.
struct PageArt {
    // At least one per entry: PageArtwork subtracts 1 from this unsigned count.
    std::vector<const char*> pictures;
    float scale;
    bool counter;
};
// One entry per text page, in page order. TextPage indexes it directly, so TEXT_PAGES and this
// table must change together.
const std::vector<PageArt>& Art() {
    static const std::vector<PageArt> art = {
        {{"Common/Textures/chara/ch1_02_02", "Common/Textures/chara/ch1_01_02",
          "Common/Textures/chara/ch1_03_02"},
         0.45f,
         true},                                                // three seats
        {{"Common/Textures/balloon/balloon00"}, 1.5f, false},  // a complaint balloon
        {{"Common/Textures/ui/money_frame"}, 1.3f, false},     // the bill turns into money
        {{"Common/Textures/oden/od2_01_01"}, 0.75f, false},    // a favourite food
        {{"Common/Textures/chara/ch1_01_04"}, 0.55f, true},    // a guest at ease
        {{"Common/Textures/oden/pot"}, 0.8f, false},           // the pot
    };
    return art;
}

void PageArtwork(Object& page, const PageArt& art) {
    constexpr float kY = 110;
    const float step = 150;
    // Centres the row on x = 0: three pictures stand at -150, 0 and 150, a single one at 0.
    const float first = -step * static_cast<float>(art.pictures.size() - 1) / 2;
    float lowest = kY;
    for (size_t i = 0; i < art.pictures.size(); ++i) {
        Image& img = UiKit::Picture(page, "Picture" + std::to_string(i + 1), art.pictures[i],
                                    {first + step * static_cast<float>(i), kY});
        img.raycastTarget = false;
        Object& o = img.GetObject();
        o.scale = {art.scale, art.scale};
        // The size is unscaled, so the drawn half height needs the scale: a picture 200 high at
        // 0.45 reaches down to 110 - 45 = 65.
        lowest = std::min(lowest, kY - o.size.y * art.scale / 2);
    }
    if (!art.counter) return;
    Object& counter = Object::Create("Counter", &page);
    const float width = art.pictures.size() > 1 ? 520.0f : 320.0f;
    counter.size = {width, 36};
    // The strip is 36 high and centred 14 above the lowest picture edge, so it hides the bottom 32
    // units: with that edge at 65 it spans 61 to 97.
    counter.position = {0, lowest + 14};
    counter.AddComponent<ColorRect>().color = Color::Hex(0x8a5530);
    Object& edge = Object::Create("Edge", &counter);
    edge.size = {width, 8};
    edge.position = {0, 14};
    edge.AddComponent<ColorRect>().color = Color::Hex(0xc08552);
}

void TextPage(Object& content, int index, int pages) {
    Object& page = Object::Create("Page" + std::to_string(index + 1), &content);
    page.size = kPage;
    // Measured from the middle of the content: with 7 pages the first is at (0 - 3) * 588 = -1764
    // and the last at 1764.
    page.position = {(static_cast<float>(index) - static_cast<float>(pages - 1) / 2.0f) * kPage.x,
                     0};
    // The bare page still has to exist: it gives the scroll a final stop at normalized position 1,
    // past LAST_PAGE_POSITION, while the sixth page rests at 5/6.
    if (index >= HelpWindow::TEXT_PAGES) return;  // the empty last page
    PageArtwork(page, Art()[static_cast<size_t>(index)]);
    Text& text = UiKit::SystemLabel(page, "Text", "HELP_PAGE" + std::to_string(index + 1) + "_TEXT",
                                    {0, -150}, {540, 190}, 27, kInk);
    text.style.lineSpacing = 1.15f;
}

void Heading(Object& frame) {
    Text& heading = UiKit::SystemLabel(frame, "Heading", "SETTING_HELP_TEXT", {0, 320}, {420, 56},
                                       32, Color::White());
    heading.style.bold = true;
}

void IntroPanel(Object& root) {
    // Same size and position as the page panel, so it covers it exactly. Create looks it up by
    // this name.
    Object& intro = UiKit::Panel(root, "AwakeWindow", {640, 720});
    intro.position = {0, 40};
    intro.GetComponent<Image>()->raycastTarget = true;  // keeps drags off the pages below
    Heading(intro);
    UiKit::Picture(intro, "Logo", "Common/Textures/ui/logo", {0, 150}).raycastTarget = false;
    Text& text =
        UiKit::SystemLabel(intro, "Text", "HELP_INTRO_TEXT", {0, -90}, {540, 190}, 28, kInk);
    text.style.lineSpacing = 1.2f;
    auto& controller = intro.AddComponent<AwakeWindowController>();
    Button& go = UiKit::WideButton(intro, HelpWindow::INTRO_BUTTON, "BUTTON_NEXT_TEXT", {0, -270});
    go.AddListener(Bound(controller, &AwakeWindowController::OnClick));
}

}  // namespace

Object& HelpWindow::Build(Object* parent) { return Create(parent, true); }

// Only the callback flag is chosen here. UIController::_isFromConfigWindow stays false until the
// caller sets it, and the back key depends on it.
Object& HelpWindow::BuildForSettings(Object* parent) { return Create(parent, false); }

Object& HelpWindow::Create(Object* parent, bool destroyCallbackOnClose) {
    World::BuildScope scope;
    Object& root = Object::Create("HelpCanvas", parent);
    root.SetTag(HelpManager::TAG_HELP_CANVAS);
    root.size = {720, 1280};
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.65f);
    auto& manager = root.AddComponent<HelpManager>();
    manager._destroyCallbackOnClose = destroyCallbackOnClose;

    Object& panel = UiKit::Panel(root, "Panel", {640, 720});
    panel.position = {0, 40};
    Heading(panel);

    // The pages scroll inside the paper; the controller sits two levels below the root.
    Object& view = Object::Create("HelpScroll", &panel);
    view.size = kPage;
    view.position = {0, 10};
    view.AddComponent<UI::InvisibleGraphic>();
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    Object& content = Object::Create("Content", &view);
    const int pages = TEXT_PAGES + 1;
    content.size = {kPage.x * static_cast<float>(pages), kPage.y};
    content.pivot = {0.0f, 0.5f};
    // With the pivot on the left, x = -294 puts the content's left edge on the view's left edge,
    // so the window starts on the first page.
    content.position = {-kPage.x / 2, 0};
    for (int i = 0; i < pages; ++i) TextPage(content, i, pages);
    scroll.content = Ref<Object>(&content);
    auto& snap = view.AddComponent<UI::ScrollRectSnap>();
    // UIController::Start sets this again from the content's child count, so Content must hold
    // pages and nothing else.
    snap.HorizontalPages = pages;
    snap.VerticalPages = 1;
    auto& arrows = view.AddComponent<UI::HorizontalDottedArrow>();
    arrows.previousButton = Ref<Button>(&UiKit::IconButton(
        panel, PREVIOUS_BUTTON, "Common/Textures/ui/arrow_left", {-240, -282}, {88, 88}));
    arrows.nextButton = Ref<Button>(&UiKit::IconButton(
        panel, NEXT_BUTTON, "Common/Textures/ui/arrow_right", {240, -282}, {88, 88}));
    // Must share the object with the snap: Start looks the snap up there and replaces the link
    // made below.
    auto& ui = view.AddComponent<UIController>();
    ui._snap = Ref<UI::ScrollRectSnap>(&snap);
    ui._horizontalDottedArrow = Ref<UI::HorizontalDottedArrow>(&arrows);
    manager._uiController = Ref<UIController>(&ui);

    IntroPanel(root);
    ui._awakeWindow = Ref<Object>(root.Find("AwakeWindow"));

    // Over the intro too: the window can be left from anywhere in it.
    Button& close =
        UiKit::IconButton(root, CLOSE_BUTTON, "Common/Textures/ui/btn_close", {292, 372}, {88, 88});
    close.AddListener(Bound(ui, &UIController::Exit));
    return root;
}

}  // namespace Yorrel::Scene::Main::Help
