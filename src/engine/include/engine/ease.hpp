/*
 * Turns linear progress into eased progress with one stateless switch, after clamps that fix both
 * ends exactly.
 */
#pragma once
// Ease curves as pure functions of t in [0, 1].
#include <cmath>

namespace engine {

/// The curves tweens can use.
enum class Ease { Linear, InSine, InOutSine, InCubic, OutCubic, InOutCubic, InOutQuart, OutExpo };

/// Eased progress: 0 at t ≤ 0, 1 at t ≥ 1.
inline float Evaluate(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic:
            // The halves meet at t = 0.5: 4 * 0.125 on the left and 1 - 1 / 2 on the right both
            // give 0.5.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::OutExpo:
            // At t = 1 this alone would give 1 - 1/1024, about 0.999; the clamp above makes the
            // end exactly 1.
            return 1.0f - std::pow(2.0f, -10.0f * t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace engine
