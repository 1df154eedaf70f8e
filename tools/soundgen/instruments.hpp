#pragma once
// The instrument voices: each renders one note as a mono buffer that starts at the
// note's onset and includes its natural ring-out, already faded to silence.
#include "dsp.hpp"
#include "rng.hpp"

namespace soundgen {

enum class Voice {
    Koto,       ///< plucked string, bright attack, long ring
    Flute,      ///< soft breathy sine with delayed vibrato
    Marimba,    ///< struck wooden bar
    Pad,        ///< slow detuned saws through a lowpass
    Bass,       ///< round plucked bass
    Bell,       ///< FM bell, glassy
    SoftBell,   ///< FM bell with a gentler, warmer spectrum
    Shaker,     ///< short high noise
    Woodblock,  ///< hollow knock
    Drum,       ///< soft low hand drum; the note's pitch is the drum's body
    Chime,      ///< small bright metal tap
};

struct NoteRequest {
    double hz = 440;      ///< pitch
    double hold = 0.5;    ///< seconds the note is held (plucked voices ring past it)
    double velocity = 1;  ///< 0..1
};

/// Renders one note. `rng` gives the noise of attacks; the same state gives the same note.
Mono RenderNote(Voice voice, const NoteRequest& note, double rate, Rng& rng);

}  // namespace soundgen
