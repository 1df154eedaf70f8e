#pragma once
// Small signal-processing parts shared by the instruments, the effects and the mixer.
#include <cmath>
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

/// Frequency in Hz of a MIDI note number (69 = A 440 Hz); fractional notes bend.
double MidiToHz(double midi);
/// Linear gain of a level in dB, and back; silence gives -200 dB.
double DbToGain(double db);
double GainToDb(double gain);

namespace detail {
constexpr int kSinTableSize = 4096;
extern const float* const kSinTable;  ///< kSinTableSize + 1 entries, one full turn
}  // namespace detail

/// sin(2*pi*phase) from a table; phase in turns, any real value. Deterministic and
/// much cheaper than std::sin: the synthesis calls it hundreds of millions of times.
inline float SinTurns(double phase) {
    double p = (phase - std::floor(phase)) * detail::kSinTableSize;
    int i = static_cast<int>(p);
    if (i >= detail::kSinTableSize) i = detail::kSinTableSize - 1;
    float f = static_cast<float>(p - i);
    return detail::kSinTable[i] + (detail::kSinTable[i + 1] - detail::kSinTable[i]) * f;
}

/// Attack/decay/sustain/release envelope. Times in seconds, sustain as a level 0..1.
struct Adsr {
    double attack = 0.01, decay = 0.1, sustain = 1.0, release = 0.1;
    /// Level at time t (seconds since note on) for a note held `hold` seconds.
    double At(double t, double hold) const;
};

/// exp(-t / tau) style decay, with a short linear attack to avoid a click.
double Strike(double t, double attack, double tau);

/// One-pole lowpass (6 dB/octave), used for tone colour and noise shaping.
class OnePole {
public:
    void SetLowpass(double hz, double rate);
    float Process(float x) {
        _y += _a * (x - _y);
        return _y;
    }

private:
    float _a = 1.0f, _y = 0.0f;
};

/// Second-order filter (RBJ cookbook forms).
class Biquad {
public:
    void SetLowpass(double hz, double q, double rate);
    void SetHighpass(double hz, double q, double rate);
    void SetBandpass(double hz, double q, double rate);
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// Band-limited sawtooth (PolyBLEP) for the pads and the fanfare.
class Saw {
public:
    /// One sample at `hz`; advances the phase.
    float Next(double hz, double rate);

private:
    double _phase = 0;
};

/// Scales a buffer so that its peak sits at `peakDb` dBFS; silent input stays silent.
void NormalisePeak(Mono& samples, double peakDb);
void NormalisePeak(Mono& left, Mono& right, double peakDb);
/// Linear fade over the first `inSeconds` and the last `outSeconds`.
void FadeEdges(Mono& samples, double rate, double inSeconds, double outSeconds);

}  // namespace soundgen
