#include "main/balloon/balloon_layer_builder.hpp"

#include "engine/physics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_generator.hpp"
#include "main/balloon/balloon_initializer.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/balloon/balloon_mover.hpp"
#include "main/balloon/balloon_tap_controller.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/balloon/balloon_viewer.hpp"

namespace Yorrel::Scene::Main::Balloon {

namespace {
constexpr float kWallThickness = 60.0f;

void Wall(engine::Object& walls, const char* name, engine::Vec2 position, engine::Vec2 size) {
    engine::Object& o = engine::Object::Create(name, &walls);
    o.position = position;
    o.size = size;
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.shape = engine::Rigidbody2D::Shape::Box;
    body.boxSize = size;
    body.isStatic = true;
    body.restitution = 0.5f;
}
}  // namespace

engine::Object& BuildBalloon(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Object& o = engine::Object::Create("Balloon", &parent);
    o.size = BALLOON_SIZE;
    o.AddComponent<engine::CanvasGroup>();
    // Bubble and words change seldom; a drifting balloon is then one picture to draw.
    o.AddComponent<engine::CachedLayer>();

    engine::Object& bg = engine::Object::Create("Background", &o);
    bg.size = o.size;
    auto& image = bg.AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& fallback = bg.AddComponent<engine::ColorRect>();
    fallback.raycastTarget = false;
    fallback.SetEnabled(false);

    engine::Object& textObj = engine::Object::Create("Text", &o);
    textObj.position = BALLOON_TEXT_POSITION;
    textObj.size = BALLOON_TEXT_SIZE;
    auto& text = textObj.AddComponent<engine::Text>();
    text.style.fontSize = BALLOON_FONT_SIZE;
    text.minFontSize = BALLOON_MIN_FONT_SIZE;
    text.style.hAlign = engine::HAlign::Center;
    text.style.vAlign = engine::VAlign::Middle;
    text.style.color = engine::Color::Hex(0x3a2412);

    // The touch area; switched off once the balloon has been taken.
    engine::Object& zone = engine::Object::Create("Zone", &o);
    zone.size = o.size;
    zone.AddComponent<engine::ColorRect>().color = engine::Color::Clear();

    // The box follows the frame (the mover sets it again from the frame it finds).
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.shape = engine::Rigidbody2D::Shape::Box;
    body.boxSize = BalloonBodySize(o.size);
    body.mass = 1.0f;
    body.linearDamping = 1.2f;
    body.restitution = 0.4f;

    o.AddComponent<BalloonController>();
    o.AddComponent<BalloonInitializer>();
    o.AddComponent<BalloonMover>();
    o.AddComponent<BalloonTapController>();
    o.AddComponent<BalloonTapReceiver>();
    auto& viewer = o.AddComponent<BalloonViewer>();
    viewer._image = engine::Ref<engine::Image>(&image);
    viewer._text = engine::Ref<engine::Text>(&text);
    viewer._fallback = engine::Ref<engine::ColorRect>(&fallback);
    return o;
}

engine::Object& BuildBalloonLayer(engine::Object& parent) {
    engine::World::BuildScope scope;
    engine::Object& layer = engine::Object::Create("BalloonLayer", &parent);
    layer.position = BALLOON_LAYER_POSITION;
    layer.size = BALLOON_LAYER_SIZE;
    layer.AddComponent<engine::CanvasGroup>();
    auto& generator = layer.AddComponent<BalloonGenerator>();
    generator._balloonTemplate = BuildBalloon;
    generator._balloonLayer = layer.GetRef();
    layer.AddComponent<BalloonManager>();

    // Walls live beside the layer, so the layer's children are balloons only (the save
    // and the fever walk them). They stand where a box meets them just as its frame reaches
    // the layer's edge (the physics keeps a thin skin around boxes, which holds them a
    // little inside): the mover's clamp then has nothing to correct, and no body is moved
    // by hand.
    engine::Object& walls = engine::Object::Create("BalloonWalls", &parent);
    walls.position = BALLOON_LAYER_POSITION;
    walls.size = BALLOON_LAYER_SIZE;
    const engine::Vec2 body = BalloonBodySize(BALLOON_SIZE);
    const float ix = (BALLOON_LAYER_SIZE.x - BALLOON_SIZE.x + body.x) * 0.5f;
    const float iy = (BALLOON_LAYER_SIZE.y - BALLOON_SIZE.y + body.y) * 0.5f;
    const float t = kWallThickness;
    Wall(walls, "Top", {0, iy + t * 0.5f}, {2 * (ix + t), t});
    Wall(walls, "Bottom", {0, -iy - t * 0.5f}, {2 * (ix + t), t});
    Wall(walls, "Left", {-ix - t * 0.5f, 0}, {t, 2 * iy});
    Wall(walls, "Right", {ix + t * 0.5f, 0}, {t, 2 * iy});
    return layer;
}

}  // namespace Yorrel::Scene::Main::Balloon
