/*
 * Assembles the title bar from an anchor, the bar with its plate, title and back button, and a
 * TitlebarSlider that moves the bar relative to the anchor.
 */
#include "ui/pages/page_title_bar.hpp"

#include "app/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "ui/button01.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::UI {

TitlebarSlider& BuildPageTitleBar(engine::Object& root, engine::Vec2 canvas,
                                  const std::string& titleKey, std::function<void()> onBack) {
    using engine::Object;
    // The show and hide positions are measured from a point 40 left of the page's centre.
    Object& anchor = Object::Create("TitleBarAnchor", &root);
    anchor.size = {640, 128};
    // Puts the shown bar's left edge on the canvas's left edge: for a 720-wide canvas the anchor
    // is at -40 and the slider's show position is +40, so the bar is centred. Subtracting 64, half
    // the height, makes the tops meet.
    anchor.position = {320.0f - canvas.x / 2, canvas.y / 2 - 64};
    Object& bar = Object::Create("TitleBar", &anchor);
    bar.size = {720, 128};
    UiKit::Decoration(bar, "Plate", "Common/Textures/ui/titlebar", {0, 0}, {720, 128});
    UiKit::OneLine(
        UiKit::SystemLabel(bar, "Title", titleKey, {0, 9}, {390, 70}, 36, engine::Color::White()),
        22);
    engine::Button& back =
        UiKit::IconButton(bar, "BackButton", "Common/Textures/ui/arrow_left", {-280, 6}, {88, 88});
    back.GetObject().AddComponent<Button01>();
    back.AddListener(std::move(onBack));
    // Added last because the slider's Awake computes the hidden position from the bar's width,
    // which must already be 720.
    return bar.AddComponent<TitlebarSlider>();
}

}  // namespace Yorrel::UI
