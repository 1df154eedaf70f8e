#pragma once
// Music pieces: tracks of notes played by instrument voices, mixed into a loop that
// joins seamlessly (note tails and the room wrap around from the end to the start).
#include <cstdint>
#include <utility>

#include "audio.hpp"
#include "instruments.hpp"
#include "reverb.hpp"
#include "score.hpp"

namespace soundgen {

struct Track {
    Voice voice = Voice::Koto;
    double gain = 1.0;
    double pan = 0.0;             ///< -1 left .. 1 right
    double reverb = 0.3;          ///< send level to the room
    double echo = 0.0;            ///< send level to the echo
    double legato = 0.95;         ///< fraction of the written length that is held
    double timingJitter = 0.006;  ///< seconds of human looseness either way
    double velocityJitter = 0.08;
    std::vector<Note> notes;
};

struct Piece {
    int rate = 22050;
    int samplesPerBeat = 15750;  ///< whole samples, so the loop length is exact
    int beats = 96;              ///< loop length
    double peakDb = -6.0;
    ReverbParams reverb;
    double reverbReturn = 1.0;
    EchoParams echo;
    uint64_t seed = 1;
    std::vector<Track> tracks;
};

/// Renders the loop in stereo, normalised to the piece's peak level.
Audio RenderPiece(const Piece& piece);
/// The same mix before normalising, at the tracks' own gains (for balancing tracks).
Audio MixPiece(const Piece& piece);

/// The music with index 0..5 (main, title, and the four endings); an empty piece
/// (no tracks) for any other index.
Piece MusicPiece(int index);
constexpr int kMusicCount = 6;

// Arrangement helpers: they turn chords into accompaniment figures.

/// Copies `notes` shifted by `beats` onto the end of `to`.
void Append(std::vector<Note>& to, const std::vector<Note>& notes, double beats = 0.0);
/// The chord tones voiced upward from `low`, each held for the chord.
std::vector<Note> PadNotes(const std::vector<Chord>& chords, int low, double velocity);
/// A broken-chord figure: pattern entries index the chord tones voiced upward from
/// `low` (index n is the root an octave up, -1 is a rest), one entry per step.
std::vector<Note> Arpeggio(const std::vector<Chord>& chords, int low,
                           const std::vector<int>& pattern, double stepBeats, double velocity);
/// Bass figure: (beat within the chord, chord tone index) pairs, each `beats` long.
std::vector<Note> BassNotes(const std::vector<Chord>& chords, int low,
                            const std::vector<std::pair<double, int>>& figure, double beats,
                            double velocity);
/// A percussion line from a pattern such as "x.o." ('x' full, 'o' soft, '.' rest),
/// one character per step, repeated over `totalBeats`.
std::vector<Note> Rhythm(std::string_view pattern, double stepBeats, double totalBeats, int midi,
                         double velocity);

}  // namespace soundgen
