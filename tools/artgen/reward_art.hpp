#pragma once
// The reward offer's dialog and the pictures of a fever: its banner and the tip strip.
#include "paint.hpp"

namespace artgen {

/// 600 x 640: the offer dialog: paper card in a lacquered frame, lantern row on top.
void DrawRewardDialog(Canvas& c);
/// 640 x 150: the fever banner: a red festival strip with gold edges and sparks.
void DrawFeverBanner(Canvas& c);
/// 520 x 100: the tip strip of a fever: gold ribbon with a coin at each end.
void DrawFeverMoney(Canvas& c);

}  // namespace artgen
