#include "main/popup/popup_templates.hpp"

#include <string>
#include <utility>

#include "app/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/popup/level_up.hpp"
#include "main/popup/new_food.hpp"
#include "main/popup/new_guchi.hpp"
#include "main/popup/new_guest.hpp"
#include "main/popup/popup_title_animator.hpp"

namespace Yorrel::Scene::Main::Event::Popup {
using namespace engine;

namespace {

const Color kInk = Color::Hex(0x3a2412);

/// Panel coordinates of the frame picture (640 x 720, heading band at the top). Texts end
/// above kTextBottom, clear of the close button.
constexpr float kHeadingY = 320.0f;
constexpr float kCloseY = -282.0f;
constexpr float kTextBottom = kCloseY + 42.0f + 10.0f;

/// A box from `top` down to the close button's margin: its centre and height.
constexpr std::pair<float, float> DownToClose(float top) {
    return {(top + kTextBottom) / 2, top - kTextBottom};
}

struct Frame {
    Object& root;
    Object& panel;
};

/// The dimmed screen (it also keeps touches off the stall), the frame, the heading with the
/// caption `captionKey`, and the close button; the controller `C` on the root.
template <class C>
std::pair<Frame, C*> Shell(Object* parent, const std::string& name, const std::string& captionKey) {
    Object& root = Object::Create(name, parent);
    root.size = {720, 1280};
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.6f);
    root.AddComponent<CanvasGroup>();
    Object& panel = UiKit::Panel(root, "Panel", {640, 720});
    panel.position = {0, 40};

    // The heading is a ribbon of the band's red, so it reads while it still sits low.
    Object& title = Object::Create("PopupTitle", &panel);
    title.position = {0, kHeadingY};
    title.size = {396, 60};
    title.AddComponent<ColorRect>().color = Color::Hex(0xd23a2c);
    Text& caption =
        UiKit::SystemLabel(title, "Caption", captionKey, {0, 0}, {380, 56}, 32, Color::White());
    caption.style.bold = true;
    caption.minFontSize = 20;
    auto& animator = title.AddComponent<PopupTitleAnimator>();

    Button& close =
        UiKit::WideButton(panel, PopupTemplates::CLOSE_BUTTON, "BUTTON_CLOSE_TEXT", {0, kCloseY});

    C& controller = root.AddComponent<C>();
    controller._closeButton = Ref<Button>(&close);
    controller._popupTitle = Ref<PopupTitleAnimator>(&animator);
    return {Frame{root, panel}, &controller};
}

/// A picture shown at its own size inside a holder that scales it to fit the frame.
Image& FittedPicture(Object& panel, const std::string& name, Vec2 position, float scale) {
    Object& holder = Object::Create(name + "Holder", &panel);
    holder.position = position;
    holder.scale = {scale, scale};
    holder.size = {10, 10};
    Object& o = Object::Create(name, &holder);
    auto& img = o.AddComponent<Image>();
    img.raycastTarget = false;
    return img;
}

Text& NameText(Object& panel, float y) {
    Text& t = UiKit::Label(panel, "NameText", "", {0, y}, {560, 52}, 34, kInk);
    t.style.bold = true;
    t.minFontSize = 22;
    return t;
}

Text& DetailText(Object& panel, float y, float height) {
    Text& t = UiKit::Label(panel, "DetailText", "", {0, y}, {548, height}, 23, kInk, HAlign::Left);
    t.style.vAlign = VAlign::Top;
    t.style.lineSpacing = 1.15f;
    t.minFontSize = 16;
    return t;
}

/// The heading rises through the frame, so it is drawn over the frame's contents.
void LiftHeading(Object& panel) {
    if (Object* title = panel.Find("PopupTitle")) title->SetAsLastSibling();
}

}  // namespace

Object& PopupTemplates::Guest(Object* parent) {
    World::BuildScope scope;
    auto [frame, popup] = Shell<NewGuest>(parent, "NewGuestPopup", "POPUP_NEW_GUEST_TEXT");
    popup->_guestImage = Ref<Image>(&FittedPicture(frame.panel, "GuestImage", {0, 140}, 0.58f));
    popup->_nameText = Ref<Text>(&NameText(frame.panel, -30));
    const auto [detailY, detailH] = DownToClose(-62);
    popup->_detailText = Ref<Text>(&DetailText(frame.panel, detailY, detailH));
    LiftHeading(frame.panel);
    return frame.root;
}

Object& PopupTemplates::Guchi(Object* parent) {
    World::BuildScope scope;
    auto [frame, popup] = Shell<NewGuchi>(parent, "NewGuchiPopup", "POPUP_NEW_GUCHI_TEXT");
    popup->_guestImage = Ref<Image>(&FittedPicture(frame.panel, "GuestImage", {0, 158}, 0.52f));
    // The title frame's emblem takes its left end; the title starts after it.
    Object& titleFrame = Object::Create("TitleFrame", &frame.panel);
    titleFrame.position = {0, 0};
    titleFrame.size = {480, 90};
    auto& frameImage = titleFrame.AddComponent<Image>();
    frameImage.raycastTarget = false;
    popup->_titleFrameImage = Ref<Image>(&frameImage);
    Text& title =
        UiKit::Label(titleFrame, "TitleText", "", {52, 0}, {364, 80}, 24, kInk, HAlign::Left);
    title.style.bold = true;
    title.minFontSize = 16;
    popup->_titleText = Ref<Text>(&title);
    const auto [detailY, detailH] = DownToClose(-52);
    popup->_detailText = Ref<Text>(&DetailText(frame.panel, detailY, detailH));
    LiftHeading(frame.panel);
    return frame.root;
}

Object& PopupTemplates::Food(Object* parent) {
    World::BuildScope scope;
    auto [frame, popup] = Shell<NewFood>(parent, "NewFoodPopup", "POPUP_NEW_FOOD_TEXT");
    popup->_odenImage = Ref<Image>(&FittedPicture(frame.panel, "OdenImage", {0, 150}, 0.7f));
    popup->_nameText = Ref<Text>(&NameText(frame.panel, -30));
    const auto [detailY, detailH] = DownToClose(-62);
    popup->_detailText = Ref<Text>(&DetailText(frame.panel, detailY, detailH));
    LiftHeading(frame.panel);
    return frame.root;
}

Object& PopupTemplates::LevelUp(Object* parent) {
    World::BuildScope scope;
    auto [frame, popup] = Shell<Popup::LevelUp>(parent, "LevelUpPopup", "POPUP_LEVEL_UP_TEXT");
    popup->_guestImage = Ref<Image>(&FittedPicture(frame.panel, "GuestImage", {0, 120}, 0.62f));
    popup->_nameText = Ref<Text>(&NameText(frame.panel, -90));
    Text& message = UiKit::SystemLabel(frame.panel, "MessageText", "POPUP_LEVEL_UP_MESSAGE_TEXT",
                                       {0, -170}, {548, 90}, 25, kInk);
    message.minFontSize = 16;
    popup->_message = Ref<Text>(&message);
    LiftHeading(frame.panel);
    return frame.root;
}

}  // namespace Yorrel::Scene::Main::Event::Popup
