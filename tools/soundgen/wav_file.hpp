#pragma once
// 16-bit PCM WAV files: writing the generated sounds and reading them back for the
// statistics.
#include <string>

#include "audio.hpp"

namespace soundgen {

/// Writes `audio` as 16-bit PCM, creating parent folders. Samples are clamped to
/// -1..1. Returns false and fills `error` (naming the path) on failure.
bool WriteWav(const std::string& path, const Audio& audio, std::string& error);

/// Reads a 16-bit PCM WAV file. Returns false and fills `error` (naming the path and
/// what is wrong) for a missing file or any other format.
bool ReadWav(const std::string& path, Audio& audio, std::string& error);

}  // namespace soundgen
