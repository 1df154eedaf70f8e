#pragma once
// The eighteen oden ingredients, each a recognisable shape drawn in a 200 x 200 box.
#include <string>

#include "paint.hpp"

namespace artgen {

enum class FoodShape {
    Daikon,
    Egg,
    Konnyaku,
    Chikuwa,
    Ganmodoki,
    Atsuage,
    Tsumire,
    Hanpen,
    Shirataki,
    BurdockRoll,
    MochiPouch,
    Potato,
    GrilledTofu,
    CabbageRoll,
    Wiener,
    Octopus,
    BeefTendon,
    YuzuMeatball
};

/// The shape for a food: from its English name when it names a known ingredient,
/// otherwise by id in the standard order (1 daikon .. 18 meatball).
FoodShape ShapeFor(int id, const std::string& englishName);

/// Draws the food into (0,0)-(200,200) of the current transformation. `soaked` draws it
/// sunk into the broth, darker and half under the surface (the second look in the pot).
void DrawFood(cairo_t* cr, FoodShape shape, bool soaked);

}  // namespace artgen
