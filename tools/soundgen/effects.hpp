#pragma once
// The sixteen sound effects, mono at 44.1 kHz, each faded to silence at its end.
#include "audio.hpp"

namespace soundgen {

constexpr int kEffectCount = 16;

/// Effect with index 0..15 in the order of the game's effect kinds (splash chime,
/// select, back, error, page, the two balloons, coin, new guest, new complaint, new
/// food, level-up, fever, register, talk, welcome); empty audio for any other index.
Audio RenderEffect(int index);

}  // namespace soundgen
