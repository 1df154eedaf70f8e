#pragma once
// The made-up advertisements the desktop's ad network shows, and the maker's own banner.
#include "paint.hpp"

namespace artgen {

/// 640 x 100: a strip for a tea house, with an "AD" tag.
void DrawAdBanner(Canvas& c);
/// 600 x 1000: a full-screen card for a (made-up) gardening puzzle app.
void DrawAdInterstitial(Canvas& c);
/// 720 x 960: a still of the rewarded "video": a paper boat on a river at dusk.
void DrawAdVideo(Canvas& c);
/// 600 x 500: the medium rectangle, a bakery's morning bread.
void DrawAdMRec(Canvas& c);
/// 600 x 500: the maker's own banner: more games from the same little studio.
void DrawHouseBanner(Canvas& c);

}  // namespace artgen
