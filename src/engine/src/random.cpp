/*
 * Draws ints and floats from a generator, but uses up queued scripted values first, clamped into
 * the asked range, so that outcomes can be fixed in advance.
 */
#include "engine/random.hpp"

#include <algorithm>

#include "engine_state.hpp"

namespace engine {

bool Random::TakeScripted(double& out) {
    if (_script.empty()) return false;
    out = _script.front();
    _script.pop_front();
    return true;
}

int Random::Range(int a, int b) {
    // An empty range uses up neither a scripted value nor a draw.
    if (b < a) return a;
    double s;
    if (TakeScripted(s)) return std::clamp(static_cast<int>(s), a, b);
    return std::uniform_int_distribution<int>(a, b)(_gen);
}

int Random::RangeExclusive(int a, int b) {
    if (b <= a) return a;
    // Range includes both ends: (0, 3) becomes Range(0, 2).
    return Range(a, b - 1);
}

float Random::RangeFloat(float a, float b) {
    if (b < a) std::swap(a, b);
    double s;
    if (TakeScripted(s)) return std::clamp(static_cast<float>(s), a, b);
    // Draw in [0,1] from 24 random bits so both ends can come, as a game engine's float range does.
    const uint32_t bits = static_cast<uint32_t>(_gen() >> 40);
    // The divisor is the largest 24-bit value, so t can be exactly 1.
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * t;
}

Random& Random::Shared() { return detail::State().random; }

}  // namespace engine
