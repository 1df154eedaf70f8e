/*
 * Turns decoded audio into a few decibel figures and prints them as a table, one row per readable
 * WAV file below a folder. PrintStats gathers and sorts the paths first, then loads each file with
 * ReadWav and hands the samples to Measure. Measure itself touches no files and keeps the worst
 * channel for everything but the RMS, which pools all channels.
 */
#include "stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "wav_file.hpp"

namespace soundgen {

SoundStats Measure(const Audio& audio) {
    SoundStats s;
    s.seconds = audio.Seconds();
    size_t n = audio.Frames();
    // Empty audio keeps the default levels; the code below divides by n and indexes ch[n - 1].
    if (n == 0) return s;
    double peak = 0, sum = 0, join = 0, local = 0, tail = 0;
    // Capping at half the length keeps n - i - 1 in range: 10 frames give a window of 5, so the
    // lowest index read from the end is 5.
    const size_t window = std::min<size_t>(64, n / 2);
    for (const auto& ch : audio.channels) {
        for (float v : ch) {
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
            sum += static_cast<double>(v) * v;
        }
        join = std::max(join, static_cast<double>(std::fabs(ch[0] - ch[n - 1])));
        for (size_t i = 1; i < window; ++i) {
            local = std::max(local, static_cast<double>(std::fabs(ch[i] - ch[i - 1])));
            local = std::max(local, static_cast<double>(std::fabs(ch[n - i] - ch[n - i - 1])));
        }
        tail = std::max(tail, static_cast<double>(std::fabs(ch[n - 1])));
    }
    s.peakDb = GainToDb(peak);
    s.rmsDb = GainToDb(std::sqrt(sum / (n * audio.channels.size())));
    // A join without a step skips the division. A step between flat ends has nothing to be
    // measured against and gets 200; a join equal to the largest nearby step gives a ratio of 1,
    // or 0 dB.
    if (join <= 1e-10)
        s.joinDb = -200;
    else
        s.joinDb = local <= 1e-10 ? 200 : GainToDb(join / local);
    s.tailDb = GainToDb(tail);
    return s;
}

bool PrintStats(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".wav") files.push_back(it->path());
    }
    if (ec) {
        err << dir << ": cannot list: " << ec.message() << "\n";
        return false;
    }
    if (files.empty()) {
        err << dir << ": no .wav files\n";
        return false;
    }
    std::sort(files.begin(), files.end());
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %8s %3s %6s %9s %9s %9s %9s\n", "file", "seconds", "ch",
                  "rate", "peak dB", "rms dB", "join dB", "tail dB");
    out << line;
    bool ok = true;
    for (const auto& f : files) {
        Audio a;
        std::string error;
        if (!ReadWav(f.string(), a, error)) {
            err << error << "\n";
            // One unreadable file makes the result false, but the remaining files still get their
            // rows.
            ok = false;
            continue;
        }
        SoundStats s = Measure(a);
        std::string name = std::filesystem::relative(f, dir, ec).generic_string();
        std::snprintf(line, sizeof line, "%-32s %8.3f %3zu %6d %9.2f %9.2f %9.2f %9.2f\n",
                      name.c_str(), s.seconds, a.channels.size(), a.rate, s.peakDb, s.rmsDb,
                      s.joinDb, s.tailDb);
        out << line;
    }
    return ok;
}

}  // namespace soundgen
