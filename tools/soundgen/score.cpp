/*
 * Parses the compact text for melodies and chords into timed notes and chords, with pitches taken
 * from a Key. Both parsers split the text into tokens, keep a running beat from the given start
 * and throw std::invalid_argument on a malformed token. Bar signs only separate tokens; bar
 * lengths are not checked, so a miscounted bar shifts what follows.
 */
#include "score.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace soundgen {

int Key::Pitch(int degree, int accidental) const {
    // Rounds towards minus infinity, where plain division would round towards zero and leave a
    // negative index. Degree -1 gives octave -1 and index 6, the step just below the tonic; -7
    // gives octave -1 and index 0.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int idx = degree - octave * 7;
    return tonic + octave * 12 + steps[idx] + accidental;
}

Key MajorKey(int tonic) { return Key{tonic, {0, 2, 4, 5, 7, 9, 11}}; }
Key MinorKey(int tonic) { return Key{tonic, {0, 2, 3, 5, 7, 8, 10}}; }
Key LydianKey(int tonic) { return Key{tonic, {0, 2, 4, 6, 7, 9, 11}}; }

namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

[[noreturn]] void Bad(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

int ParseInt(std::string_view s, std::string_view token) {
    // Needed because strtol turns an empty string into 0 without stopping at a bad character.
    if (s.empty()) Bad("empty number in", token);
    std::string str(s);
    char* end = nullptr;
    long v = std::strtol(str.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so anything left over, as in "3x", is an
    // error.
    if (*end != '\0') Bad("bad number in", token);
    return static_cast<int>(v);
}

}  // namespace

std::vector<Note> ParseMelody(std::string_view text, const Key& key, double startBeat,
                              double unitBeats, double velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    for (auto token : Tokens(text)) {
        size_t slash = token.find('/');
        if (slash == std::string_view::npos) Bad("melody token without '/len':", token);
        std::string_view pitch = token.substr(0, slash);
        int len = ParseInt(token.substr(slash + 1), token);
        if (len <= 0) Bad("melody length must be positive:", token);
        double beats = len * unitBeats;
        if (pitch != "r") {
            int accidental = 0;
            // The accidental follows the degree and is removed before the number is read: "-1#"
            // becomes degree -1 and +1 semitone.
            if (!pitch.empty() && (pitch.back() == '#' || pitch.back() == 'b')) {
                accidental = pitch.back() == '#' ? 1 : -1;
                pitch.remove_suffix(1);
            }
            notes.push_back({beat, beats, key.Pitch(ParseInt(pitch, token), accidental), velocity});
        }
        // Rests advance the time as well, though they add no note.
        beat += beats;
    }
    // A trailing rest still counts towards the length: remember it with a silent note.
    if (notes.empty() || notes.back().beat + notes.back().beats < beat)
        notes.push_back({beat, 0, 0, 0});
    // The result has at least one entry, even for empty text.
    return notes;
}

std::vector<Chord> ParseChords(std::string_view text, const Key& key, double startBeat,
                               double barBeats) {
    std::vector<Chord> chords;
    double bar = startBeat;
    for (auto token : Tokens(text)) {
        std::vector<std::string_view> parts;
        size_t from = 0;
        while (true) {
            size_t comma = token.find(',', from);
            parts.push_back(token.substr(
                from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        // Commas share one bar equally: "1,4" in a four-beat bar gives two chords of two beats.
        double each = barBeats / parts.size();
        for (size_t p = 0; p < parts.size(); ++p) {
            std::string_view part = parts[p];
            if (part.empty() || part[0] < '1' || part[0] > '7')
                Bad("chord root must be 1..7 in", token);
            int root = part[0] - '1';
            bool seventh = false, sus = false;
            int third = 0;  // 0: as the key has it, else semitones above the root
            for (char m : part.substr(1)) {
                if (m == '7')
                    seventh = true;
                else if (m == 's')
                    sus = true;
                else if (m == 'M')
                    third = 4;
                else if (m == 'm')
                    third = 3;
                else
                    Bad("unknown chord modifier in", token);
            }
            Chord c;
            c.beat = bar + each * p;
            c.beats = each;
            int r = key.Pitch(root);
            // Tone order is root, third or its replacement, fifth, then the optional seventh. The
            // bass figures and patterns index by it.
            c.tones.push_back(r);
            // A suspended fourth wins over M or m. "5M" in E minor has root 71 and third 75, where
            // the key alone would give 74.
            c.tones.push_back(sus ? key.Pitch(root + 3) : third ? r + third : key.Pitch(root + 2));
            c.tones.push_back(key.Pitch(root + 4));
            // The seventh comes from the key; degrees past 6 carry into the next octave in Pitch.
            if (seventh) c.tones.push_back(key.Pitch(root + 6));
            chords.push_back(c);
        }
        bar += barBeats;
    }
    return chords;
}

double EndBeat(const std::vector<Note>& notes) {
    // An empty list ends at 0. The maximum is taken because a later entry need not end last.
    double end = 0;
    for (const auto& n : notes) end = std::max(end, n.beat + n.beats);
    return end;
}

double EndBeat(const std::vector<Chord>& chords) {
    double end = 0;
    for (const auto& c : chords) end = std::max(end, c.beat + c.beats);
    return end;
}

}  // namespace soundgen
