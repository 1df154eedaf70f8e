/*
 * Builds note lists from chords and patterns, then renders them into a stereo loop of fixed
 * length. MixPiece renders each audible note once and adds it to four buffers of loop length: dry
 * left, dry right and two mono effect sends. The effects then run over the sends and are summed
 * with the dry signal, after which RenderPiece normalises the result. Random draws come from one
 * generator per track, so both track order and note order shape the output.
 */
#include "music.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Circular mix: the part of a tail that passes the loop end continues at its start.
void MixWrapped(Mono& into, size_t start, const Mono& note, float gain) {
    // `into` must not be empty, since the start is taken modulo its size. A note longer than the
    // loop laps it more than once and adds onto itself.
    size_t n = into.size();
    size_t pos = start % n;
    for (float v : note) {
        into[pos] += v * gain;
        if (++pos == n) pos = 0;
    }
}

// Moves each tone by octaves to the lowest pitch strictly above the previous one, which gives a
// close voicing in the order of the input. With low 50, {71, 74, 78} becomes {59, 62, 66}.
std::vector<int> VoiceUp(const std::vector<int>& tones, int low) {
    std::vector<int> out;
    // One below `low`, so that `low` itself is allowed as the first pitch.
    int prev = low - 1;
    for (int t : tones) {
        while (t <= prev) t += 12;
        while (t - 12 > prev) t -= 12;
        out.push_back(t);
        prev = t;
    }
    return out;
}

}  // namespace

void Append(std::vector<Note>& to, const std::vector<Note>& notes, double beats) {
    // Each note is copied before shifting, so the source stays as it was. `to` must be a different
    // vector, as push_back may move the storage being iterated.
    for (auto n : notes) {
        n.beat += beats;
        to.push_back(n);
    }
}

std::vector<Note> PadNotes(const std::vector<Chord>& chords, int low, double velocity) {
    std::vector<Note> out;
    for (const auto& c : chords)
        for (int m : VoiceUp(c.tones, low)) out.push_back({c.beat, c.beats, m, velocity});
    return out;
}

std::vector<Note> Arpeggio(const std::vector<Chord>& chords, int low,
                           const std::vector<int>& pattern, double stepBeats, double velocity) {
    std::vector<Note> out;
    for (const auto& c : chords) {
        auto tones = VoiceUp(c.tones, low);
        int steps = static_cast<int>(std::lround(c.beats / stepBeats));
        for (int s = 0; s < steps; ++s) {
            // The step count restarts with each chord, so the pattern does too. A chord shorter
            // than the pattern plays only its beginning.
            int idx = pattern[s % pattern.size()];
            if (idx < 0) continue;
            int n = static_cast<int>(tones.size());
            // On a triad index 3 gives tones[0] + 12, but on a four-note chord it gives the
            // seventh.
            int midi = tones[idx % n] + 12 * (idx / n);
            // The first step of a chord leans a little.
            double v = velocity * (s == 0 ? 1.0 : 0.85);
            // Notes last two steps, so each rings into the next one.
            out.push_back({c.beat + s * stepBeats, stepBeats * 2.0, midi, v});
        }
    }
    return out;
}

std::vector<Note> BassNotes(const std::vector<Chord>& chords, int low,
                            const std::vector<std::pair<double, int>>& figure, double beats,
                            double velocity) {
    std::vector<Note> out;
    for (const auto& c : chords) {
        auto tones = VoiceUp(c.tones, low);
        for (const auto& [at, idx] : figure) {
            // Onsets at or past the chord's end are dropped: a figure entry at beat 2 is silent on
            // a two-beat chord.
            if (at >= c.beats) continue;
            int n = static_cast<int>(tones.size());
            // Length is cut at the chord change. An entry at beat 3 asking for 2.8 beats on a
            // four-beat chord gets 1.
            out.push_back({c.beat + at, std::min(beats, c.beats - at),
                           tones[idx % n] + 12 * (idx / n), velocity});
        }
    }
    return out;
}

std::vector<Note> Rhythm(std::string_view pattern, double stepBeats, double totalBeats, int midi,
                         double velocity) {
    std::vector<Note> out;
    int steps = static_cast<int>(std::lround(totalBeats / stepBeats));
    for (int s = 0; s < steps; ++s) {
        char ch = pattern[s % pattern.size()];
        if (ch == 'x')
            out.push_back({s * stepBeats, stepBeats, midi, velocity});
        else if (ch == 'o')
            out.push_back({s * stepBeats, stepBeats, midi, velocity * 0.55});
    }
    return out;
}

Audio MixPiece(const Piece& piece) {
    const double rate = piece.rate;
    const size_t frames = static_cast<size_t>(piece.samplesPerBeat) * piece.beats;
    const double secPerBeat = static_cast<double>(piece.samplesPerBeat) / rate;
    Mono dryL(frames), dryR(frames), room(frames), echo(frames);

    for (size_t ti = 0; ti < piece.tracks.size(); ++ti) {
        const Track& tr = piece.tracks[ti];
        // The seed depends on the track's position, so inserting a track changes the jitter of
        // those after it.
        Rng rng(piece.seed * 1000003ull + ti * 7919ull + 17);
        // Constant-power panning, scaled so that the centre has unity gain: pan 0 gives both sides
        // the track gain, pan -1 gives the left 1.414 times it and the right nothing.
        double angle = (std::clamp(tr.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        float gl = static_cast<float>(std::cos(angle) * std::sqrt(2.0) * tr.gain);
        float gr = static_cast<float>(std::sin(angle) * std::sqrt(2.0) * tr.gain);
        for (const Note& n : tr.notes) {
            // Silent end markers from ParseMelody leave here, before any random draw, so they do
            // not disturb the notes that follow.
            if (n.velocity <= 0) continue;
            double jitter = rng.Range(-tr.timingJitter, tr.timingJitter);
            double vel = std::clamp(
                n.velocity * (1.0 + rng.Range(-tr.velocityJitter, tr.velocityJitter)), 0.0, 1.0);
            long long start = std::llround(n.beat * piece.samplesPerBeat + jitter * rate);
            // Wrap negative onsets (a jittered first note) to the loop end.
            start = ((start % static_cast<long long>(frames)) + frames) % frames;
            NoteRequest req{MidiToHz(n.midi), n.beats * secPerBeat * tr.legato, vel};
            Mono note = RenderNote(tr.voice, req, rate, rng);
            MixWrapped(dryL, start, note, gl);
            MixWrapped(dryR, start, note, gr);
            // Sends take the track gain but not the pan; the effects make their own stereo image.
            if (tr.reverb > 0)
                MixWrapped(room, start, note, static_cast<float>(tr.gain * tr.reverb));
            if (tr.echo > 0) MixWrapped(echo, start, note, static_cast<float>(tr.gain * tr.echo));
        }
    }

    // The effects first run over the loop's last seconds and only then over the whole
    // loop: their state at the start then equals their state at the end, so the loop
    // point cannot be heard. Ten seconds is far longer than any tail takes to die away.
    Reverb reverb(piece.reverb, rate);
    Echo delay(piece.echo, rate);
    Biquad hpL, hpR;
    hpL.SetHighpass(35, 0.7, rate);
    hpR.SetHighpass(35, 0.7, rate);
    Audio out;
    out.rate = piece.rate;
    out.channels.assign(2, Mono(frames));
    const float ret = static_cast<float>(piece.reverbReturn);
    const size_t preroll = std::min(frames, static_cast<size_t>(10.0 * rate));
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 covers only the last `preroll` frames and its output is discarded. Filters and
        // delay lines must not be reset between the passes.
        for (size_t i = pass == 0 ? frames - preroll : 0; i < frames; ++i) {
            float rl, rr, el, er;
            reverb.Process(room[i], rl, rr);
            delay.Process(echo[i], el, er);
            float l = hpL.Process(dryL[i] + rl * ret + el);
            float r = hpR.Process(dryR[i] + rr * ret + er);
            if (pass == 1) {
                out.channels[0][i] = l;
                out.channels[1][i] = r;
            }
        }
    }
    return out;
}

Audio RenderPiece(const Piece& piece) {
    Audio out = MixPiece(piece);
    NormalisePeak(out.channels[0], out.channels[1], piece.peakDb);
    return out;
}

}  // namespace soundgen
