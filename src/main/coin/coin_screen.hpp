#pragma once
// Builders of the money part of the stall screen (canvas 720 x 1280, origin at the
// centre, y up). Each returns its root object; the caller may move it.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Systems::Coin {

/// "MoneyDisplay" at the top right: the frame with the amount in digit pictures
/// ("MoneyDigits"), following the amount shown.
engine::Object& BuildMoneyDisplay(engine::Object& parent);

/// "CoinFly": a full-canvas layer whose coins fly from `from` to `to` (any objects of the
/// same canvas, usually the stall and the money display). Build it over the stall.
engine::Object& BuildCoinFly(engine::Object& parent, engine::Object& from, engine::Object& to);

}  // namespace Yorrel::Scene::Main::Systems::Coin
