#pragma once
// Level statistics of finished files, for checking the mix without a sound editor.
#include <ostream>
#include <string>

#include "audio.hpp"

namespace soundgen {

struct SoundStats {
    double seconds = 0;
    double peakDb = -200;  ///< highest absolute sample, dBFS
    double rmsDb = -200;   ///< over all channels and the whole length, dBFS
    /// Step from the last frame to the first against the largest step among the 64
    /// frames on either side: at or below 0 dB a looping sound joins without a click.
    double joinDb = -200;
    double tailDb = -200;  ///< level of the last frame: a non-silent end clicks
};

SoundStats Measure(const Audio& audio);

/// Prints one line per .wav file under `dir` (sorted by path): length, channels, rate,
/// peak, RMS, join step and tail level. Returns false when `dir` holds no readable WAV
/// file or one of them cannot be read; the reason goes to `err`.
bool PrintStats(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace soundgen
