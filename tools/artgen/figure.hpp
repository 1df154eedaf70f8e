#pragma once
// A seated guest seen from the front, head and upper body, drawn in a 260 x 420 box
// (head centre near (130, 150)); the bottom edge is hidden behind the counter in play.
#include "looks.hpp"
#include "paint.hpp"

namespace artgen {

constexpr double kFigureWidth = 260, kFigureHeight = 420;

/// Draws the figure at mood level 1 (guarded, tired) .. 4 (warm, smiling) into the box
/// (0,0)-(260,420) of the current transformation.
void DrawFigure(cairo_t* cr, const Look& look, int level);

/// A flat dark-grey figure with a question mark on the face (a guest not met yet).
void DrawSilhouette(cairo_t* cr, const Rgb& color);

/// A four-pointed twinkle centred on (x, y).
void Twinkle(cairo_t* cr, double x, double y, double r, const Rgb& c);

}  // namespace artgen
