/*
 * Builds the diary page as an object tree and registers the builder as the page of the Diary
 * entry. BuildDiaryPage makes the list, its arrows, the entry view and the title bar, and hands
 * references to them to the UIController on the root. It creates no slots itself: the controller
 * gets BuildDiaryNode as a template and calls it for each slot. Child names such as "Icon",
 * "Image", "New" and "NameMask/Name" are a contract, because the controller finds the parts by
 * name.
 */
#include "scenes/diary/diary_page.hpp"

#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "scenes/diary/ui_controller.hpp"
#include "ui/button01.hpp"
#include "ui/pages/page_templates.hpp"
#include "ui/pages/page_title_bar.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"
#include "ui/pages/vertical_scroll.hpp"

namespace Yorrel::Scene::Diary {
using namespace engine;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr Vec2 kFrame{700, 1040};
constexpr float kFrameY = -70;
// The list: a column of strips left of the arrows.
constexpr Vec2 kView{590, 900};
// With centred pivots the view spans x from -331 to 259, which leaves room for the 60-wide arrows
// around x = 298, whose left edge is at 268.
constexpr Vec2 kViewPos{-36, -70};
constexpr Vec2 kNode{580, 112};
const Color kInk = Color::Hex(0x3a2412);
const Color kLightInk = Color::Hex(0xfbeed7);

using UiKit::Decoration;

/// A text that the controller fills in.
Text& Field(Object& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
            Color color, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    Text& t = UiKit::Label(parent, name, "", position, size, fontSize, color, h);
    t.style.vAlign = v;
    return t;
}

/// The entry view over the list: title on its kind's frame, the guest, the complaint and
/// the keeper's note on it.
Object& BuildDetailView(Object& parent, UIController& ui) {
    Object& view = Object::Create("DetailView", &parent);
    view.size = kFrame;
    view.position = {0, kFrameY};
    view.AddComponent<CanvasGroup>();
    Image& paper = Decoration(view, "Paper", "Common/Textures/ui/page_frame", {0, 0}, kFrame);
    paper.GetObject().AddComponent<ColorRect>().color =
        Color::Hex(0x000000, 0.0f);  // the list is not touched

    Object& mask = Object::Create("NameMask", &view);
    mask.size = {600, 104};
    mask.position = {0, 440};
    mask.AddComponent<RectMask>();
    // The frame runs from -280 to 280, so its left sixth ends near -187; the text, 400 wide around
    // 44, starts at -156 and clears the emblem.
    Object& name = Object::Create("Name", &mask);
    name.size = {560, 104};
    name.AddComponent<Image>().raycastTarget = false;
    // Right of the kind's emblem, which takes the frame's left sixth.
    Field(name, "Text", {44, 0}, {400, 92}, 30, kInk, HAlign::Left, VAlign::Middle);

    Object& chara = Object::Create("Chara", &view);
    chara.position = {-185, 165};
    // Only a starting size: ShowDetailview calls SetNativeSize once a guest's picture is there.
    chara.size = {260, 420};
    chara.AddComponent<Image>().raycastTarget = false;
    Field(view, "GuchiDetail", {136, 165}, {340, 420}, 24, kInk);

    Decoration(view, "OyajiIcon", "Common/Textures/chara/ch4_00", {-268, -100}, {64, 64});
    Text& caption = UiKit::SystemLabel(view, "CommentCaption", "DIARY_COMMENT_TEXT", {-40, -100},
                                       {380, 44}, 26, kInk);
    caption.style.hAlign = HAlign::Left;
    Image& note =
        Decoration(view, "OyajiBack", "Common/Textures/ui/talk_oyaji_wide", {0, -232}, {640, 196});
    Field(note.GetObject(), "Text", {0, 12}, {590, 150}, 24, kLightInk, HAlign::Left,
          VAlign::Middle);

    Button& close =
        UiKit::WideButton(view, "DiaryEntryCloseButton", "BUTTON_CLOSE_TEXT", {0, -420});
    close.GetObject().AddComponent<UI::Button01>();
    // The controller needs the button itself, to switch it off while the view fades out.
    ui.closeBtn = Ref<Button>(&close);
    Ref<UIController> uiRef(&ui);
    close.AddListener(Bound(uiRef, &UIController::StartFeedOut));
    // Update reads this active state to decide whether the back key closes the entry or the whole
    // page.
    view.SetActive(false);
    return view;
}
}  // namespace

// One node serves blank and filled slots alike. The parts of a filled slot exist from the start
// but are inactive, and AddScrollViewContent sets their pictures and text before switching them
// on.
Object& BuildDiaryNode(Object* parent) {
    World::BuildScope scope;
    Object& node = Object::Create("DiaryNode", parent);
    node.size = kNode;
    // The blank look; a filled slot keeps the strip and shows its parts over it.
    Decoration(node, "Base", "Common/Textures/ui/diary_slot", {0, 0}, kNode);

    Object& icon = Object::Create("Icon", &node);
    icon.size = {96, 96};
    icon.position = {-228, 0};
    icon.AddComponent<Image>().raycastTarget = false;
    icon.SetActive(false);

    Object& frame = Object::Create("Image", &node);
    // The frame's left edge is at -220, so the emblem ends at -138; the text, 340 wide around 40,
    // begins at -130.
    frame.size = {440, 82};
    frame.position = {58, 0};
    auto& img = frame.AddComponent<Image>();
    // The button sits on the frame and not on the node, so a blank slot, whose frame stays
    // inactive, offers nothing to tap.
    auto& button = frame.AddComponent<Button>();
    button.targetGraphic = Ref<Image>(&img);
    frame.AddComponent<UI::Button01>();
    // Right of the kind's emblem (the frame's left 82 units).
    Field(frame, "Text", {40, 0}, {340, 74}, 24, kInk, HAlign::Left, VAlign::Middle);
    frame.SetActive(false);

    Decoration(node, "New", "Common/Textures/ui/label_new", {250, 34}, {76, 36})
        .GetObject()
        .SetActive(false);
    return node;
}

Object& BuildDiaryPage(Object* parent) {
    World::BuildScope scope;
    Object& root = Object::Create("DiaryCanvas", parent);
    root.size = kCanvas;
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UI::TabCanvasChild>();
    auto& ui = root.AddComponent<UIController>();
    // The template and contentObject must both be set before the controller's Start runs, or it
    // returns without making a single slot.
    ui.diaryNodeTemplate = BuildDiaryNode;
    Ref<UIController> uiRef(&ui);

    Object& layer1 = Object::Create("Layer1", &root);
    layer1.size = kCanvas;
    // Everything but the title bar goes under this layer. Closing hides the layer at once, while
    // the bar, built under the root, still has to slide out.
    ui.layer1 = layer1.GetRef();
    Image& frame =
        Decoration(layer1, "PageFrame", "Common/Textures/ui/page_frame", {0, kFrameY}, kFrame);
    frame.GetObject().AddComponent<ColorRect>().color =
        Color::Hex(0x000000, 0.0f);  // no taps through to the stall

    Object& view = Object::Create("DiaryScroll", &layer1);
    view.size = kView;
    view.position = kViewPos;
    view.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.0f);  // drags between slots
    view.AddComponent<RectMask>();
    Object& content = Object::Create("DiaryContent", &view);
    // The pivot on the top edge and a y of 450, half the view's height, put the content's top on
    // the view's top, so added slots extend it downwards.
    content.pivot = {0.5f, 1.0f};
    content.size = {kView.x, kView.y};
    content.position = {0, kView.y / 2};
    auto& column = content.AddComponent<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    column.spacingY = 10;
    // Centres the strips: (590 - 580) / 2 leaves 5 units at the left.
    column.paddingLeft = (kView.x - kNode.x) / 2;
    column.paddingTop = column.paddingBottom = 6;
    // The height follows the slots: ten of them need 6 + 10 * 112 + 9 * 10 + 6 = 1222 units, more
    // than the 900 the view shows.
    column.fitContent = true;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetRef();
    scroll.horizontal = false;
    ui.contentObject = content.GetRef();

    Button& up = UiKit::IconButton(layer1, "DiaryUpButton", "Common/Textures/ui/arrow_up",
                                   {298, 320}, {60, 60});
    Button& down = UiKit::IconButton(layer1, "DiaryDownButton", "Common/Textures/ui/arrow_down",
                                     {298, -400}, {60, 60});
    auto& arrows = view.AddComponent<UI::VerticalScroll>();
    arrows.upperArrow = Ref<Button>(&up);
    arrows.lowerArrow = Ref<Button>(&down);

    Object& detail = BuildDetailView(layer1, ui);
    ui.detailView = detail.GetRef();

    ui.titleSlider = Ref<UI::TitlebarSlider>(&UI::BuildPageTitleBar(
        root, kCanvas, "DIARY_TITLE_TEXT", Bound(ui, &UIController::onClickBackBtn)));
    return root;
}

void RegisterDiaryPage() {
    UI::PageTemplates::Register(SceneHolder::GameScene::Diary, BuildDiaryPage);
}

}  // namespace Yorrel::Scene::Diary
