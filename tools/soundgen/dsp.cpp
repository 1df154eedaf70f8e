/*
 * Builds the arithmetic for synthesising sound: pitch and level conversions, a sine table,
 * envelopes, filters, a sawtooth and finishing passes over whole buffers. The envelopes depend
 * only on the time passed in, while the filter and the sawtooth carry state from one sample to the
 * next, so each voice or channel needs its own object and samples must be fed in order. Peak
 * normalising and edge fades need the complete buffer, so they come last.
 */
#include "dsp.hpp"

#include <algorithm>
#include <array>

namespace soundgen {

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// The floor joins the curve without a step, since a gain of 1e-10 is exactly -200 dB; it also
// keeps zero and negative gains out of the logarithm.
double GainToDb(double gain) { return gain <= 1e-10 ? -200.0 : 20.0 * std::log10(gain); }

namespace {
std::array<float, detail::kSinTableSize + 1> MakeSinTable() {
    std::array<float, detail::kSinTableSize + 1> t{};
    // The inclusive bound fills one extra entry that closes the cycle, so entry i + 1 exists for
    // every i below the table size.
    for (int i = 0; i <= detail::kSinTableSize; ++i)
        t[i] = static_cast<float>(std::sin(kTwoPi * i / detail::kSinTableSize));
    return t;
}
const std::array<float, detail::kSinTableSize + 1> gSinTable = MakeSinTable();
}  // namespace

const float* const detail::kSinTable = gSinTable.data();

double Adsr::At(double t, double hold) const {
    auto held = [this](double u) {
        if (u < 0) return 0.0;
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < hold) return held(t);
    // Release starts from the level reached at hold, so a note let go during its attack doesn't
    // jump: attack 0.1 and hold 0.05 give 0.5, which then falls linearly to 0.
    double from = held(hold);
    double u = t - hold;
    return u >= release ? 0.0 : from * (1.0 - u / release);
}

double Strike(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    double a = t < attack ? t / attack : 1.0;
    return a * std::exp(-t / tau);
}

void OnePole::SetLowpass(double hz, double rate) {
    _a = static_cast<float>(1.0 - std::exp(-kTwoPi * std::min(hz, rate * 0.49) / rate));
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

void Biquad::SetLowpass(double hz, double q, double rate) {
    double w = kTwoPi * std::min(hz, rate * 0.45) / rate, c = std::cos(w),
           al = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::SetHighpass(double hz, double q, double rate) {
    double w = kTwoPi * std::min(hz, rate * 0.45) / rate, c = std::cos(w),
           al = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::SetBandpass(double hz, double q, double rate) {
    double w = kTwoPi * std::min(hz, rate * 0.45) / rate, c = std::cos(w),
           al = std::sin(w) / (2 * q);
    Set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

float Biquad::Process(float x) {
    double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Shift the older values first, or the previous sample would be overwritten before it is
    // saved.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

float Saw::Next(double hz, double rate) {
    double dt = hz / rate;
    double v = 2.0 * _phase - 1.0;
    // PolyBLEP correction around the wrap removes most of the aliasing.
    if (_phase < dt) {
        // With dt 0.01 and phase 0, the raw -1 is corrected to 0, the middle of the jump.
        double t = _phase / dt;
        v -= t + t - t * t - 1.0;
    } else if (_phase > 1.0 - dt) {
        double t = (_phase - 1.0) / dt;
        v -= t * t + t + t + 1.0;
    }
    _phase += dt;
    if (_phase >= 1.0) _phase -= 1.0;
    return static_cast<float>(v);
}

namespace {
float Peak(const Mono& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}
}  // namespace

void NormalisePeak(Mono& samples, double peakDb) {
    float p = Peak(samples);
    if (p <= 0) return;
    float g = static_cast<float>(DbToGain(peakDb) / p);
    for (float& v : samples) v *= g;
}

// One gain from the louder channel keeps the stereo balance.
void NormalisePeak(Mono& left, Mono& right, double peakDb) {
    float p = std::max(Peak(left), Peak(right));
    if (p <= 0) return;
    float g = static_cast<float>(DbToGain(peakDb) / p);
    for (float& v : left) v *= g;
    for (float& v : right) v *= g;
}

void FadeEdges(Mono& samples, double rate, double inSeconds, double outSeconds) {
    size_t n = samples.size();
    size_t in = std::min(n, static_cast<size_t>(inSeconds * rate));
    size_t out = std::min(n, static_cast<size_t>(outSeconds * rate));
    // A fade of 4 samples scales by 0, 0.25, 0.5, 0.75; where the fades overlap in a short buffer,
    // both factors apply.
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace soundgen
