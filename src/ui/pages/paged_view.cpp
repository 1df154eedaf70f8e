/*
 * Builds a masked scroll view with an empty, horizontally laid out content, then the arrows and
 * dot row beside it in the parent. ScrollRect moves the content, ScrollRectSnap settles it on
 * pages, and HorizontalDottedArrow receives the two buttons, the dot container and PageDot as the
 * function that makes a dot. No pages are created here: the caller fills the content and uses the
 * returned snap to fit the page count.
 */
#include "ui/pages/paged_view.hpp"

#include "app/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui/pages/horizontal_dotted_arrow.hpp"
#include "ui/pages/scroll_rect_snap.hpp"

namespace Yorrel::UI {

using namespace engine;

namespace {
Object& PageDot(Object* parent) {
    Object& dot = Object::Create("PageDot", parent);
    dot.size = {36, 36};
    auto& img = dot.AddComponent<Image>();
    img.sprite = Sprite::Load("Common/Textures/ui/page_dot_off");
    // Without the picture the dot is still visible as a plain tinted square.
    if (!img.sprite) img.color = Color::Hex(0x8a7a64);
    Image& on = UiKit::Decoration(dot, "On", "Common/Textures/ui/page_dot_on", {0, 0}, {36, 36});
    auto& toggle = dot.AddComponent<Toggle>();
    // The lit picture lies over the unlit one and is the toggle's graphic, so the unlit picture
    // never has to be swapped.
    toggle.graphic = on.GetObject().GetRef();
    return dot;
}
}  // namespace

ScrollRectSnap& BuildPagedView(Object& parent, const PagedViewDef& def) {
    const Vec2 page = def.pageSize;
    Object& view = Object::Create(def.viewName, &parent);
    view.size = page;
    view.position = {0, def.viewY};
    view.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.0f);  // drags between buttons
    view.AddComponent<RectMask>();
    Object& content = Object::Create(def.contentName, &view);
    // With the pivot at the top left, the content grows to the right as pages are added and page 0
    // stays in place. For a 600 × 800 page the position is {-300, 400}, the view's top left
    // corner.
    content.pivot = {0, 1};
    content.size = page;
    content.position = {-page.x / 2, page.y / 2};
    content.AddComponent<LayoutGroup>().axis = LayoutGroup::Axis::Horizontal;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetRef();
    scroll.vertical = false;
    // Must follow the ScrollRect, which the snap looks up on this object in its Awake.
    auto& snap = view.AddComponent<ScrollRectSnap>();

    Button& prev = UiKit::IconButton(parent, "PrevPageButton", "Common/Textures/ui/arrow_left",
                                     {-180, def.arrowsY}, {64, 64});
    Button& next = UiKit::IconButton(parent, "NextPageButton", "Common/Textures/ui/arrow_right",
                                     {180, def.arrowsY}, {64, 64});
    Object& dots = Object::Create("PageDots", &parent);
    dots.size = {200, 36};
    dots.position = {0, def.arrowsY};
    auto& dotRow = dots.AddComponent<LayoutGroup>();
    dotRow.axis = LayoutGroup::Axis::Horizontal;
    dotRow.spacingX = 12;
    // Five dots need 5 × 36 + 4 × 12 = 228 units, more than the 200 set above, so the row has to
    // follow its content.
    dotRow.fitContent = true;
    auto& arrows = view.AddComponent<HorizontalDottedArrow>();
    arrows.previousButton = Ref<Button>(&prev);
    arrows.nextButton = Ref<Button>(&next);
    arrows.indicatorContainer = dots.GetRef();
    arrows.indicatorTemplate = PageDot;
    return snap;
}

}  // namespace Yorrel::UI
