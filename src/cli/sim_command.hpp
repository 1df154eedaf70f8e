#pragma once
// `oden sim`: the game played headless by an autoplayer, from a fresh install or a given
// store, for a number of hours of play, with optional spells away from the app.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Yorrel::Cli {

struct SimAway {
    double seconds = 0;  ///< how long the app stays closed
    double atHour = 0;   ///< hour of play at which it is closed
};

struct SimOptions {
    int scenario = 0;
    double hours = 1;
    uint64_t seed = 1;
    std::string storePath;  ///< empty: a fresh in-memory store
    /// The log of the run; empty: the store's path + ".log", or none for an in-memory store.
    std::string logPath;
    std::vector<SimAway> aways;
    bool json = false;
    bool trace = false;
    std::vector<std::filesystem::path> assetRoots;
    /// Non-empty: pictures of the notable screens are saved there (drawn through SDL).
    std::string picturesDir;
    /// Seconds a balloon is left in flight before the autoplayer taps it.
    double tapDelay = 2.0;
    /// Hours of play between the autoplayer's visits to the guest book.
    double guestBookHours = 3.0;
    /// Non-empty: the simulated ad network's settings (JSON) come from this file.
    std::string adsFile;
    /// Non-empty: the run's analytics events are written there, one JSON line each.
    std::string analyticsFile;
    /// The player accepts every reward offer and watches the video to the end.
    bool rewarded = false;
    /// Non-zero: every seed from `seed` to this one is run, on all cores, and the spread of
    /// the figures is printed.
    uint64_t lastSeed = 0;
    /// Non-empty: an HTML page with plots of the run(s) is written there.
    std::string reportDir;
    /// Length of a frame while nothing but time passes; 0: the game's own 1/45 s throughout.
    float step = kFastStep;

    /// The default: as long a frame as the balance figures allow.
    static constexpr float kFastStep = 1.0f;
    /// Whether the run takes the game's own frames only (asked for, or needed by pictures).
    bool Exact() const;
};

/// Parses the words after "sim"; false with a message in `error` on bad input.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

struct SimRecord;

/// Plays and prints the summary (and the trace). The same options give the same output,
/// byte for byte. Returns 0, 2 when the game cannot start (no master data), or 3, having
/// done nothing, when another game or sim holds the store. With a record, it is filled with
/// samples of the run for the report. One run of `options.seed`, whatever lastSeed says.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err,
           SimRecord* record = nullptr);

/// `oden sim` as asked: one run, or a range of seeds in parallel processes with the spread of
/// their figures; and the report when one is asked for.
int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Yorrel::Cli
