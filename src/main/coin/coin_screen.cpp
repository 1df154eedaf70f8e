/*
 * Builds the two coin parts of the screen in code. BuildMoneyDisplay makes the frame, a row of
 * digits and the CoinTextViewer that is given that row; BuildCoinFly makes a layer that fills its
 * parent, whose CoinFlyManager calls BuildCoin for each coin it starts. The caller passes the
 * objects where coins start and land.
 */
#include "main/coin/coin_screen.hpp"

#include <string>

#include "app/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/coin/coin_fly.hpp"
#include "main/coin/coin_fly_manager.hpp"
#include "main/coin/coin_text_viewer.hpp"
#include "ui/digits_container_controller.hpp"

namespace Yorrel::Scene::Main::Systems::Coin {

namespace {

constexpr const char* MONEY_FRAME_PICTURE = "Common/Textures/ui/money_frame";
constexpr const char* DIGIT_PICTURE = "Common/Textures/ui/digit_{0}";
constexpr const char* COIN_PICTURE = "Common/Textures/ui/coin";

constexpr engine::Vec2 FRAME_SIZE{340, 84};
// Counted from the centre of a 720 by 1280 canvas: (174, 574), which leaves 16 to the right edge
// and 24 to the top.
constexpr engine::Vec2 FRAME_POSITION{360 - 16 - FRAME_SIZE.x / 2, 640 - 24 - FRAME_SIZE.y / 2};

engine::Object& BuildCoin(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Object& o = engine::Object::Create("Coin", &parent);
    o.size = {72, 72};
    auto& image = o.AddComponent<engine::Image>();
    // Coins pass over other things on the way and must not take touches meant for them.
    image.raycastTarget = false;
    image.sprite = engine::Sprite::Load(COIN_PICTURE);
    // A missing picture gives a plain coloured square, so the coin is still seen flying.
    if (!image.sprite) {
        auto& rect = o.AddComponent<engine::ColorRect>();
        rect.color = engine::Color::Hex(0xe8b030);
        rect.raycastTarget = false;
    }
    o.AddComponent<CoinFly>();
    return o;
}

}  // namespace

engine::Object& BuildMoneyDisplay(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Image& frame =
        UiKit::Picture(parent, "MoneyDisplay", MONEY_FRAME_PICTURE, FRAME_POSITION, FRAME_SIZE);
    frame.raycastTarget = false;
    engine::Object& root = frame.GetObject();

    // Right of the coin painted at the frame's left end.
    engine::Object& row = engine::Object::Create("MoneyDigits", &root);
    // The row reaches from -80 to 150 in a frame from -170 to 170, which leaves 90 at the left for
    // the coin.
    row.position = {35, 0};
    row.size = {230, 60};
    auto& digits = row.AddComponent<UI::DigitsContainerController>();
    digits.digitSize = {44, 60};
    digits.spacing = -4;
    digits.alignment = UI::DigitsContainerController::Alignment::Right;
    // The index is the digit itself, so digit_7 must land in slot 7.
    for (int d = 0; d < 10; ++d)
        digits.numberSprites[static_cast<size_t>(d)] =
            engine::Sprite::Load(engine::Format(DIGIT_PICTURE, d));

    auto& viewer = root.AddComponent<CoinTextViewer>();
    viewer._moneyText = engine::Ref<UI::DigitsContainerController>(&digits);
    return root;
}

engine::Object& BuildCoinFly(engine::Object& parent, engine::Object& from, engine::Object& to) {
    engine::World::BuildScope scope;
    engine::Object& root = engine::Object::Create("CoinFly", &parent);
    root.FillParent();
    auto& manager = root.AddComponent<CoinFlyManager>();
    manager._coinTemplate = BuildCoin;
    manager._moveFromObj = engine::Ref<engine::Object>(&from);
    manager._moveToObj = engine::Ref<engine::Object>(&to);
    return root;
}

}  // namespace Yorrel::Scene::Main::Systems::Coin
