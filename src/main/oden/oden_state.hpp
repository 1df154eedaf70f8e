#pragma once

namespace Yorrel::Scene::Main::Oden {

/// What one pot slot shows: nothing (pot empty), a fresh or a sinking ingredient, or
/// nothing because that part of the pot is used up.
enum class OdenState : int { Empty = 0, Fresh = 1, Sinking = 2, Sinked = 3 };

/// One changed slot: index from 0, its state and the ingredient it shows.
struct OdenPotInfo {
    int Idx = 0;
    OdenState State = OdenState::Empty;
    int FoodId = 0;
};

}  // namespace Yorrel::Scene::Main::Oden
