/*
 * Synthesises single notes. RenderNote picks a voice function, which sizes its own buffer, fills
 * it sample by sample from oscillators, filters and decays, and fades the end before returning it.
 * Flute, pad and bass follow the held time and add a release, while the struck voices mostly ring
 * for a length of their own. Oscillator and filter state is local to a note; the caller's random
 * generator is the one thing carried from note to note.
 */
#include "instruments.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Negative durations become zero, since converting a negative double to size_t is undefined.
size_t Samples(double seconds, double rate) {
    return static_cast<size_t>(std::max(0.0, seconds) * rate);
}

// Karplus-Strong string with an allpass for fine tuning: cheap and alive.
Mono Koto(const NoteRequest& n, double rate, Rng& rng) {
    // Low strings ring longer: 440 Hz gives 3.2 - 0.4 = 2.8 s. The limits are reached at 80 Hz and
    // 1400 Hz.
    double ring = std::clamp(3.2 - (n.hz - 200.0) / 600.0, 1.2, 3.4);
    Mono out(Samples(std::max(n.hold, ring) + 0.05, rate));
    const double blend = 0.42;  // below 0.5 keeps more upper harmonics: the twang
    // One trip round the loop must last one period, and the averaging filter already delays by
    // about `blend` samples. At 44100 Hz a 440 Hz note needs 100.227 - 0.42 = 99.807 samples: 99
    // in the line and 0.807 from the allpass.
    double total = rate / n.hz - blend;
    int len = static_cast<int>(std::floor(total));
    double frac = total - len;
    // Moves one whole sample from the line to the allpass, keeping its delay between 0.2 and 1.2.
    // A delay near zero would push the coefficient c toward 1, where the allpass settles very
    // slowly.
    if (frac < 0.2) {
        --len;
        frac += 1.0;
    }
    len = std::max(len, 2);
    float c = static_cast<float>((1.0 - frac) / (1.0 + frac));
    std::vector<float> line(len);
    // Pluck near the bridge: a bright burst with a comb notch from the pluck point.
    OnePole tone;
    tone.SetLowpass(std::min(7000.0, n.hz * 7.0), rate);
    std::vector<float> burst(len);
    for (auto& v : burst) v = tone.Process(rng.Noise());
    // Subtracting a copy shifted by a seventh of the line weakens harmonics near multiples of
    // seven. Adding len before the modulo keeps the index from going negative.
    int pick = std::max(1, len / 7);
    float mean = 0;
    for (int i = 0; i < len; ++i) {
        line[i] = burst[i] - 0.6f * burst[(i + len - pick) % len];
        mean += line[i];
    }
    // The averaging filter passes a constant offset at full gain, so an offset left in the line
    // would circulate for the whole note.
    mean /= len;
    // Even out the burst: its loudest grain alone would otherwise set the peak of a mix.
    float loud = 0;
    for (auto& v : line) {
        v -= mean;
        loud = std::max(loud, std::fabs(v));
    }
    // Scaling the peak to 1.8 and clipping at 1 lifts the quieter grains relative to the loudest.
    // The test avoids dividing by zero on a silent burst.
    if (loud > 0)
        for (auto& v : line) v = std::clamp(v / loud * 1.8f, -1.0f, 1.0f);
    // Loss per trip, chosen so that hz * ring trips multiply to 0.001, or -60 dB. For 440 Hz and
    // 2.8 s that is 1232 trips at about 0.9944 each.
    float g = static_cast<float>(std::pow(0.001, 1.0 / (n.hz * ring)));
    float prev = 0, apx = 0, apy = 0;
    size_t idx = 0;
    size_t end = out.size();
    size_t damp = Samples(std::max(n.hold, ring), rate);
    for (size_t i = 0; i < end; ++i) {
        float y = line[idx];
        float avg = (1.0f - static_cast<float>(blend)) * y + static_cast<float>(blend) * prev;
        prev = y;
        float ap = c * avg + apx - c * apy;
        apx = avg;
        apy = ap;
        float gain = i < damp ? g : g * 0.995f;  // a hand stops the string
        line[idx] = ap * gain;
        if (++idx == static_cast<size_t>(len)) idx = 0;
        out[i] = y;
    }
    float v = static_cast<float>(n.velocity) * 0.9f;
    for (auto& s : out) s *= v;
    FadeEdges(out, rate, 0.002, 0.05);
    return out;
}

Mono Flute(const NoteRequest& n, double rate, Rng& rng) {
    Adsr env{0.07, 0.25, 0.8, 0.22};
    Mono out(Samples(n.hold + env.release + 0.02, rate));
    Biquad breath;
    breath.SetBandpass(std::min(n.hz * 2.0, rate * 0.4), 1.5, rate);
    OnePole soft;
    soft.SetLowpass(n.hz * 5.0, rate);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // No vibrato for the first 0.3 s, then it deepens to 0.45 % of the pitch by 0.8 s.
        double vibDepth = std::clamp((t - 0.3) / 0.5, 0.0, 1.0) * 0.0045;
        double hz = n.hz * (1.0 + vibDepth * SinTurns(t * 5.2));
        phase += hz / rate;
        float tone = SinTurns(phase) + 0.22f * SinTurns(2 * phase) + 0.06f * SinTurns(3 * phase);
        double e = env.At(t, n.hold);
        float air =
            breath.Process(rng.Noise()) * static_cast<float>(0.12 + 0.5 * std::exp(-t / 0.05));
        out[i] = soft.Process(tone + air) * static_cast<float>(e * n.velocity * 0.55);
    }
    FadeEdges(out, rate, 0.0, 0.01);
    return out;
}

// exp(-t / tau) advanced by one multiplication per sample: the struck voices would
// otherwise spend most of their time in exp().
struct Decay {
    // After tau * rate calls the level has fallen to 1/e. Next must be called exactly once per
    // sample, or the decay runs at the wrong speed.
    Decay(double tau, double rate) : mul(std::exp(-1.0 / (tau * rate))) {}
    double Next() {
        double v = level;
        level *= mul;
        return v;
    }
    double level = 1.0, mul;
};

double Attack(double t, double seconds) { return t < seconds ? t / seconds : 1.0; }

Mono Marimba(const NoteRequest& n, double rate, Rng& rng) {
    double tau = std::clamp(0.55 - (n.hz - 300.0) / 2500.0, 0.18, 0.65);
    // 5.5 time constants leave about 0.4 % of the level, which the short fade then removes. The
    // held time plays no part.
    Mono out(Samples(tau * 5.5, rate));
    const double ratios[] = {1.0, 3.93, 9.2}, amps[] = {1.0, 0.28, 0.08};
    Decay decays[] = {{tau, rate}, {tau * 0.18, rate}, {tau * 0.07, rate}};
    Decay click(0.004, rate);
    Biquad knock;
    knock.SetBandpass(std::min(n.hz * 6.0, rate * 0.4), 1.2, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double s = 0;
        for (int k = 0; k < 3; ++k) {
            double d = decays[k].Next();
            // Partials close to or above half the sample rate would fold back as false tones. At
            // 44100 Hz the limit is 19845 Hz, so the 9.2 partial drops out above about 2157 Hz.
            if (n.hz * ratios[k] > rate * 0.45) continue;
            s += amps[k] * d * SinTurns(n.hz * ratios[k] * t);
        }
        s *= Attack(t, 0.0015);
        s += knock.Process(rng.Noise()) * Attack(t, 0.0005) * click.Next() * 0.6;
        out[i] = static_cast<float>(s * n.velocity * 0.6);
    }
    FadeEdges(out, rate, 0.0, 0.02);
    return out;
}

Mono Pad(const NoteRequest& n, double rate, Rng& rng) {
    Adsr env{0.9, 0.8, 0.8, 1.4};
    Mono out(Samples(n.hold + env.release + 0.02, rate));
    Saw saws[3];
    const double detune[3] = {1.0, 1.0045, 0.9958};
    Biquad lp;
    // A random starting point keeps the filter sweeps of stacked notes from moving in step.
    double lfoPhase = rng.Uniform();
    double subPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        if (i % 32 == 0) {
            double cut = n.hz * 3.0 * (1.0 + 0.25 * SinTurns(lfoPhase + t * 0.15));
            lp.SetLowpass(std::min(cut, 2600.0), 0.6, rate);
        }
        float s = 0;
        for (int k = 0; k < 3; ++k) s += saws[k].Next(n.hz * detune[k], rate);
        subPhase += n.hz * 0.5 / rate;
        s = lp.Process(s * 0.33f) + 0.35f * SinTurns(subPhase);
        out[i] = s * static_cast<float>(env.At(t, n.hold) * n.velocity * 0.5);
    }
    FadeEdges(out, rate, 0.0, 0.01);
    return out;
}

Mono Bass(const NoteRequest& n, double rate, Rng&) {
    Mono out(Samples(n.hold + 0.2, rate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double body = 0.35 + 0.65 * std::exp(-t / 0.35);
        // The release reaches zero 0.18 s after the hold, just inside the extra 0.2 s of buffer.
        double rel = t < n.hold ? 1.0 : std::max(0.0, 1.0 - (t - n.hold) / 0.18);
        double a = std::min(1.0, t / 0.006);
        phase += n.hz / rate;
        float s = SinTurns(phase) + 0.28f * SinTurns(2 * phase) + 0.08f * SinTurns(3 * phase);
        out[i] = s * static_cast<float>(a * body * rel * n.velocity * 0.7);
    }
    FadeEdges(out, rate, 0.0, 0.01);
    return out;
}

// Two-operator FM: the modulation index falls faster than the level, so the bell
// starts metallic and settles into a pure tone.
Mono FmBell(const NoteRequest& n, double rate, double ratio, double index, double tau,
            double brightTau) {
    Mono out(Samples(std::max(n.hold, tau * 5.0), rate));
    Decay level(tau, rate), bright(brightTau, rate), overtone(tau * 0.4, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double amp = level.Next();
        double mod = index * bright.Next() * SinTurns(n.hz * ratio * t);
        // The modulation is in radians, while SinTurns expects turns, hence the division.
        double s = SinTurns(n.hz * t + mod / kTwoPi);
        // The overtone is also multiplied by amp below, so it dies faster than its own decay
        // suggests: with a time constant of tau / 3.5.
        s += 0.25 * SinTurns(n.hz * 2.0 * t) * overtone.Next();
        out[i] = static_cast<float>(s * amp * Attack(t, 0.002) * n.velocity * 0.55);
    }
    FadeEdges(out, rate, 0.0, 0.03);
    return out;
}

Mono Shaker(const NoteRequest& n, double rate, Rng& rng) {
    Mono out(Samples(0.12, rate));
    Biquad hp;
    hp.SetHighpass(std::min(6500.0, rate * 0.35), 0.8, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double e = std::min(1.0, t / 0.008) * std::exp(-t / 0.03);
        out[i] = hp.Process(rng.Noise()) * static_cast<float>(e * n.velocity * 0.5);
    }
    FadeEdges(out, rate, 0.0, 0.01);
    return out;
}

Mono Woodblock(const NoteRequest& n, double rate, Rng& rng) {
    Mono out(Samples(0.15, rate));
    Biquad click;
    click.SetBandpass(std::min(n.hz * 2.5, rate * 0.4), 2.0, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double s = SinTurns(n.hz * t) * Strike(t, 0.0008, 0.028) +
                   0.4 * SinTurns(n.hz * 1.58 * t) * Strike(t, 0.0008, 0.012);
        s += click.Process(rng.Noise()) * Strike(t, 0.0003, 0.003);
        out[i] = static_cast<float>(s * n.velocity * 0.6);
    }
    FadeEdges(out, rate, 0.0, 0.01);
    return out;
}

Mono Drum(const NoteRequest& n, double rate, Rng& rng) {
    Mono out(Samples(0.6, rate));
    OnePole thump;
    thump.SetLowpass(400, rate);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // The pitch starts at 1.6 times the note and drops with a 30 ms time constant; a 98 Hz
        // note begins near 157 Hz.
        double hz = n.hz * (1.0 + 0.6 * std::exp(-t / 0.03));
        phase += hz / rate;
        double s = SinTurns(phase) * Strike(t, 0.002, 0.22);
        s += thump.Process(rng.Noise()) * Strike(t, 0.001, 0.02) * 1.5;
        out[i] = static_cast<float>(s * n.velocity * 0.8);
    }
    FadeEdges(out, rate, 0.0, 0.02);
    return out;
}

Mono Chime(const NoteRequest& n, double rate, Rng&) {
    Mono out(Samples(1.2, rate));
    const double ratios[] = {1.0, 2.76, 5.4, 8.93};
    const double amps[] = {1.0, 0.5, 0.25, 0.12};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            if (n.hz * ratios[k] > rate * 0.45) continue;
            // Higher partials fade sooner: 0.35, 0.175, 0.117 and 0.0875 s.
            s += amps[k] * SinTurns(n.hz * ratios[k] * t) * Strike(t, 0.0008, 0.35 / (1 + k));
        }
        out[i] = static_cast<float>(s * n.velocity * 0.4);
    }
    FadeEdges(out, rate, 0.0, 0.03);
    return out;
}

}  // namespace

// A value outside the enum gives an empty buffer. Bass, Bell, SoftBell and Chime draw nothing from
// rng, so adding one of them to a sequence leaves the noise of later notes unchanged.
Mono RenderNote(Voice voice, const NoteRequest& n, double rate, Rng& rng) {
    switch (voice) {
        case Voice::Koto:
            return Koto(n, rate, rng);
        case Voice::Flute:
            return Flute(n, rate, rng);
        case Voice::Marimba:
            return Marimba(n, rate, rng);
        case Voice::Pad:
            return Pad(n, rate, rng);
        case Voice::Bass:
            return Bass(n, rate, rng);
        case Voice::Bell:
            return FmBell(n, rate, 3.5, 2.2, 0.9, 0.25);
        case Voice::SoftBell:
            return FmBell(n, rate, 1.0, 1.3, 1.2, 0.4);
        case Voice::Shaker:
            return Shaker(n, rate, rng);
        case Voice::Woodblock:
            return Woodblock(n, rate, rng);
        case Voice::Drum:
            return Drum(n, rate, rng);
        case Voice::Chime:
            return Chime(n, rate, rng);
    }
    return {};
}

}  // namespace soundgen
