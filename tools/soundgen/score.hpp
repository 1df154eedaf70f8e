#pragma once
// A compact text notation for melodies and chord progressions, so that the pieces read
// like a lead sheet instead of tables of numbers.
#include <string_view>
#include <vector>

namespace soundgen {

/// A key: the tonic as a MIDI note and the semitone offsets of its seven degrees.
struct Key {
    int tonic = 60;
    int steps[7] = {0, 2, 4, 5, 7, 9, 11};

    /// MIDI note of scale degree `degree` (0 = tonic, 7 = octave above, -1 = degree
    /// below the tonic), raised or lowered by `accidental` semitones.
    int Pitch(int degree, int accidental = 0) const;
};

Key MajorKey(int tonic);
Key MinorKey(int tonic);
Key LydianKey(int tonic);

struct Note {
    double beat = 0;   ///< onset in beats from the start of the piece
    double beats = 1;  ///< written length in beats
    int midi = 60;
    double velocity = 1;
};

struct Chord {
    double beat = 0, beats = 4;
    std::vector<int> tones;  ///< MIDI notes, root first, within one octave above the root
};

/// Melody tokens separated by spaces: "deg/len" where deg is a scale degree as in
/// Key::Pitch with an optional '#' or 'b', "r/len" a rest; len counts `unitBeats`.
/// '|' marks bars for the reader and is ignored. Throws std::invalid_argument naming
/// the token on bad input.
std::vector<Note> ParseMelody(std::string_view text, const Key& key, double startBeat,
                              double unitBeats, double velocity);

/// One chord per bar: the root as degree 1..7, then modifiers: '7' adds the seventh,
/// 's' takes the fourth for the third, 'M' / 'm' force a major / minor third. "4,5"
/// splits a bar evenly. Throws std::invalid_argument naming the token on bad input.
std::vector<Chord> ParseChords(std::string_view text, const Key& key, double startBeat,
                               double barBeats);

/// Total length in beats of a melody or chord list (end of its last element).
double EndBeat(const std::vector<Note>& notes);
double EndBeat(const std::vector<Chord>& chords);

}  // namespace soundgen
