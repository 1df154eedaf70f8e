#pragma once
// Seeded generator of our own so that every build gives the same bytes; the standard
// library's distributions may differ between library versions.
#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    /// Next 64 random bits (splitmix64).
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform in [a, b).
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    /// White noise sample in [-1, 1).
    float Noise() { return static_cast<float>(Range(-1.0, 1.0)); }
    /// True with probability p.
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t _state;
};

}  // namespace soundgen
