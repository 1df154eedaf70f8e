#include "main/oden/oden_screen.hpp"

#include <string>

#include "app/game_def.hpp"
#include "app/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/oden/oden_gauge_viewer.hpp"
#include "main/oden/oden_pot_initializer.hpp"
#include "main/oden/oden_pot_viewer.hpp"
#include "main/oden/pot_steam.hpp"
#include "main/oden/pot_steam_manager.hpp"

namespace Yorrel::Scene::Main::Oden {

namespace {

constexpr const char* POT_PICTURE = "Common/Textures/oden/pot";
constexpr const char* STEAM_PICTURE = "Common/Textures/oden/steam";
constexpr const char* GAUGE_FRAME_PICTURE = "Common/Textures/ui/gauge_frame";
constexpr const char* GAUGE_FILL_PICTURE = "Common/Textures/ui/gauge_fill";

constexpr engine::Vec2 POT_SIZE{600, 330};
constexpr engine::Vec2 SLOT_SIZE{120, 120};
// Compartment centres of the pot picture, relative to its centre: two rows of four.
// The pictures fit inside their compartments, so the rows never overlap.
constexpr float SLOT_X[4] = {-199.5f, -66.5f, 66.5f, 199.5f};
constexpr float SLOT_FRONT_Y = -62.5f;
constexpr float SLOT_BACK_Y = 58.5f;
// Puffs rise from the upper row of the broth and end over the pot's dark rim, where the
// white shows; the gauge in front hides their tops.
constexpr float STEAM_Y = 320.0f;

engine::Object& BuildSteamPuff(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Object& o = engine::Object::Create("SteamPuff", &parent);
    o.size = {128, 128};
    auto& image = o.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.sprite = engine::Sprite::Load(STEAM_PICTURE);
    if (!image.sprite) {
        auto& rect = o.AddComponent<engine::ColorRect>();
        rect.color = engine::Color::Hex(0xf4f1ea, 0.5f);
        rect.raycastTarget = false;
    }
    o.AddComponent<PotStream::PotSteam>();
    return o;
}

}  // namespace

engine::Object& BuildPotArea(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Object& root = engine::Object::Create("PotArea", &parent);
    root.position = {0, POT_AREA_Y};
    root.size = POT_SIZE;

    engine::Image& pot = UiKit::Picture(root, "Pot", POT_PICTURE, {0, 0}, POT_SIZE);
    pot.raycastTarget = false;
    // The pot and what is in it change only when the stock does.
    pot.GetObject().AddComponent<engine::CachedLayer>();
    engine::Object& slots = engine::Object::Create("Slots", &pot.GetObject());
    slots.size = POT_SIZE;
    for (int i = 0; i < GameDef::POT_NUM; ++i) {
        engine::Object& slot = engine::Object::Create("Slot" + std::to_string(i), &slots);
        const int column = i % 4;
        slot.position = {SLOT_X[column], i < 4 ? SLOT_FRONT_Y : SLOT_BACK_Y};
        slot.size = SLOT_SIZE;
        auto& image = slot.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.preserveAspect = true;
        image.SetEnabled(false);
    }
    auto& viewer = root.AddComponent<OdenPotViewer>();
    viewer._odenPotParent = engine::Ref<engine::Object>(&slots);
    auto& initializer = root.AddComponent<OdenPotInitializer>();
    initializer._odenPotParent = engine::Ref<engine::Object>(&slots);
    initializer._viewer = engine::Ref<OdenPotViewer>(&viewer);

    engine::Object& steam = engine::Object::Create("Steam", &root);
    steam.position = {0, STEAM_Y};
    steam.size = {300, 100};
    auto& manager = steam.AddComponent<PotStream::PotSteamManager>();
    manager._steamTemplate = BuildSteamPuff;
    return root;
}

engine::Object& BuildStockGauge(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Image& frame = UiKit::Picture(parent, "OdenStockGauge", GAUGE_FRAME_PICTURE,
                                          {0, POT_AREA_Y + 190}, {420, 52});
    frame.raycastTarget = false;
    engine::Object& root = frame.GetObject();

    // The fill area sits 10 px in from the frame's left and 9 px from its top: centred.
    engine::Object& sliderObject = engine::Object::Create("OdenGaugeSlider", &root);
    sliderObject.size = {400, 34};
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.interactable = false;

    engine::Object& fill = engine::Object::Create("OdenGaugeFill", &sliderObject);
    fill.size = sliderObject.size;
    auto& image = fill.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.sprite = engine::Sprite::Load(GAUGE_FILL_PICTURE);
    if (image.sprite) {
        image.fillMethod = engine::FillMethod::Horizontal;
    } else {
        // Without the picture the slider sizes a flat bar instead.
        image.SetEnabled(false);
        fill.AddComponent<engine::ColorRect>().color = engine::Color::Hex(0xd9822b);
    }
    slider.fill = engine::Ref<engine::Object>(&fill);
    fill.SetTag("OdenGaugeFill");
    // A white overlay over the fill, transparent until a fever blinks it.
    engine::Object& white = engine::Object::Create("OdenGaugeWhite", &fill);
    white.size = fill.size;
    white.pivot = {0.0f, 0.5f};
    white.position = {-fill.size.x * 0.5f, 0.0f};
    auto& whiteRect = white.AddComponent<engine::ColorRect>();
    whiteRect.raycastTarget = false;
    whiteRect.color = engine::Color{1, 1, 1, 0};

    auto& viewer = sliderObject.AddComponent<Systems::OdenGauge::OdenGaugeViewer>();
    viewer._odenGaugeSlider = engine::Ref<engine::Slider>(&slider);

    // Written in the empty gauge itself, where the player looks for the stock.
    engine::Text& empty = UiKit::SystemLabel(root, "OdenEmptyNotice", "POT_EMPTY_TEXT", {0, 0},
                                             {396, 34}, 22, engine::Color::Hex(0xfff1c8));
    empty.raycastTarget = false;
    empty.style.vAlign = engine::VAlign::Middle;
    empty.style.wrap = false;
    empty.GetObject().SetActive(false);
    root.AddComponent<Systems::OdenGauge::EmptyPotCue>().notice = empty.GetObject().GetRef();
    return root;
}

}  // namespace Yorrel::Scene::Main::Oden
