// Many seeds at once: each seed is a child process (the engine's state is per process), at
// most one per core; each leaves its record in a file of a scratch folder for the parent.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/sim_command.hpp"
#include "cli/sim_page.hpp"
#include "cli/sim_record.hpp"

namespace Yorrel::Cli {
namespace {

namespace fs = std::filesystem;

/// The record of one seed, run in this (child) process, written as JSON to `path`.
void RunChild(const SimOptions& base, uint64_t seed, const fs::path& path) {
    // The copy becomes a plain single run: lastSeed 0 means no range. The text in `out` is
    // dropped, because the figures travel in `record` and the error text in the JSON.
    SimOptions o = base;
    o.seed = seed;
    o.lastSeed = 0;
    o.reportDir.clear();
    o.json = true;
    std::ostringstream out, err;
    SimRecord record;
    const int status = RunSim(o, out, err, &record);
    nlohmann::ordered_json j;
    j["status"] = status;
    j["error"] = err.str();
    // RunSim fills in the summary only when it succeeds, so a failed run sends just its status and
    // error.
    if (status == 0) j["record"] = record.ToJson();
    // The temporary stream is flushed and closed at the end of this statement. That matters
    // because the child leaves through _Exit, which runs no destructors.
    std::ofstream(path, std::ios::binary) << j.dump();
}

// One figure with a value from each run that has it, so there may be fewer values than runs.
struct Spread {
    std::string figure;
    std::vector<double> values;
};

// Sorts its own copy, so the caller's order stays. For 9, 1, 4, 2 it gives (2 + 4) / 2 = 3. The
// list must not be empty; PrintSpread skips empty figures before calling.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<Spread> Figures(const std::vector<SimRecord>& runs) {
    // The order here is fixed by the indexes used below, and PrintSpread picks out two of these
    // names for printing without decimals.
    std::vector<Spread> f = {{"play time (h)", {}},          {"money", {}},
                             {"endings reached", {}},        {"cleared at, play time (h)", {}},
                             {"cleared at, clock (h)", {}},  {"first ending, clock (h)", {}},
                             {"last arrival, clock (h)", {}}};
    for (const SimRecord& r : runs) {
        f[0].values.push_back(r.summary.value("play_time_seconds", 0.0) / 3600);
        f[1].values.push_back(r.summary.value("money", 0.0));
        f[2].values.push_back(static_cast<double>(
            r.summary.value("endings_reached", nlohmann::json::array()).size()));
        // A negative clearedAt marks a run that never cleared; it adds nothing here, so it cannot
        // pull the median down. A clearedAt of 5400 s counts as 1.5 h.
        if (r.clearedAt >= 0) {
            f[3].values.push_back(static_cast<double>(r.clearedPlayTime) / 3600);
            f[4].values.push_back(r.clearedAt / 3600);
        }
        // -1 stands for "none yet". Endings at 7200 s and 3600 s give first = 3600, which is 1 h;
        // a run without endings or arrivals leaves that figure out.
        double first = -1, last = -1;
        for (const auto& [id, t] : r.endings) first = first < 0 ? t : std::min(first, t);
        for (const auto& [id, t] : r.arrivals) last = std::max(last, t);
        if (first >= 0) f[5].values.push_back(first / 3600);
        if (last >= 0) f[6].values.push_back(last / 3600);
    }
    return f;
}

void PrintSpread(const SimOptions& o, const std::vector<SimRecord>& runs, std::ostream& out) {
    const std::vector<Spread> figures = Figures(runs);
    int cleared = 0;
    for (const SimRecord& r : runs) cleared += r.clearedAt >= 0;
    if (o.json) {
        nlohmann::ordered_json j;
        j["scenario"] = o.scenario;
        j["hours"] = o.hours;
        j["seeds"] = {o.seed, o.lastSeed};
        j["runs"] = runs.size();
        j["cleared"] = cleared;
        nlohmann::ordered_json spread = nlohmann::ordered_json::object();
        for (const Spread& s : figures) {
            // A figure that no run reached is left out, since its minimum, median and maximum
            // would have no value to read.
            if (s.values.empty()) continue;
            spread[s.figure] = {{"min", *std::min_element(s.values.begin(), s.values.end())},
                                {"median", Median(s.values)},
                                {"max", *std::max_element(s.values.begin(), s.values.end())},
                                {"runs", s.values.size()}};
        }
        j["spread"] = spread;
        nlohmann::ordered_json each = nlohmann::ordered_json::array();
        for (const SimRecord& r : runs) each.push_back(r.summary);
        j["summaries"] = each;
        out << j.dump(2) << "\n";
        return;
    }
    out << "scenario " << o.scenario << ", " << o.hours << " h, seeds " << o.seed << ".."
        << o.lastSeed << ": " << runs.size() << " runs, " << cleared << " cleared\n";
    out << std::left << std::setw(28) << "figure" << std::right << std::setw(12) << "min"
        << std::setw(12) << "median" << std::setw(12) << "max" << std::setw(6) << "runs"
        << "\n";
    for (const Spread& s : figures) {
        if (s.values.empty()) continue;
        const bool whole = s.figure == "money" || s.figure == "endings reached";
        out << std::left << std::setw(28) << s.figure << std::right << std::fixed
            << std::setprecision(whole ? 0 : 2);
        for (double v : {*std::min_element(s.values.begin(), s.values.end()), Median(s.values),
                         *std::max_element(s.values.begin(), s.values.end())})
            out << std::setw(12) << v;
        out << std::setw(6) << s.values.size() << "\n";
        // Fixed notation is taken off again, so that later numbers on the caller's stream are not
        // forced into it.
        out.unsetf(std::ios::floatfield);
    }
}

/// Runs every seed of the range, at most `jobs` at once; the records in seed order.
bool RunSeeds(const SimOptions& o, std::vector<SimRecord>& runs, std::ostream& err) {
    // A writable array, because mkdtemp puts the real name in place of the X's.
    char pattern[] = "/tmp/oden-sim-XXXXXX";
    if (!::mkdtemp(pattern)) {
        err << "sim: no scratch folder for the runs\n";
        return false;
    }
    const fs::path scratch = pattern;
    // hardware_concurrency may answer 0 when it does not know; with no job allowed, the loop below
    // would wait for children that were never started.
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    // Text still in the buffers at the fork would be copied into each child and could be printed a
    // second time.
    std::cout.flush();
    std::cerr.flush();
    unsigned running = 0;
    bool ok = true;
    // Takes in whichever child ends first. A child exits with 0 even when its run failed, as that
    // failure is in its record; a bad status here means that the process itself broke off.
    auto reap = [&] {
        int status = 0;
        if (::wait(&status) > 0) {
            --running;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
        }
    };
    for (uint64_t seed = o.seed; seed <= o.lastSeed; ++seed) {
        while (running >= jobs) reap();
        const pid_t pid = ::fork();
        if (pid == 0) {
            RunChild(o, seed, scratch / (std::to_string(seed) + ".json"));
            // Ends the child without exit handlers or destructors, which belong to the parent's
            // state copied by the fork.
            std::_Exit(0);
        }
        // No more seeds are started, but the children already running are still waited for below,
        // before the folder goes.
        if (pid < 0) {
            ok = false;
            break;
        }
        ++running;
        if (seed == o.lastSeed) break;  // the range may end at the largest seed
    }
    while (running > 0) reap();
    // Children finish in any order; reading by seed puts the records in order. If a child or a
    // fork failed, nothing is read.
    for (uint64_t seed = o.seed; ok && seed <= o.lastSeed; ++seed) {
        std::ifstream in(scratch / (std::to_string(seed) + ".json"), std::ios::binary);
        // With exceptions off, a missing, empty or cut file gives a discarded value, which is
        // reported as a run without a record.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || j.value("status", -1) != 0) {
            err << "sim: seed " << seed << ": "
                << (j.is_discarded() ? std::string("the run left no record")
                                     : j.value("error", std::string()))
                << "\n";
            ok = false;
            break;
        }
        runs.push_back(SimRecord::FromJson(j.at("record")));
        // Needed for the same reason as in the loop above: after the largest uint64_t, ++seed
        // would wrap to 0 and the loop would go on.
        if (seed == o.lastSeed) break;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return ok;
}

}  // namespace

// A run without a range or report goes straight to RunSim. With a report it also fills a record
// for the page, and a range collects its records from the children. "--seeds 0..0" leaves lastSeed
// at 0 and so counts as a single run.
int RunSimCommand(const SimOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<SimRecord> runs;
    if (!o.lastSeed) {
        if (o.reportDir.empty()) return RunSim(o, out, err);
        SimRecord record;
        // A failed run passes its own status on, and no page is written.
        if (const int status = RunSim(o, out, err, &record)) return status;
        runs.push_back(std::move(record));
    } else {
        if (!RunSeeds(o, runs, err)) return 2;
        PrintSpread(o, runs, out);
    }
    if (!o.reportDir.empty()) {
        std::string why;
        // By now the summary or the spread is already on `out`; status 4 tells only of the page.
        if (!WriteSimPage(o, runs, o.reportDir, why)) {
            err << "sim: the report cannot be written: " << why << "\n";
            return 4;
        }
    }
    return 0;
}

}  // namespace Yorrel::Cli
