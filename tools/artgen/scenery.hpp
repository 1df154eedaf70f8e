#pragma once
// Backgrounds: the stall at night, the title, the ending backdrop and stills, and the
// places the guests come from.
#include "looks.hpp"
#include "paint.hpp"

namespace artgen {

/// A guest's own place (600 x 400) with the guest in it at the given mood level; the
/// light follows the mood, from cold and dim (1) to warm and bright (4).
void DrawGuestScene(Canvas& c, const Look& look, int level);

/// The stall seen from the keeper's side, 720 x 1280.
void DrawMainBackground(Canvas& c);
/// The stall from across the street, with room for the logo and the start prompt.
void DrawTitleBackground(Canvas& c);
/// Calm backdrop behind the story texts, 720 x 1280.
void DrawEndingBackdrop(Canvas& c);
/// An ending still (720 x 720): a warm scene that differs by number, with the guest whose
/// ending it is (look > 0) or the stall itself (look 0).
void DrawEndingStill(Canvas& c, int number, int look);
/// The keeper's "cleared" picture: the keeper beaming with confetti, 260 x 420.
void DrawClearedKeeper(Canvas& c);

}  // namespace artgen
