#pragma once
// Builders of the pot's part of the stall screen (canvas 720 x 1280, origin at the
// centre, y up). Each returns its root object; the caller may move it.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Oden {

/// Where the pot sits on the stall: low and in the middle.
inline constexpr float POT_AREA_Y = -470.0f;

/// "PotArea": the pot picture ("Pot") with its eight slot pictures ("Slot0".."Slot7"
/// under "Pot/Slots", front row left to right, then the back row), the viewer and
/// initializer that fill them, and the steam ("Steam") drawn over the pot. Build it inside
/// a build scope or a scene builder, so the pot is wired once its fields are set.
engine::Object& BuildPotArea(engine::Object& parent);

/// "OdenStockGauge": the gauge frame with a slider whose fill is "OdenGaugeFill",
/// following the stock, just above the pot.
engine::Object& BuildStockGauge(engine::Object& parent);

}  // namespace Yorrel::Scene::Main::Oden
