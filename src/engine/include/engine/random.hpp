#pragma once
// The game's one source of randomness. Tests seed it or script its draws.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

/// A uniform generator; copyable, so a stream can be kept and handed on.
class Random {
public:
    /// A generator on this seed (every run's shared one starts on the default).
    explicit Random(uint64_t seed = 0x0DE4u) : _gen(seed) {}

    /// Restarts the sequence from this seed (scripted draws stay queued).
    void Seed(uint64_t seed) { _gen.seed(seed); }

    /// Whole number from a to b, both ends included (b < a gives a).
    int Range(int a, int b);
    /// Whole number from a to b with b excluded, like a half-open range (b <= a gives a).
    int RangeExclusive(int a, int b);
    /// Float from a to b.
    float RangeFloat(float a, float b);

    /// Scripted draws: each queued value is returned (clamped into the asked range) by the
    /// next draw of any kind, before the generator is used again.
    void Script(std::initializer_list<double> values) { _script.insert(_script.end(), values); }
    /// Drops the queued draws.
    void ClearScript() { _script.clear(); }

    /// The process-wide generator the game uses.
    static Random& Shared();

private:
    bool TakeScripted(double& out);
    std::mt19937_64 _gen;
    std::deque<double> _script;
};

}  // namespace engine
