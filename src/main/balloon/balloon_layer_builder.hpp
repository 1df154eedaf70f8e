#pragma once
// Builds the balloon layer: the opacity group "BalloonLayer" that holds every balloon,
// with walls around it so the balloons drift inside, and the balloon template.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace Yorrel::Scene::Main::Balloon {

/// The layer's place on the 720×1280 canvas: from just above the counter (y −100) up to
/// just below the money display (y 524), so no balloon hides behind the amount.
inline constexpr engine::Vec2 BALLOON_LAYER_POSITION{0.0f, 212.0f};
inline constexpr engine::Vec2 BALLOON_LAYER_SIZE{720.0f, 624.0f};
/// The top of the seated guests' heads in the layer's space: balloons below it hide faces.
inline constexpr float BALLOON_FACES_TOP = -42.0f;
/// Every balloon's frame. The picture's bubble leaves its bottom 15 % to the tail.
inline constexpr engine::Vec2 BALLOON_SIZE{240.0f, 160.0f};
/// The complaint's box: the bubble less a margin, up to three lines at BALLOON_FONT_SIZE;
/// longer texts shrink down to BALLOON_MIN_FONT_SIZE.
inline constexpr engine::Vec2 BALLOON_TEXT_SIZE{198.0f, 108.0f};
/// Where the box's centre sits in the frame (the bubble's centre).
inline constexpr engine::Vec2 BALLOON_TEXT_POSITION{0.0f, 9.0f};
inline constexpr float BALLOON_FONT_SIZE = 22.0f;
inline constexpr float BALLOON_MIN_FONT_SIZE = 16.0f;
/// Share of a balloon's frame its physics box takes on each axis: small enough that thirty
/// boxes fit the layer side by side, so a full layer can come to rest.
inline constexpr float BALLOON_BODY_SHARE = 0.45f;

/// The physics box of a balloon whose frame has this size (centred on the frame).
constexpr engine::Vec2 BalloonBodySize(engine::Vec2 frame) {
    return {frame.x * BALLOON_BODY_SHARE, frame.y * BALLOON_BODY_SHARE};
}

/// Creates "BalloonLayer" (with the balloon manager and generator) and its walls under
/// parent; returns the layer.
engine::Object& BuildBalloonLayer(engine::Object& parent);

/// One balloon with all its companions, under parent (the balloon template).
engine::Object& BuildBalloon(engine::Object& parent);

}  // namespace Yorrel::Scene::Main::Balloon
