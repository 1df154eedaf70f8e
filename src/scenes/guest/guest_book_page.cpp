/*
 * Builds the guest page in code as a tree of objects and connects the controllers to it. The entry
 * point creates the root, a content layer with the grid, details and complaint view, a replay
 * layer and the title bar. Order matters in two ways: a part must exist before another can refer
 * to it, and later siblings lie over earlier ones, so some are moved to the end afterwards. Guest
 * cards and complaint rows are not made here but handed to the grid and the lists as template
 * functions.
 */
#include "scenes/guest/guest_book_page.hpp"

#include <string>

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
#include "main/event/guest_event_reproduction.hpp"
#include "scenes/guest/detail_view_controller.hpp"
#include "scenes/guest/fit_text.hpp"
#include "scenes/guest/guchi_list_controller.hpp"
#include "scenes/guest/guchi_node_controller.hpp"
#include "scenes/guest/guchi_view_controller.hpp"
#include "scenes/guest/guest_button_controller.hpp"
#include "scenes/guest/guest_container_controller.hpp"
#include "scenes/guest/ui_controller.hpp"
#include "ui/button01.hpp"
#include "ui/digits_container_controller.hpp"
#include "ui/pages/horizontal_dotted_arrow.hpp"
#include "ui/pages/page_templates.hpp"
#include "ui/pages/page_title_bar.hpp"
#include "ui/pages/paged_view.hpp"
#include "ui/pages/scroll_rect_snap.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr Vec2 kButton{300, 262};
constexpr float kGapX = 16.0f, kGapY = 14.0f, kMargin = 12.0f;
constexpr int kColumns = 2, kRows = 3;
// The page is derived from the cards: 2 * 300 + 16 + 2 * 12 = 640 wide and 3 * 262 + 2 * 14 + 2 *
// 12 = 838 high. Changing a card, gap or margin moves the page size with it.
constexpr Vec2 kPage{kColumns * kButton.x + (kColumns - 1) * kGapX + 2 * kMargin,
                     kRows* kButton.y + (kRows - 1) * kGapY + 2 * kMargin};
constexpr Vec2 kRow{600, 80};
constexpr Vec2 kListView{640, 352};
constexpr int kFoodPictures = 5;
const Color kInk = Color::Hex(0x3a2412);
const Color kCard = Color::Hex(0xf3e4c4);
const Color kUnmetCard = Color::Hex(0x3b3346);

constexpr const char* DIGIT_PICTURE = "Common/Textures/ui/digit_{0}";

// With an empty path there is nothing to load yet, so a bare image with the given frame is made.
// It is no raycast target, which lets taps through to the button behind it.
Image& Decoration(Object& parent, const std::string& name, const std::string& path, Vec2 position,
                  Vec2 size = {}) {
    if (path.empty()) {  // filled in later
        Object& o = Object::Create(name, &parent);
        o.position = position;
        o.size = size;
        auto& img = o.AddComponent<Image>();
        img.raycastTarget = false;
        return img;
    }
    return UiKit::Decoration(parent, name, path, position, size);
}

/// The text's font shrinks from its size to `smallest` until the text fits its frame.
Text& Fit(Text& text, float smallest) {
    auto& fit = text.GetObject().AddComponent<FitText>();
    // The upper limit is read from the style at this moment, so the font size has to be set before
    // this function is called; a size changed later would be overwritten at the next fit.
    fit.largest = text.style.fontSize;
    fit.smallest = smallest;
    return text;
}

/// A transparent cover that keeps taps from reaching what lies below.
void SwallowTaps(Object& o) { o.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.0f); }

Object& GuestGrid(Object* parent) {
    Object& page = Object::Create("GuestPage", parent);
    page.size = kPage;
    // Places the cards added to the page. The first column starts at the margin of 12 and the
    // second at 12 + 300 + 16 = 328.
    auto& layout = page.AddComponent<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Grid;
    layout.columns = kColumns;
    layout.spacingX = kGapX;
    layout.spacingY = kGapY;
    layout.paddingLeft = layout.paddingTop = kMargin;
    return page;
}

/// A guest not met yet: a dark card with the silhouette, not clickable. The grid turns it
/// into the guest's own button.
Object& GuestButton(Object* parent) {
    Object& o = Object::Create("GuestButton", parent);
    o.size = kButton;
    auto& card = o.AddComponent<ColorRect>();
    card.color = kUnmetCard;
    auto& button = o.AddComponent<Button>();
    button.interactable = false;
    o.AddComponent<UI::Button01>();
    auto& c = o.AddComponent<GuestButtonController>();
    c._button = Ref<Button>(&button);

    Image& unknown = Decoration(o, "Unknown", "Common/Textures/chara/ch5_00", {0, 8}, {172, 224});
    unknown.preserveAspect = true;
    c.unknownMark = unknown.GetObject().GetRef();
    // Picture, gauge and both badges start hidden, and the picture and gauge have no sprite yet,
    // so a fresh card shows just the silhouette.
    Image& picture = Decoration(o, "Picture", "", {0, 30}, {292, 195});
    picture.GetObject().SetActive(false);
    c.guestImage = Ref<Image>(&picture);
    Image& gauge = Decoration(o, "Gauge", "", {0, -104}, {180, 44});
    gauge.GetObject().SetActive(false);
    c.levelGauge = Ref<Image>(&gauge);
    Image& complete =
        Decoration(o, "CompleteBadge", "Common/Textures/ui/badge_complete", {-114, 94}, {64, 64});
    complete.GetObject().SetActive(false);
    c.completeBadge = complete.GetObject().GetRef();
    // Half a card is 150 by 131; this badge reaches 130 + 18 = 148 to the right and 112 + 18 = 130
    // up, so it stays just inside the corner.
    Image& unread = Decoration(o, "NewBadge", "Common/Textures/ui/badge_new", {130, 112}, {36, 36});
    unread.GetObject().SetActive(false);
    c.newBadge = unread.GetObject().GetRef();
    return o;
}

GuestContainerController& BuildGrid(Object& parent) {
    Object& root = Object::Create("GuestContainer", &parent);
    root.position = {0, 30};
    // The root is 80 higher than a page, 838 + 80 = 918, so a page centred in it leaves 40 free
    // above and below.
    root.size = {kPage.x, kPage.y + 80};

    UI::ScrollRectSnap& snap =
        UI::BuildPagedView(root, {"GuestScroll", "GuestContent", kPage, 40, -kPage.y / 2 - 10});

    // Added after the view's parts, so the view is ready when the grid builds itself.
    auto& grid = root.AddComponent<GuestContainerController>();
    grid.guestGridTemplate = GuestGrid;
    grid.guestButtonTemplate = GuestButton;
    grid.gridButtonLimit = GRID_BUTTON_LIMIT;
    grid._scroll = Ref<UI::ScrollRectSnap>(&snap);
    return grid;
}

/// A complaint row: not heard yet until the list fills it in.
Object& GuchiNode(Object* parent) {
    Object& o = Object::Create("GuchiNode", parent);
    o.size = kRow;
    o.AddComponent<ColorRect>().color = kCard;
    auto& button = o.AddComponent<Button>();
    // This matches the plain state of SetInteractable(false): button off, cell and counter hidden,
    // unknown mark visible. The list leaves rows of unheard complaints exactly as built here, so
    // the two have to stay in step.
    button.interactable = false;
    auto& node = o.AddComponent<GuchiNodeController>();
    node._button = Ref<Button>(&button);

    // The cell spans x from -292 to 152 and the counter below from 163 to 293, so they share the
    // row without overlapping.
    Image& cell = Decoration(o, "Cell", "", {-70, 0}, {444, 74});
    cell.GetObject().SetActive(false);
    node.cellImage = Ref<Image>(&cell);
    // A child of the cell, so both have to be active before the title is seen; SetInteractable
    // handles the cell and SetTitle the title itself.
    Text& title =
        UiKit::Label(cell.GetObject(), "Title", "", {36, 0}, {344, 60}, 22, kInk, HAlign::Left);
    title.style.vAlign = VAlign::Middle;
    Fit(title, 14);
    title.GetObject().SetActive(false);
    node.title = Ref<Text>(&title);

    Object& counter = Object::Create("Counter", &o);
    counter.position = {228, 0};
    counter.size = {130, 60};
    counter.SetActive(false);
    node.counter = counter.GetRef();
    UiKit::Label(counter, "Times", "x", {-52, -4}, {24, 40}, 24, kInk);
    Object& digitsHolder = Object::Create("Count", &counter);
    digitsHolder.position = {12, 0};
    digitsHolder.size = {104, 44};
    auto& digits = digitsHolder.AddComponent<UI::DigitsContainerController>();
    digits.digitSize = {28, 38};
    digits.spacing = -2;
    digits.alignment = UI::DigitsContainerController::Alignment::Left;
    // The slot index is the digit itself, so slot 7 has to hold digit_7.
    for (int d = 0; d < 10; ++d)
        digits.numberSprites[static_cast<size_t>(d)] = Sprite::Load(Format(DIGIT_PICTURE, d));
    node.countDigitsContainer = Ref<UI::DigitsContainerController>(&digits);

    Text& unknown = UiKit::SystemLabel(o, "Unknown", "GUEST_UNKNOWN_TEXT", {0, 0}, {560, 60}, 26,
                                       Color::Hex(0x9a8a74));
    unknown.style.vAlign = VAlign::Middle;
    node.unknownMark = unknown.GetObject().GetRef();

    // Created last so that it lies over the cell, whose left edge at -292 falls inside the badge's
    // span from -298 to -270.
    Image& unread = Decoration(o, "NewBadge", "Common/Textures/ui/badge_new", {-284, 26}, {28, 28});
    unread.GetObject().SetActive(false);
    node.newBadge = unread.GetObject().GetRef();
    return o;
}

/// A complaint that another guest's story opens: that guest's card (or the silhouette).
Object& GuchiLockNode(Object* parent) {
    Object& o = Object::Create("GuchiLockNode", parent);
    o.size = kRow;
    o.AddComponent<ColorRect>().color = Color::Hex(0xd9c9a8);
    auto& button = o.AddComponent<Button>();
    button.interactable = false;
    auto& lock = o.AddComponent<GuestLockNodeController>();
    lock._button = Ref<Button>(&button);
    // The silhouette is the starting picture and remains if no other sprite can be loaded. The
    // card ends at x = -234 and the label starts at 30 - 240 = -210, which keeps them apart.
    Image& card = Decoration(o, "Card", "Common/Textures/chara/ch5_00", {-262, 0}, {56, 74});
    card.preserveAspect = true;
    lock.background = Ref<Image>(&card);
    Text& unknown = UiKit::SystemLabel(o, "Unknown", "GUEST_UNKNOWN_TEXT", {30, 0}, {480, 60}, 26,
                                       Color::Hex(0x7a6a54));
    unknown.style.vAlign = VAlign::Middle;
    return o;
}

// The controller goes on the tab's own object, not on the scroll view. Switching the tab on
// therefore enables the controller, and that triggers the pending build of its rows.
GuchiListController& BuildList(Object& tabView, int weight, GuchiViewController& guchiView,
                               Main::Event::Guest::GuestEventReproduction& replay) {
    Object& view = Object::Create("GuchiScroll", &tabView);
    view.size = kListView;
    SwallowTaps(view);
    view.AddComponent<RectMask>();
    Object& content = Object::Create("GuchiContent", &view);
    // The pivot is the top centre and the position is the view's upper edge, 352 / 2 = 176, so the
    // content grows downwards from there. Its height starts at 0 and comes from fitContent.
    content.pivot = {0.5f, 1};
    content.size = {kRow.x, 0};
    content.position = {0, kListView.y / 2};
    auto& column = content.AddComponent<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    // Three rows need 6 + 3 * 80 + 2 * 8 + 6 = 268 and fit the view of 352; four need 356 and have
    // to be scrolled.
    column.spacingY = 8;
    column.paddingTop = 6;
    column.paddingBottom = 6;
    column.fitContent = true;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetRef();
    scroll.horizontal = false;

    Text& empty = UiKit::SystemLabel(tabView, "EmptyLabel", "GUEST_EMPTY_TEXT", {0, 0}, {560, 80},
                                     26, Color::Hex(0x9a8a74));
    empty.style.vAlign = VAlign::Middle;
    // Hidden until a build has counted its rows, so the label does not claim an empty list before
    // there is data.
    empty.GetObject().SetActive(false);

    auto& list = tabView.AddComponent<GuchiListController>();
    list.guchiNodeTemplate = GuchiNode;
    list.guchiLockNodeTemplate = GuchiLockNode;
    list.guchiView = Ref<GuchiViewController>(&guchiView);
    list.guestEventReproduction = Ref<Main::Event::Guest::GuestEventReproduction>(&replay);
    list._rect = Ref<ScrollRect>(&scroll);
    list.emptyLabel = empty.GetObject().GetRef();
    // The three tab objects are created under one name; the weight makes them distinct, from
    // GuchiList0 to GuchiList2.
    tabView.SetName("GuchiList" + std::to_string(weight));
    return list;
}

Button& TabButton(Object& parent, int tab, const char* key, Vec2 position,
                  Ref<DetailViewController> detail) {
    Button& b = UiKit::WideButton(parent, "GuestTab" + std::to_string(tab), key, position);
    Object& o = b.GetObject();
    o.size = {148, 64};
    // The label is found by name inside the finished button; if there is none, only its styling is
    // skipped and the button still works.
    if (Object* label = o.Find("Label")) {
        label->size = {120, 52};  // clear of the button's rounded ends
        if (auto* text = label->GetComponent<Text>()) {
            // The size is set before Fit, which takes it as the upper limit, so a long caption
            // shrinks from 22 to no less than 14.
            text->style.fontSize = 22;
            text->style.wrap = false;
            text->style.vAlign = VAlign::Middle;
            Fit(*text, 14);
        }
    }
    // The tab number is copied into the handler and the details are looked up through the Ref at
    // each tap, so a tap does nothing once they are gone.
    b.AddListener([detail, tab] {
        if (DetailViewController* d = detail.Get()) d->OnSwitchTab(tab);
    });
    return b;
}

DetailViewController& BuildDetail(Object& page, GuchiViewController& guchiView,
                                  Main::Event::Guest::GuestEventReproduction& replay) {
    Object& root = Object::Create("DetailView", &page);
    // Same position and size as the page frame below, so the details cover the grid's paper
    // completely.
    root.position = {0, -70};
    root.size = {700, 1040};
    SwallowTaps(root);
    Decoration(root, "Paper", "Common/Textures/ui/page_frame", {0, 0}, {700, 1040});
    auto& detail = root.AddComponent<DetailViewController>();
    // Taken before the children are built, because the close, tab and ending buttons are bound to
    // it as they are created.
    Ref<DetailViewController> ref(&detail);

    Text& name = UiKit::Label(root, "GuestName", "", {0, 462}, {520, 60}, 34, kInk);
    name.style.vAlign = VAlign::Middle;
    name.style.wrap = false;
    Fit(name, 20);
    detail.guestName = Ref<Text>(&name);
    Button& close = UiKit::IconButton(root, "DetailCloseButton", "Common/Textures/ui/btn_close",
                                      {288, 462}, {72, 72});
    close.GetObject().AddComponent<UI::Button01>();
    close.AddListener(Bound(ref, &DetailViewController::CloseDetailView));

    Image& picture = Decoration(root, "GuestImage", "", {0, 222}, {600, 400});
    detail.guestImage = Ref<Image>(&picture);

    UiKit::SystemLabel(root, "FavoriteCaption", "GUEST_FAVORITE_TEXT", {-196, -24}, {232, 44}, 22,
                       kInk);
    for (int i = 0; i < kFoodPictures; ++i) {
        // The centres run from -28 in steps of 70 to 252, and pictures 64 wide leave gaps of 6.
        // The caption ends at -80, clear of the first picture's edge at -60.
        Image& food =
            Decoration(root, "Food" + std::to_string(i), "", {-28.0f + 70.0f * i, -24}, {64, 64});
        food.GetObject().SetActive(false);
        detail.foodImages.emplace_back(&food);
    }

    const char* tabKeys[TAB_COUNT] = {"GUEST_PROFILE_TEXT", "GUEST_TAB_LIGHT_TEXT",
                                      "GUEST_TAB_NORMAL_TEXT", "GUEST_TAB_IMPORTANT_TEXT"};
    // Tabs count from 1 and the vector from 0. The centres of tabs 1 to 4 are -234, -78, 78 and
    // 234, and buttons 148 wide leave gaps of 8 between them.
    for (int t = 1; t <= TAB_COUNT; ++t)
        detail.tabButtons.emplace_back(
            &TabButton(root, t, tabKeys[t - 1], {-234.0f + 156.0f * (t - 1), -96}, ref));

    // The tab views share this one place, as only one is shown at a time. Their upper edge is -312
    // + 176 = -136, 8 below the tab buttons, which end at -96 - 32 = -128.
    constexpr Vec2 kTabArea{0, -312};
    Object& profileView = Object::Create("ProfileView", &root);
    profileView.position = kTabArea;
    profileView.size = kListView;
    Text& profile =
        UiKit::Label(profileView, "Profile", "", {0, 30}, {600, 250}, 24, kInk, HAlign::Left);
    profile.style.vAlign = VAlign::Top;
    Fit(profile, 16);
    detail.guestDetail = Ref<Text>(&profile);
    Button& ending = UiKit::WideButton(profileView, "EndingButton", "GUEST_ENDING_TEXT", {0, -140});
    ending.GetObject().size = {320, 84};
    if (Object* label = ending.GetObject().Find("Label")) {
        label->size = {300, 70};
        if (auto* text = label->GetComponent<Text>()) text->style.fontSize = 26;
    }
    ending.GetObject().AddComponent<UI::Button01>();
    ending.AddListener(Bound(ref, &DetailViewController::ShowEndingScene));
    // Stays hidden until InitializeDetailTab learns from the save that the guest's ending has been
    // shown.
    ending.GetObject().SetActive(false);
    detail.endingButton = ending.GetObject().GetRef();
    // Pushed before the lists so that the profile is tabViews[0], which is tab 1, the one selected
    // at each opening.
    detail.tabViews.push_back(profileView.GetRef());

    // The loop order fixes two indexes: weight w is guchiLists[w] and, after the profile,
    // tabViews[w + 1]. Weight 2 is therefore tab 4, and its caption has to be the fourth key
    // above.
    for (int weight = 0; weight < 3; ++weight) {
        Object& tabView = Object::Create("GuchiList", &root);
        tabView.position = kTabArea;
        tabView.size = kListView;
        GuchiListController& list = BuildList(tabView, weight, guchiView, replay);
        detail.guchiLists.emplace_back(&list);
        detail.tabViews.push_back(tabView.GetRef());
    }
    // Hidden once everything is in place; ShowDetailView is what brings the panel up, already
    // filled.
    root.SetActive(false);
    return detail;
}

GuchiViewController& BuildGuchiView(Object& page) {
    Object& root = Object::Create("GuchiView", &page);
    // As large as the canvas rather than the frame, so the dark cover also blocks the details
    // around the popup.
    root.size = kCanvas;
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.5f);  // swallows touches
    auto& view = root.AddComponent<GuchiViewController>();
    Ref<GuchiViewController> ref(&view);
    Image& frame =
        Decoration(root, "Frame", "Common/Textures/ui/popup_frame", {0, -40}, {640, 720});
    Object& panel = frame.GetObject();
    Text& title = UiKit::Label(panel, "Title", "", {0, 320}, {420, 56}, 26, Color::White());
    title.style.vAlign = VAlign::Middle;
    title.style.wrap = false;
    Fit(title, 16);
    view.title = Ref<Text>(&title);
    // This frame lasts only until SetCharacterTilt gives the picture its native size. At the given
    // width it ends at x = -34, and the text beside it starts at 142 - 150 = -8.
    Image& tilt = Decoration(panel, "CharaTilt", "", {-164, -60}, {260, 420});
    view.charaTilt = Ref<Image>(&tilt);
    Text& text = UiKit::Label(panel, "Detail", "", {142, -40}, {300, 560}, 24, kInk, HAlign::Left);
    Fit(text, 16);
    view.detail = Ref<Text>(&text);
    Button& close = UiKit::IconButton(panel, "GuchiCloseButton", "Common/Textures/ui/btn_close",
                                      {268, 320}, {72, 72});
    close.GetObject().AddComponent<UI::Button01>();
    close.AddListener(Bound(ref, &GuchiViewController::Close));
    root.SetActive(false);
    return view;
}
}  // namespace

Object& BuildGuestBookPage(Object* parent) {
    World::BuildScope scope;
    Object& root = Object::Create("GuestCanvas", parent);
    root.size = kCanvas;
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UI::TabCanvasChild>();
    auto& ui = root.AddComponent<UIController>();

    Object& layer1 = Object::Create("Layer1", &root);
    layer1.size = kCanvas;
    ui.background = layer1.GetRef();
    Image& frame =
        Decoration(layer1, "PageFrame", "Common/Textures/ui/page_frame", {0, -70}, {700, 1040});
    Object& paper = frame.GetObject();
    SwallowTaps(paper);  // no taps through to the stall
    // The grid is placed on the paper, while the details and the complaint view become later
    // children of the layer and so cover it when shown.
    GuestContainerController& grid = BuildGrid(paper);
    ui.guestContainer = Ref<GuestContainerController>(&grid);

    // The replay is built first so the lists can point at it; it is moved over everything
    // (the title bar too) below.
    Object& replayHolder = Object::Create("ReplayLayer", &root);
    replayHolder.size = kCanvas;
    auto& replay = Main::Event::Guest::BuildGuestEventReproduction(replayHolder);
    ui._replay = Ref<Main::Event::Guest::GuestEventReproduction>(&replay);

    // Built before the details because their lists need a reference to it. That leaves it
    // underneath them, which is why it is moved to the end afterwards.
    GuchiViewController& guchiView = BuildGuchiView(layer1);
    DetailViewController& detail = BuildDetail(layer1, guchiView, replay);
    guchiView.GetObject().SetAsLastSibling();  // over the details
    ui._detailView = Ref<DetailViewController>(&detail);
    ui._guchiView = Ref<GuchiViewController>(&guchiView);

    ui.titleSlider = Ref<UI::TitlebarSlider>(&UI::BuildPageTitleBar(
        root, kCanvas, "GUEST_TITLE_TEXT", Bound(ui, &UIController::onClickBackBtn)));

    // This has to follow the creation of the title bar: moved any earlier, the replay would have
    // the bar as a later sibling on top of it.
    replayHolder.SetAsLastSibling();
    return root;
}

void RegisterGuestBookPage() {
    // Registers the builder function rather than a finished page; each call of it creates a new
    // tree under the parent it is given.
    UI::PageTemplates::Register(SceneHolder::GameScene::Guest, BuildGuestBookPage);
}

}  // namespace Yorrel::Scene::Guest
