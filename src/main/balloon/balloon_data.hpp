#pragma once
// What one balloon carries: whose complaint, which one, its kind and weight, its price.
#include "app/game_def.hpp"
#include "data/entity/balloon_type.hpp"

namespace Yorrel::Scene::Main::Balloon {

struct BalloonData {
    int GuchiId = 0;
    int GuestId = 0;
    Json::Entity::BalloonType BalloonType = Json::Entity::BalloonType::LIGHT;
    GameDef::GuchiType GuchiType = GameDef::GuchiType::LIGHT;
    /// Added to the guest's bill when the balloon is collected.
    int Price = 0;
    /// A hidden balloon that only marks the guest's farewell conversation as due.
    bool IsExitEventGuchi = false;
};

}  // namespace Yorrel::Scene::Main::Balloon
