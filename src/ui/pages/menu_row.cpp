/*
 * Builds the main view's row of menu buttons and the dimming background used with the pages they
 * open. MenuEntries supplies each button's page, name, picture and caption key; BuildMenuRow turns
 * every entry into a button whose TabCanvasSwitter receives the click with that page and the page
 * layer. Entry order is the order on screen, from left to right.
 */
#include "ui/pages/menu_row.hpp"

#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "ui/button01.hpp"
#include "ui/pages/tab_canvas_switter.hpp"

namespace Yorrel::UI {
using namespace engine;
using Scene = SceneHolder::GameScene;

namespace {
/// The counter front of the stall picture (rows 804-900), free between guests and pot.
constexpr float kRowY = 640.0f - 852.0f;
constexpr Vec2 kRowSize{720, 96};
constexpr Vec2 kButtonSize{84, 84};
constexpr float kButtonGap = 136.0f;
}  // namespace

// The table is created on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::array<MenuEntry, 5>& MenuEntries() {
    static const std::array<MenuEntry, 5> entries{{
        {Scene::Purchase, "MenuPurchase", "Common/Textures/ui/btn_menu_stock",
         "MENU_PURCHASE_TEXT"},
        {Scene::Food, "MenuFood", "Common/Textures/ui/btn_menu_catalogue", "MENU_FOOD_TEXT"},
        {Scene::Guest, "MenuGuest", "Common/Textures/ui/btn_menu_guestbook", "MENU_GUEST_TEXT"},
        {Scene::Diary, "MenuDiary", "Common/Textures/ui/btn_menu_diary", "MENU_DIARY_TEXT"},
        {Scene::Setting, "MenuSetting", "Common/Textures/ui/btn_menu_settings",
         "MENU_SETTING_TEXT"},
    }};
    return entries;
}

Object& BuildMenuRow(Object& mainView, Object& pageLayer) {
    World::BuildScope scope;
    Object& row = Object::Create("MenuRow", &mainView);
    row.size = kRowSize;
    row.position = {0, kRowY};

    const auto& entries = MenuEntries();
    // Centres the row on x = 0: five entries 136 apart start at -272 and end at 272. Another entry
    // would shift the start by half a gap.
    const float first = -kButtonGap * static_cast<float>(entries.size() - 1) / 2.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        Button& button = UiKit::IconButton(
            row, e.name, e.picture, {first + kButtonGap * static_cast<float>(i), 8}, kButtonSize);
        Object& o = button.GetObject();
        o.AddComponent<Button01>();
        // A caption 132 wide fits the 136 between button centres, so neighbouring captions don't
        // overlap.
        Text& caption =
            UiKit::SystemLabel(o, "Label", e.label, {0, -42}, {132, 26}, 18, Color::White());
        caption.style.wrap = false;
        auto& switter = o.AddComponent<TabCanvasSwitter>();
        // The layer and the page are both set before the listener is attached, so a click finds
        // the switcher complete.
        switter._tabCanvasObj = pageLayer.GetRef();
        switter.page = e.page;
        button.AddListener(Bound(switter, &TabCanvasSwitter::OnLoadPage));
    }

    // Kept inside the main view: a direct child of the page layer would read as an open page.
    Object& background = Object::Create(TabCanvasSwitter::BACKGROUND_CANVAS, &mainView);
    background.FillParent();
    background.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.6f);  // swallows touches
    background.AddComponent<CanvasGroup>();
    // Starts hidden; while active, it would cover the main view and take its touches.
    background.SetActive(false);
    // Only the row is returned. The background is its sibling under mainView, so hiding or
    // destroying the row leaves it in place.
    return row;
}

}  // namespace Yorrel::UI
