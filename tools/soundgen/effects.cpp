/*
 * Builds short one-shot sounds by layering synthesis into a fixed-length mono buffer. RenderEffect
 * seeds a random generator from the index and picks a recipe; the recipe adds notes, pitch sweeps,
 * brass tones or filtered noise to silence, then hands the buffer to Finish for room, filtering,
 * fades and level. Layer gains therefore set the balance inside a sound, not its final peak. The
 * generator is passed along by reference, so reordering calls that draw noise changes the result.
 */
#include "effects.hpp"

#include <algorithm>
#include <cmath>

#include "instruments.hpp"
#include "reverb.hpp"

namespace soundgen {

namespace {

// Has to be a double: `i / kRate` with an integer sample index must divide in floating point to
// give seconds.
constexpr double kRate = 44100;
constexpr double kPeakDb = -3.0;

Mono Silence(double seconds) { return Mono(static_cast<size_t>(seconds * kRate)); }

// Whatever part of src runs past the end of `into` is dropped; the buffer never grows. `at` must
// not be negative, because it is converted to an unsigned index.
void Add(Mono& into, const Mono& src, double at, double gain) {
    size_t start = static_cast<size_t>(at * kRate);
    for (size_t i = 0; i < src.size() && start + i < into.size(); ++i)
        into[start + i] += src[i] * static_cast<float>(gain);
}

// The voice decides its own length, often far longer than the effect, and Add trims it. Velocity
// goes into the voice, while gain scales the finished note.
void AddNote(Mono& into, Voice voice, double midi, double at, double hold, double velocity,
             Rng& rng, double gain = 1.0) {
    Add(into, RenderNote(voice, {MidiToHz(midi), hold, velocity}, kRate, rng), at, gain);
}

// A small room so the short sounds do not feel pasted on.
void AddRoom(Mono& s, double amount, double feedback = 0.7) {
    Reverb room({feedback, 0.45, 0.0}, kRate);
    for (auto& v : s) {
        // The effect is mono, so l alone is mixed back. The dry sample keeps its full level, and
        // the tail can last no longer than the buffer.
        float l, r;
        room.Process(v, l, r);
        v += static_cast<float>(amount) * l;
    }
}

// Sine whose pitch glides exponentially from `from` to `to` Hz over `glide` seconds.
void AddSweep(Mono& s, double at, double from, double to, double glide, double tau, double gain,
              double second = 0.0) {
    // Phase is summed from the frequency of each sample; computing it as hz * t would give a wrong
    // pitch while hz is changing.
    double phase = 0;
    size_t start = static_cast<size_t>(at * kRate);
    for (size_t i = start; i < s.size(); ++i) {
        double t = (i - start) / kRate;
        // The glide eases out and then holds at `to`: halfway through, k is 0.5 and the exponent
        // 0.75, so a sweep from 1700 to 2300 Hz has already reached about 2133 Hz. `from`, `to`
        // and `glide` must be above zero.
        double k = std::min(1.0, t / glide);
        double hz = from * std::pow(to / from, 1.0 - (1.0 - k) * (1.0 - k));
        phase += hz / kRate;
        double v = SinTurns(phase) + second * SinTurns(2 * phase);
        s[i] += static_cast<float>(v * Strike(t, 0.002, tau) * gain);
    }
}

// Filtered noise burst: the clacks and flicks of paper and machinery.
void AddNoiseHit(Mono& s, Rng& rng, double at, double hz, double q, double tau, double gain,
                 double length = 0.0) {
    Biquad bp;
    bp.SetBandpass(hz, q, kRate);
    size_t start = static_cast<size_t>(at * kRate);
    // Eight time constants bring the decay down to about 0.0003, so the burst can stop there: a
    // tau of 0.0015 gives 12 ms. A larger `length` extends it, and the end of the buffer limits
    // it.
    size_t end = std::min(s.size(), start + static_cast<size_t>(std::max(length, tau * 8) * kRate));
    for (size_t i = start; i < end; ++i) {
        double t = (i - start) / kRate;
        s[i] += bp.Process(rng.Noise()) * static_cast<float>(Strike(t, 0.0005, tau) * gain);
    }
}

// A brassy tone for the fanfare: two saws whose lowpass opens on the attack.
void AddBrass(Mono& s, double at, double midi, double hold, double gain) {
    Saw a, b;
    Biquad lp;
    double hz = MidiToHz(midi);
    size_t start = static_cast<size_t>(at * kRate);
    size_t end = std::min(s.size(), start + static_cast<size_t>((hold + 0.25) * kRate));
    Adsr env{0.025, 0.15, 0.75, 0.2};
    for (size_t i = start; i < end; ++i) {
        double t = (i - start) / kRate;
        // The cutoff falls from 8 * hz + 400 toward 2 * hz + 400, for 440 Hz from 3920 toward
        // 1280. Recomputing it every 16 samples saves work, and the first pass sets it before
        // Process runs.
        if ((i - start) % 16 == 0)
            lp.SetLowpass(hz * (2.0 + 6.0 * std::exp(-t / 0.12)) + 400, 0.9, kRate);
        double vib = 1.0 + 0.004 * SinTurns(t * 5.5) * std::min(1.0, t / 0.3);
        float v = a.Next(hz * vib, kRate) + b.Next(hz * 1.004 * vib, kRate);
        s[i] += lp.Process(v * 0.5f) * static_cast<float>(env.At(t, hold) * gain);
    }
}

// The order matters: the highpass also filters the room sound, the fade follows both so that no
// tail is cut off at the end, and the peak is measured last, when nothing more will change the
// signal.
Audio Finish(Mono s, double fadeOut, double room = 0.0) {
    if (room > 0) AddRoom(s, room);
    Biquad hp;
    hp.SetHighpass(60, 0.7, kRate);
    for (auto& v : s) v = hp.Process(v);
    FadeEdges(s, kRate, 0.0005, fadeOut);
    NormalisePeak(s, kPeakDb);
    Audio a;
    a.rate = static_cast<int>(kRate);
    a.channels.push_back(std::move(s));
    return a;
}

// The pad buffers run 0.7 + 1.4 + 0.02 = 2.12 s and the soft bell longer still, so the 1.5 s
// buffer cuts them; the long fade hides the cut.
Audio Splash(Rng& rng) {
    Mono s = Silence(1.5);
    AddNote(s, Voice::Koto, 62, 0.0, 1.2, 0.7, rng);
    AddNote(s, Voice::Koto, 69, 0.09, 1.2, 0.7, rng);
    AddNote(s, Voice::SoftBell, 74, 0.2, 1.0, 0.8, rng);
    AddNote(s, Voice::Chime, 81, 0.34, 0.8, 0.55, rng);
    AddNote(s, Voice::Pad, 50, 0.0, 0.7, 0.35, rng, 0.6);
    AddNote(s, Voice::Pad, 57, 0.0, 0.7, 0.35, rng, 0.6);
    return Finish(std::move(s), 0.45, 0.5);
}

Audio Select(Rng& rng) {
    Mono s = Silence(0.09);
    AddSweep(s, 0.0, 1700, 2300, 0.01, 0.014, 0.8);
    AddNoiseHit(s, rng, 0.0, 4200, 1.5, 0.0015, 0.5);
    return Finish(std::move(s), 0.03);
}

Audio Back(Rng& rng) {
    Mono s = Silence(0.11);
    AddSweep(s, 0.0, 950, 620, 0.04, 0.022, 0.8);
    AddNoiseHit(s, rng, 0.0, 1400, 1.0, 0.002, 0.35);
    return Finish(std::move(s), 0.04);
}

Audio Error(Rng&) {
    Mono s = Silence(0.36);
    for (double at : {0.0, 0.17}) {
        Saw a, b;
        Biquad lp;
        lp.SetLowpass(1400, 0.8, kRate);
        // The inner loop has no bounds check. It relies on the second buzz ending at 0.17 + 0.13 =
        // 0.30 s, inside the 0.36 s buffer, so these three figures must change together.
        size_t start = static_cast<size_t>(at * kRate), len = static_cast<size_t>(0.13 * kRate);
        for (size_t i = 0; i < len; ++i) {
            double t = i / kRate;
            // The smallest term wins: a 6 ms rise, a flat top, then a 12 ms fall that reaches zero
            // as the buzz ends, which avoids clicks.
            double env = std::min({1.0, t / 0.006, (0.13 - t) / 0.012});
            float v = a.Next(130.8, kRate) + b.Next(138.6, kRate);  // a rough semitone rub
            s[start + i] += lp.Process(v) * static_cast<float>(env * 0.5);
        }
    }
    return Finish(std::move(s), 0.02);
}

Audio Page(Rng& rng) {
    Mono s = Silence(0.3);
    Biquad bp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        // The band climbs from 700 to 3500 Hz in 0.2 s, passing about 1565 Hz halfway, and then
        // stays there.
        if (i % 32 == 0) bp.SetBandpass(700 * std::pow(5.0, std::min(1.0, t / 0.2)), 1.1, kRate);
        double env = std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.06) / 0.06);
        s[i] += bp.Process(rng.Noise()) * static_cast<float>(env);
    }
    AddNoiseHit(s, rng, 0.16, 3000, 2.0, 0.003, 0.6);
    return Finish(std::move(s), 0.06);
}

Audio Balloon1(Rng&) {
    Mono s = Silence(0.2);
    AddSweep(s, 0.0, 380, 920, 0.07, 0.05, 0.8, 0.15);
    return Finish(std::move(s), 0.05, 0.15);
}

Audio Balloon2(Rng& rng) {
    Mono s = Silence(0.5);
    AddSweep(s, 0.0, 300, 780, 0.06, 0.06, 0.8, 0.2);
    AddSweep(s, 0.07, 480, 1250, 0.06, 0.06, 0.7, 0.15);
    AddNote(s, Voice::Bell, 91, 0.1, 0.3, 0.6, rng, 0.6);
    return Finish(std::move(s), 0.12, 0.25);
}

Audio Coin(Rng& rng) {
    Mono s = Silence(0.55);
    AddNote(s, Voice::Chime, 96, 0.0, 0.4, 0.8, rng);
    AddNote(s, Voice::Chime, 100, 0.065, 0.4, 0.9, rng);
    AddNoiseHit(s, rng, 0.0, 6000, 2.0, 0.002, 0.4);
    return Finish(std::move(s), 0.15, 0.2);
}

Audio NewGuest(Rng& rng) {
    Mono s = Silence(1.3);
    // A little bell on the curtain: a jingle of quick strikes, then the ring.
    const double notes[] = {88, 91, 88, 91};
    const double vel[] = {0.9, 0.7, 0.55, 0.4};
    for (int i = 0; i < 4; ++i) AddNote(s, Voice::Chime, notes[i], i * 0.055, 0.5, vel[i], rng);
    AddNote(s, Voice::SoftBell, 76, 0.0, 1.0, 0.5, rng, 0.7);
    return Finish(std::move(s), 0.35, 0.4);
}

Audio NewGuchi(Rng& rng) {
    Mono s = Silence(0.95);
    const double run[] = {84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 6; ++i)
        AddNote(s, Voice::Chime, run[i], i * 0.045, 0.4, 0.5 + 0.08 * i, rng);
    Biquad hp;
    hp.SetHighpass(7000, 0.7, kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        // The product peaks at 0.15 s with exp(-0.6), about 0.55, so the noise is scaled by at
        // most about 0.066 and stays a faint shimmer.
        double env = std::min(1.0, t / 0.15) * std::exp(-t / 0.25);
        s[i] += hp.Process(rng.Noise()) * static_cast<float>(env * 0.12);
    }
    return Finish(std::move(s), 0.3, 0.5);
}

Audio NewFood(Rng& rng) {
    Mono s = Silence(1.05);
    const double melody[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) AddNote(s, Voice::Marimba, melody[i], i * 0.1, 0.2, 0.85, rng);
    AddNote(s, Voice::Marimba, 84, 0.32, 0.3, 0.8, rng);
    AddNote(s, Voice::Marimba, 91, 0.32, 0.3, 0.9, rng);
    AddNote(s, Voice::SoftBell, 91, 0.32, 0.5, 0.4, rng, 0.5);
    return Finish(std::move(s), 0.3, 0.3);
}

Audio GuestLevelUp(Rng& rng) {
    Mono s = Silence(1.2);
    const double up[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) AddNote(s, Voice::Koto, up[i], i * 0.07, 0.5, 0.7, rng, 0.8);
    for (int i = 0; i < 5; ++i)
        AddNote(s, Voice::SoftBell, up[i] + 12, i * 0.07 + 0.01, 0.5, 0.4, rng, 0.5);
    AddNote(s, Voice::Chime, 96, 0.36, 0.6, 0.6, rng, 0.7);
    return Finish(std::move(s), 0.35, 0.4);
}

Audio Fever(Rng& rng) {
    Mono s = Silence(1.9);
    const double lead[] = {67, 69, 71};
    for (int i = 0; i < 3; ++i) AddBrass(s, i * 0.11, lead[i], 0.08, 0.7);
    // Four chord notes plus the percussion can sum past 1.0; float samples hold that without
    // clipping until Finish scales the peak.
    for (double m : {74.0, 78.0, 81.0, 62.0}) AddBrass(s, 0.34, m, 0.9, m < 70 ? 0.5 : 0.45);
    AddNote(s, Voice::Drum, 43, 0.34, 0.2, 0.9, rng, 0.45);
    for (int i = 0; i < 12; ++i)
        AddNote(s, Voice::Shaker, 60, 0.34 + i * 0.06, 0.05, 0.8 - 0.05 * i, rng, 0.5);
    AddNote(s, Voice::Chime, 93, 0.34, 0.8, 0.5, rng, 0.5);
    return Finish(std::move(s), 0.4, 0.35);
}

Audio Register(Rng& rng) {
    Mono s = Silence(0.85);
    for (double at : {0.0, 0.04, 0.075}) AddNoiseHit(s, rng, at, 2200, 3.0, 0.004, 0.8);
    // The drawer rolling out.
    Biquad lp;
    lp.SetLowpass(900, 0.7, kRate);
    for (size_t i = static_cast<size_t>(0.1 * kRate); i < static_cast<size_t>(0.24 * kRate); ++i) {
        double t = i / kRate - 0.1;
        // Half a sine turn over the 0.14 s window: silent at both ends, loudest at 0.17 s into the
        // effect.
        double env = std::sin(kPi * t / 0.14);
        s[i] += lp.Process(rng.Noise()) * static_cast<float>(env * 0.5);
    }
    AddNote(s, Voice::Chime, 100, 0.2, 0.6, 0.9, rng);
    AddNote(s, Voice::Chime, 105, 0.2, 0.6, 0.7, rng);
    return Finish(std::move(s), 0.25, 0.2);
}

Audio Talk(Rng&) {
    Mono s = Silence(0.13);
    Saw saw;
    Biquad f1, f2;
    f1.SetBandpass(650, 4.0, kRate);
    f2.SetBandpass(1150, 5.0, kRate);
    OnePole lp;
    lp.SetLowpass(2500, kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        // The clamp keeps the level at zero after 0.12 s. Without it the sine would go negative,
        // and squaring it below would bring the sound back.
        double env = std::sin(kPi * std::min(1.0, t / 0.12));
        float v = saw.Next(210 + 60 * t / 0.12, kRate);
        s[i] = lp.Process(f1.Process(v) + 0.6f * f2.Process(v)) * static_cast<float>(env * env);
    }
    return Finish(std::move(s), 0.02);
}

Audio Welcome(Rng& rng) {
    Mono s = Silence(1.3);
    const double down[] = {88, 85, 81};
    for (int i = 0; i < 3; ++i) AddNote(s, Voice::SoftBell, down[i], i * 0.17, 0.6, 0.75, rng);
    AddNote(s, Voice::Chime, 93, 0.0, 0.5, 0.3, rng, 0.5);
    return Finish(std::move(s), 0.35, 0.45);
}

}  // namespace

// The generator is local and seeded from the index alone, so an effect comes out the same
// whichever thread renders it and whatever ran before. The case numbers are the effect's public
// identity and end up in the output file names, so they must not be reordered.
Audio RenderEffect(int index) {
    Rng rng(0xC0FFEEull + static_cast<uint64_t>(index) * 977ull);
    switch (index) {
        case 0:
            return Splash(rng);
        case 1:
            return Select(rng);
        case 2:
            return Back(rng);
        case 3:
            return Error(rng);
        case 4:
            return Page(rng);
        case 5:
            return Balloon1(rng);
        case 6:
            return Balloon2(rng);
        case 7:
            return Coin(rng);
        case 8:
            return NewGuest(rng);
        case 9:
            return NewGuchi(rng);
        case 10:
            return NewFood(rng);
        case 11:
            return GuestLevelUp(rng);
        case 12:
            return Fever(rng);
        case 13:
            return Register(rng);
        case 14:
            return Talk(rng);
        case 15:
            return Welcome(rng);
        default:
            return Audio{};
    }
}

}  // namespace soundgen
