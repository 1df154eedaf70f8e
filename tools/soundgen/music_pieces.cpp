// The six pieces. Melodies are written as scale degrees in eighth notes (see score.hpp);
// accompaniment comes from the chord lines through the arrangement helpers.
#include "music.hpp"

namespace soundgen {

namespace {

// Length unit of the melody texts, in beats: "4/3" lasts three eighths, or 1.5 beats.
constexpr double kEighth = 0.5;

// Rounds to the nearest whole sample, so the real tempo can differ slightly from `bpm`. At 22050
// Hz, 84 bpm gives exactly 15750, while 76 bpm gives 17407.9, stored as 17408.
int SamplesPerBeat(int rate, double bpm) { return static_cast<int>(rate * 60.0 / bpm + 0.5); }

// Echo, legato and jitter keep the defaults from Track. Callers that want other values set them on
// the returned track before pushing it, because push_back stores a copy.
Track MakeTrack(Voice voice, double gain, double pan, double reverb, std::vector<Note> notes) {
    Track t;
    t.voice = voice;
    t.gain = gain;
    t.pan = pan;
    t.reverb = reverb;
    t.notes = std::move(notes);
    return t;
}

// Chords joined from several sections, each `bars` long, laid end to end.
std::vector<Chord> Chords(const Key& key, double barBeats,
                          std::initializer_list<const char*> sections) {
    std::vector<Chord> all;
    double at = 0;
    for (const char* s : sections) {
        // Each section starts where the previous one ended. EndBeat returns 0 for an empty list,
        // so a section without chords would send the next one back to beat 0; give each at least
        // one chord.
        auto part = ParseChords(s, key, at, barBeats);
        at = EndBeat(part);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Notes come back at absolute beats counted from `startBeat`, so the pieces append them without a
// further shift.
std::vector<Note> Melody(const Key& key, double startBeat, const char* text,
                         double velocity = 0.85) {
    return ParseMelody(text, key, startBeat, kEighth, velocity);
}

// Selects by chord start in the half-open range [from, to), so neighbouring slices share no chord.
// Beats stay absolute, and a chord that starts inside the range keeps its full length.
std::vector<Chord> Slice(const std::vector<Chord>& chords, double from, double to) {
    std::vector<Chord> out;
    for (const auto& c : chords)
        if (c.beat >= from && c.beat < to) out.push_back(c);
    return out;
}

// Sparse high glints on chord tones: drawn once here with a fixed seed, so they are
// part of the composition, not of the rendering.
std::vector<Note> Glints(const std::vector<Chord>& chords, double stepBeats, double chance,
                         int octaveUp, uint64_t seed) {
    Rng rng(seed);
    std::vector<Note> out;
    for (const auto& c : chords) {
        // The small margin keeps rounding in the running sum from adding a step at the chord's
        // end. A three-beat chord with half-beat steps gets six chances.
        for (double b = 0; b < c.beats - 1e-9; b += stepBeats) {
            // A miss uses one random draw and a hit uses three, so changing the chance or the
            // chords reshuffles the glints after that point.
            if (!rng.Chance(chance)) continue;
            // Uniform stays below 1, so the index stays below the number of tones.
            int tone = c.tones[static_cast<size_t>(rng.Uniform() * c.tones.size())];
            out.push_back({c.beat + b, stepBeats, tone + 12 * octaveUp, rng.Range(0.35, 0.7)});
        }
    }
    return out;
}

// The stall theme in D major, shared with the quieter title variation.
const char* kThemeP = "4/3 5/1 4/2 2/2 | 5/3 4/1 2/4 | 1/2 2/2 4/2 5/2 | 4/6 r/2";
// Degrees count from 0: in D major from 62, "4/3" is pitch 69 for three eighths. Each theme phrase
// fills four bars of eight eighths, which is 16 beats, and the pieces place them 16 beats apart.
const char* kThemeQ = "4/3 5/1 7/2 5/2 | 4/3 2/1 1/4 | 0/2 1/2 2/3 4/1 | 0/6 r/2";
const char* kThemeR = "7/4 8/2 7/2 | 6/3 7/1 6/2 4/2 | 4/3 5/1 4/2 2/2 | 5/6 r/2";
const char* kThemeS = "5/2 4/2 2/2 4/2 | 6/4 4/2 5/2 | 4/3 2/1 0/4 | 1/6 -1/2";
// Follows kThemeQ for three bars but stops on degree 1 instead of the tonic, which leaves the
// ending open for the loop to return to its opening.
const char* kThemeQ2 = "4/3 5/1 7/2 5/2 | 4/3 2/1 1/4 | 0/2 1/2 2/3 4/1 | 1/4 r/4";

// Main: the stall at night. Koto sings, marimba ripples, a flute takes the middle.
Piece MainPiece() {
    // Six sections of four 4-beat bars make 96 beats, the same as p.beats. The two must agree,
    // because MixPiece wraps whatever lies past the loop end onto its start.
    Piece p;
    p.samplesPerBeat = SamplesPerBeat(p.rate, 84);
    p.beats = 96;
    p.seed = 100;
    p.peakDb = -6.0;
    p.reverb = {0.84, 0.4, 0.9};
    p.reverbReturn = 0.9;
    // Echo time is 0.75 of a beat in seconds, here about 0.54, so samplesPerBeat has to be set
    // first. The other two values are the feedback and the lowpass frequency.
    p.echo = {p.samplesPerBeat * 0.75 / p.rate, 0.3, 2500};
    // The flute key is an octave above the koto key, so the same degrees sound 12 semitones
    // higher.
    Key koto = MajorKey(62), flute = MajorKey(74);
    auto chords =
        Chords(koto, 4, {"1 6 2 5", "1 6 4 1", "4 5 3 6", "2 5 1 5", "1 6 2 5", "1 6 4 5"});

    // Koto and flute take turns: the koto has beats 0 to 32 and 64 to 96, the flute the 32
    // between.
    std::vector<Note> kotoLead, fluteLead, counter;
    Append(kotoLead, Melody(koto, 0, kThemeP));
    Append(kotoLead, Melody(koto, 16, kThemeQ));
    Append(fluteLead, Melody(flute, 32, kThemeR, 0.8));
    Append(fluteLead, Melody(flute, 48, kThemeS, 0.8));
    Append(kotoLead, Melody(koto, 64, kThemeP));
    Append(kotoLead, Melody(koto, 80, kThemeQ2));
    // A held answer on the chord's third under the returning theme.
    for (const auto& c : Slice(chords, 64, 96))
        counter.push_back({c.beat, c.beats, c.tones[1] + 12, 0.45});

    auto lead = MakeTrack(Voice::Koto, 1.3, -0.1, 0.35, kotoLead);
    // The echo send goes on before push_back; a later change to `lead` would not reach the piece.
    lead.echo = 0.12;
    p.tracks.push_back(lead);
    p.tracks.push_back(MakeTrack(Voice::Flute, 0.75, 0.1, 0.45, fluteLead));
    p.tracks.push_back(MakeTrack(Voice::Flute, 0.35, 0.3, 0.5, counter));
    p.tracks.push_back(MakeTrack(Voice::Pad, 0.28, 0.0, 0.5, PadNotes(chords, 50, 0.5)));
    std::vector<Note> ripple;
    // The ripple rests from beat 32 to 64, where the koto figure below takes over. On the first
    // chord, voiced as 62, 66, 69, the pattern plays 62 69 74 69 66 69 74 69.
    Append(ripple, Arpeggio(Slice(chords, 0, 32), 57, {0, 2, 3, 2, 1, 2, 3, 2}, kEighth, 0.5));
    Append(ripple, Arpeggio(Slice(chords, 64, 96), 57, {0, 2, 3, 2, 1, 2, 3, 2}, kEighth, 0.5));
    p.tracks.push_back(MakeTrack(Voice::Marimba, 0.5, 0.35, 0.3, ripple));
    p.tracks.push_back(
        MakeTrack(Voice::Koto, 0.7, -0.4, 0.35,
                  Arpeggio(Slice(chords, 32, 64), 55, {0, -1, 2, 1, 3, -1, 2, 1}, kEighth, 0.5)));
    // Root on beat 0 and fifth on beat 2. The first chord voiced up from 38 is 38, 42, 45, so the
    // bass plays 38 and then 45, each 1.8 beats long.
    p.tracks.push_back(
        MakeTrack(Voice::Bass, 0.3, 0.0, 0.1, BassNotes(chords, 38, {{0, 0}, {2, 2}}, 1.8, 0.7)));
    // Sixteen quarter-beat steps make one bar. The hits fall on the offbeats: soft at 0.5 and 2.5,
    // full at 1.5 and 3.5.
    auto shaker =
        MakeTrack(Voice::Shaker, 0.9, 0.45, 0.15, Rhythm("..o...x...o...x.", 0.25, 96, 60, 0.6));
    // Half the default looseness.
    shaker.timingJitter = 0.003;
    p.tracks.push_back(shaker);
    p.tracks.push_back(MakeTrack(Voice::Woodblock, 0.8, -0.3, 0.3,
                                 Rhythm("..............x.", kEighth, 96, 79, 0.6)));
    // One-beat steps and eight characters: one hit every two bars.
    p.tracks.push_back(MakeTrack(Voice::Drum, 0.6, 0.0, 0.2, Rhythm("x.......", 1, 96, 40, 0.7)));
    return p;
}

// Back: the same tune, slower, in G, flute first, with no percussion.
Piece BackPiece() {
    // Sixteen 4-beat bars give the 64 beats of the loop, covered by the theme's four phrases in
    // turn.
    Piece p;
    p.samplesPerBeat = SamplesPerBeat(p.rate, 72);
    p.beats = 64;
    p.seed = 200;
    p.peakDb = -9.0;
    p.reverb = {0.86, 0.5, 1.0};
    // Both keys share tonic 67, so the koto answers in the flute's own register.
    Key flute = MajorKey(67), koto = MajorKey(67);
    auto chords = Chords(koto, 4, {"1 6 2 5", "1 6 4 1", "4 5 3 6", "2 5 1 5"});
    std::vector<Note> fluteLead, kotoLead;
    Append(fluteLead, Melody(flute, 0, kThemeP, 0.7));
    Append(fluteLead, Melody(flute, 16, kThemeQ, 0.7));
    Append(kotoLead, Melody(koto, 32, kThemeR, 0.7));
    // This phrase ends on degree -1, pitch 66, a semitone under the tonic, and leads back into the
    // loop's start.
    Append(kotoLead, Melody(koto, 48, kThemeS, 0.7));
    p.tracks.push_back(MakeTrack(Voice::Flute, 0.8, 0.05, 0.5, fluteLead));
    auto k = MakeTrack(Voice::Koto, 1.4, -0.15, 0.4, kotoLead);
    k.echo = 0.15;
    p.tracks.push_back(k);
    p.tracks.push_back(MakeTrack(Voice::Pad, 0.32, 0.0, 0.6, PadNotes(chords, 50, 0.5)));
    // Steps of a whole beat with Arpeggio's two-step notes: each tone is written to overlap the
    // next by a beat.
    p.tracks.push_back(
        MakeTrack(Voice::Koto, 0.35, -0.45, 0.45, Arpeggio(chords, 55, {0, 1, 2, 3}, 1.0, 0.45)));
    // Only steps 2 and 5 sound, at beats 1 and 2.5 of the bar, filling in between the koto's whole
    // beats.
    p.tracks.push_back(
        MakeTrack(Voice::Marimba, 0.5, 0.45, 0.4,
                  Arpeggio(chords, 62, {-1, -1, 2, -1, -1, 1, -1, -1}, kEighth, 0.4)));
    p.tracks.push_back(
        MakeTrack(Voice::Bass, 0.35, 0.0, 0.1, BassNotes(chords, 43, {{0, 0}}, 3.8, 0.6)));
    // One repeat per beat, about 0.83 seconds at this tempo.
    p.echo = {p.samplesPerBeat * 1.0 / p.rate, 0.35, 2200};
    return p;
}

// EndingNormal: bittersweet A minor, koto then flute, the last bar turning to E major.
Piece EndingNormalPiece() {
    Piece p;
    p.samplesPerBeat = SamplesPerBeat(p.rate, 76);
    p.beats = 64;
    p.seed = 300;
    p.peakDb = -5.0;
    p.reverb = {0.86, 0.45, 1.0};
    // The key is natural minor, so its own fifth chord is minor. "5M" in the chord lines raises
    // that third from 79 to 80.
    Key key = MinorKey(69);
    // Two 16-beat phrases, played once by the koto and then again by the flute at the same pitch,
    // over the same chords.
    const char* x = "7/3 6/1 4/4 | 5/3 4/1 2/4 | 2/2 3/2 4/2 6/2 | 6/4 4/2 3/2";
    const char* y = "3/3 5/1 7/4 | 6/3 4/1 2/2 4/2 | 5/3 4/1 2/2 0/2 | 1/6 r/2";
    auto chords = Chords(key, 4, {"1 6 3 7", "4 1 6 5M", "1 6 3 7", "4 1 6 5M"});
    std::vector<Note> kotoLead, fluteLead;
    Append(kotoLead, Melody(key, 0, x));
    Append(kotoLead, Melody(key, 16, y));
    Append(fluteLead, Melody(key, 32, x, 0.8));
    Append(fluteLead, Melody(key, 48, y, 0.8));
    auto k = MakeTrack(Voice::Koto, 1.6, -0.1, 0.4, kotoLead);
    k.echo = 0.15;
    p.tracks.push_back(k);
    p.tracks.push_back(MakeTrack(Voice::Flute, 0.45, 0.1, 0.5, fluteLead));
    p.tracks.push_back(MakeTrack(Voice::Pad, 0.32, 0.0, 0.55, PadNotes(chords, 52, 0.5)));
    // The accompaniment swaps with the lead: this koto figure runs under the flute's half, and the
    // marimba figure below runs under the koto's half.
    p.tracks.push_back(
        MakeTrack(Voice::Koto, 0.4, -0.45, 0.4,
                  Arpeggio(Slice(chords, 32, 64), 57, {0, 1, 2, 1, 3, 1, 2, 1}, kEighth, 0.45)));
    p.tracks.push_back(
        MakeTrack(Voice::Marimba, 0.45, 0.4, 0.35,
                  Arpeggio(Slice(chords, 0, 32), 57, {0, -1, 2, -1, 3, -1, 2, -1}, kEighth, 0.45)));
    // The fifth enters at beat 3, and BassNotes cuts its 2.8 beats to the one beat left in the
    // bar.
    p.tracks.push_back(
        MakeTrack(Voice::Bass, 0.3, 0.0, 0.1, BassNotes(chords, 40, {{0, 0}, {3, 2}}, 2.8, 0.6)));
    // Each step is a whole bar, so the bell sounds every 16 beats, at the start of each phrase.
    p.tracks.push_back(MakeTrack(Voice::SoftBell, 0.5, 0.3, 0.6, Rhythm("x...", 4, 64, 81, 0.5)));
    p.echo = {p.samplesPerBeat * 1.5 / p.rate, 0.3, 2000};
    return p;
}

// EndingGood: hopeful F major at a walking pace, marimba and flute over a light groove.
Piece EndingGoodPiece() {
    Piece p;
    p.samplesPerBeat = SamplesPerBeat(p.rate, 100);
    p.beats = 64;
    p.seed = 400;
    p.peakDb = -7.0;
    p.reverb = {0.8, 0.35, 0.9};
    // `high` lies an octave above `key` and serves only the doubling of the flute.
    Key key = MajorKey(65), high = MajorKey(77);
    const char* g1 = "4/2 4/1 5/1 4/2 2/2 | 3/2 5/2 7/4 | 5/2 4/2 2/2 4/2 | 4/6 r/2";
    const char* g2 = "7/3 8/1 7/2 5/2 | 6/3 5/1 4/4 | 2/2 4/2 6/4 | 5/6 r/2";
    const char* g3 = "1/2 3/2 5/2 7/2 | 8/3 7/1 6/4 | 7/4 5/2 3/2 | 4/6 r/2";
    // "1,4" splits one bar into two chords of two beats each, so the section still counts four
    // bars and the total stays at 64 beats.
    auto chords = Chords(key, 4, {"1 4 6 5", "4 5 3 6", "1 4 6 5", "2 5 1,4 5"});
    std::vector<Note> mar, flu;
    Append(mar, Melody(key, 0, g1, 0.9));
    Append(mar, Melody(key, 16, g2, 0.9));
    Append(flu, Melody(key, 32, g1, 0.8));
    Append(flu, Melody(key, 48, g3, 0.8));
    // For the second half the marimba drops to velocity 0.45 and doubles the flute tune an octave
    // up.
    Append(mar, Melody(high, 32, g1, 0.45));
    Append(mar, Melody(high, 48, g3, 0.45));
    p.tracks.push_back(MakeTrack(Voice::Marimba, 0.9, 0.15, 0.3, mar));
    p.tracks.push_back(MakeTrack(Voice::Flute, 0.8, -0.1, 0.4, flu));
    p.tracks.push_back(MakeTrack(Voice::Pad, 0.25, 0.0, 0.5, PadNotes(chords, 53, 0.5)));
    // On the two half-bar chords only the first four pattern entries play, and the figure starts
    // afresh on each.
    p.tracks.push_back(MakeTrack(Voice::Koto, 0.4, -0.45, 0.3,
                                 Arpeggio(chords, 60, {0, 1, 2, 3, 2, 1, 2, 3}, kEighth, 0.45)));
    // On the half-bar chords the entries at beats 2 and 3 are dropped, and the one at 1.5 is cut
    // to half a beat.
    p.tracks.push_back(
        MakeTrack(Voice::Bass, 0.35, 0.0, 0.1,
                  BassNotes(chords, 41, {{0, 0}, {1.5, 0}, {2, 2}, {3, 1}}, 0.9, 0.7)));
    auto shaker =
        MakeTrack(Voice::Shaker, 0.9, 0.4, 0.15, Rhythm("x.o.x.o.x.o.x.oo", 0.25, 64, 60, 0.55));
    shaker.timingJitter = 0.003;
    p.tracks.push_back(shaker);
    p.tracks.push_back(
        MakeTrack(Voice::Drum, 0.45, 0.0, 0.2, Rhythm("x...o...x...o..o", 0.25, 64, 43, 0.65)));
    p.tracks.push_back(
        MakeTrack(Voice::Woodblock, 0.6, -0.35, 0.25, Rhythm("..x...x.", kEighth, 64, 84, 0.5)));
    p.tracks.push_back(MakeTrack(Voice::Chime, 0.6, 0.5, 0.4,
                                 Rhythm("x...............................", kEighth, 64, 89, 0.6)));
    p.echo = {p.samplesPerBeat * 0.75 / p.rate, 0.25, 2500};
    return p;
}

// EndingBad: E minor, slow and sparse, long room, notes left to fade.
Piece EndingBadPiece() {
    Piece p;
    p.samplesPerBeat = SamplesPerBeat(p.rate, 58);
    p.beats = 48;
    p.seed = 500;
    p.peakDb = -4.0;
    p.reverb = {0.9, 0.55, 1.0};
    p.reverbReturn = 1.1;
    Key key = MinorKey(64);
    // Three sections of four bars make 48 beats. The second ends on the raised-third fifth chord,
    // which the melody's "-1#" is written to fit.
    auto chords = Chords(key, 4, {"1 6 4 1", "1 6 4 5M", "6 4 5M 1"});
    std::vector<Note> lead;
    // The closing bar of rest yields a silent note at beat 16; MixPiece skips it, leaving room for
    // the tails.
    Append(lead, Melody(key, 0, "4/4 3/2 2/2 | r/2 2/2 0/4 | 0/6 r/2 | r/8", 0.75));
    // "-1#" is the seventh degree below the tonic, 62, raised to 63: the major third of the "5M"
    // chord, an octave lower.
    Append(lead, Melody(key, 16, "4/4 7/4 | 6/3 4/1 2/4 | 3/4 2/2 0/2 | -1#/6 r/2", 0.75));
    Append(lead, Melody(key, 32, "r/4 4/4 | 3/6 r/2 | 1/4 2/2 1/2 | 0/8", 0.75));
    auto k = MakeTrack(Voice::Koto, 1.4, -0.05, 0.55, lead);
    k.echo = 0.25;
    p.tracks.push_back(k);
    p.tracks.push_back(MakeTrack(Voice::Pad, 0.35, 0.0, 0.6, PadNotes(chords, 47, 0.45)));
    // Two notes per bar, the root on beat 0 and the fifth on beat 2.
    p.tracks.push_back(
        MakeTrack(Voice::Koto, 0.35, -0.4, 0.5,
                  Arpeggio(chords, 52, {0, -1, -1, -1, 2, -1, -1, -1}, kEighth, 0.4)));
    p.tracks.push_back(
        MakeTrack(Voice::Bass, 0.4, 0.0, 0.15, BassNotes(chords, 40, {{0, 0}}, 3.8, 0.5)));
    auto bell = MakeTrack(Voice::SoftBell, 0.6, 0.35, 0.6,
                          Rhythm("....x...........................", kEighth, 48, 88, 0.5));
    bell.echo = 0.4;
    p.tracks.push_back(bell);
    // Repeats come 1.5 beats apart, about 1.55 seconds, so they fall between the beats as often as
    // on them.
    p.echo = {p.samplesPerBeat * 1.5 / p.rate, 0.4, 1800};
    return p;
}

// EndingOther: C lydian in three, bells through an echo, glints that float above.
Piece EndingOtherPiece() {
    Piece p;
    p.samplesPerBeat = SamplesPerBeat(p.rate, 66);
    p.beats = 72;
    p.seed = 600;
    p.peakDb = -6.5;
    p.reverb = {0.88, 0.3, 1.0};
    p.reverbReturn = 1.1;
    // `low` is an octave below `key`; chords and flute use it, the bells use the upper one.
    Key key = LydianKey(72), low = LydianKey(60);
    // Bars here hold six eighths. Eight of them make 24 beats, the spacing of the three Append
    // calls for the bells.
    const char* d1 =
        "4/2 6/2 8/2 | 7/6 | 3/2 5/2 8/2 | 9/4 8/2 | 6/3 4/1 2/2 | 4/6 | 3/2 1/2 -1/2 | 1/6";
    const char* d2 =
        "5/2 7/2 9/2 | 11/4 9/2 | 10/3 8/1 5/2 | 8/6 | 9/2 6/2 4/2 | 2/4 4/2 | 3/3 4/1 6/2 | 4/6";
    // Eight bars of three beats per section, 72 beats in all.
    auto chords = Chords(low, 3, {"1 1 2 2 1 1 7 7", "6 6 2 2 3 3 1 1", "1 1 2 2 1 1 7 7"});
    std::vector<Note> bells, flute;
    Append(bells, Melody(key, 0, d1, 0.8));
    Append(bells, Melody(key, 24, d2, 0.8));
    Append(bells, Melody(key, 48, d1, 0.8));
    // Doubles the returning bell melody an octave lower, over the last 24 beats only.
    Append(flute, Melody(low, 48, d1, 0.6));
    auto b = MakeTrack(Voice::Bell, 0.7, 0.1, 0.45, bells);
    b.echo = 0.45;
    p.tracks.push_back(b);
    p.tracks.push_back(MakeTrack(Voice::Flute, 0.5, -0.2, 0.5, flute));
    p.tracks.push_back(MakeTrack(Voice::Pad, 0.4, 0.0, 0.6, PadNotes(chords, 48, 0.55)));
    // Six eighths match the three-beat bar, so the pattern completes once per chord.
    p.tracks.push_back(MakeTrack(Voice::Marimba, 0.3, -0.4, 0.45,
                                 Arpeggio(chords, 60, {0, 1, 2, 3, 2, 1}, kEighth, 0.4)));
    p.tracks.push_back(
        MakeTrack(Voice::Bass, 0.4, 0.0, 0.15, BassNotes(chords, 36, {{0, 0}}, 2.9, 0.55)));
    // Six chances per bar at 0.16 make about 23 glints over 24 bars, two octaves above the chord
    // tones. Their seed is separate from p.seed, so changing p.seed leaves the written notes
    // alone.
    auto glint = MakeTrack(Voice::Chime, 0.45, 0.6, 0.6, Glints(chords, kEighth, 0.16, 2, 6061));
    glint.echo = 0.35;
    p.tracks.push_back(glint);
    p.echo = {p.samplesPerBeat * 0.75 / p.rate, 0.45, 3000};
    return p;
}

}  // namespace

Piece MusicPiece(int index) {
    // kMusicCount in music.hpp has to match the number of cases when a piece is added.
    switch (index) {
        case 0:
            return MainPiece();
        case 1:
            return BackPiece();
        case 2:
            return EndingNormalPiece();
        case 3:
            return EndingGoodPiece();
        case 4:
            return EndingBadPiece();
        case 5:
            return EndingOtherPiece();
        default:
            return Piece{};
    }
}

}  // namespace soundgen
