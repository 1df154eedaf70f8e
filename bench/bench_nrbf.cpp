// Encoding and decoding one full scenario save (20 characters with 25 heard complaints
// each, the guest table, 30 balloons, 3 seats and the int lists), ours against the
// runtime's binary formatter under mono on the same graphs. Target: ours at least 30x faster.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "../tests/save/mono_peer.hpp"
#include "save/prefs_utility.hpp"

namespace {

using namespace nrbf_test;

// The save as peer value lines, so both sides build exactly the same graphs.
std::vector<std::string> ScenarioScripts() {
    std::vector<std::string> lines;
    for (int c = 1; c <= 20; ++c) {
        std::ostringstream s;
        s << "dict-guchi";
        // Character 3's complaint 8 becomes "+308 1 0 1". The last two flags are always opposite,
        // so both values occur in each table.
        for (int g = 1; g <= 25; ++g)
            s << " +" << c * 100 + g << ' ' << g % 7 << ' ' << g % 2 << ' ' << (g + 1) % 2;
        lines.push_back(s.str());
    }
    std::ostringstream guests;
    guests << "dict-guest";
    for (int c = 1; c <= 20; ++c)
        guests << " +" << c << ' ' << c * 17 << " 1 " << (c % 3 == 0) << " 0";
    lines.push_back(guests.str());
    std::ostringstream balloons;
    // The 30 is the number of balloons that follow and must change together with the loop's bound.
    // Guest ids run from 1 to 20 and then start again at 1.
    balloons << "list-balloon 32 30";
    for (int b = 0; b < 30; ++b)
        balloons << ' ' << b % 20 + 1 << ' ' << b + 100 << " 0x42C80000 " << 40 + b
                 << " 0x43160000 0xC2480000";
    lines.push_back(balloons.str());
    lines.push_back(
        "list-guestseat 4 3 4 3 1 0 120 0x40E00000 0x44E10000 0 -1 2 7 5 0 0 0 0x41200000 "
        "0x42C80000 1 -1 1 null");
    lines.push_back("list-int 32 20 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
    lines.push_back("list-int 4 3 4 7 -1");
    lines.push_back("list-int 4 3 1 2 3");
    return lines;
}

// graphs[i] and texts[i] come from the same script line. Decoding pairs them by index, so both
// must keep the same order and length.
struct Save {
    std::vector<AnyCollection> graphs;
    std::vector<std::string> texts;
    int64_t textBytes = 0;  // all stored texts together, for a throughput figure
};

const Save& TheSave() {
    // Built on the first call and kept until the program ends. The benchmarks fetch it before
    // their loops, so building the graphs is not part of the timed work.
    static Save save = [] {
        Save s;
        for (const auto& line : ScenarioScripts()) {
            s.graphs.push_back(Build(line));
            s.texts.push_back(std::visit([](const auto& c) { return PrefsUtility::Serialize(c); },
                                         s.graphs.back()));
            s.textBytes += static_cast<int64_t>(s.texts.back().size());
        }
        return s;
    }();
    return save;
}

// Only the type held in kind matters here: it selects the collection to decode into, and its
// contents are not read. A failed decode counts as 0 entries, so callers must compare their total
// with Entries to notice it.
size_t DecodeOne(const AnyCollection& kind, const std::string& text) {
    return std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            auto r = PrefsUtility::Deserialize<C>(text);
            return r.ok() ? r->size() : 0;
        },
        kind);
}

void BM_NrbfEncodeScenarioSave(benchmark::State& state) {
    const Save& save = TheSave();
    for (auto _ : state)
        for (const auto& g : save.graphs)
            benchmark::DoNotOptimize(
                std::visit([](const auto& c) { return PrefsUtility::Serialize(c); }, g));
    // One iteration encodes each graph once, which yields textBytes bytes, so the total is that
    // figure times the iterations.
    state.SetBytesProcessed(state.iterations() * save.textBytes);
}
BENCHMARK(BM_NrbfEncodeScenarioSave)->Unit(benchmark::kMicrosecond);

// The total a complete decode must reach: 500 complaints, 20 guests, 30 balloons, 3 seats and 26
// ints make 579.
size_t Entries(const Save& save) {
    size_t n = 0;
    for (const auto& g : save.graphs) n += std::visit([](const auto& c) { return c.size(); }, g);
    return n;
}

void BM_NrbfDecodeScenarioSave(benchmark::State& state) {
    const Save& save = TheSave();
    size_t decoded = 0;
    for (auto _ : state) {
        // Starting again from 0 each round leaves the last round's total after the loop, which can
        // be compared with a single save.
        decoded = 0;
        for (size_t i = 0; i < save.graphs.size(); ++i)
            decoded += DecodeOne(save.graphs[i], save.texts[i]);
        benchmark::DoNotOptimize(decoded);
    }
    // A failed decode is quick; it must not pass for a fast one.
    if (decoded != Entries(save))
        state.SkipWithError("the stored texts no longer decode to the whole save");
    state.SetBytesProcessed(state.iterations() * save.textBytes);
}
BENCHMARK(BM_NrbfDecodeScenarioSave)->Unit(benchmark::kMicrosecond);

// Encode then decode every graph, as the mono peer's timing mode does, and the ratio to it.
void BM_NrbfRoundTripVersusMono(benchmark::State& state) {
    const Save& save = TheSave();
    // The ratio needs our time as a number inside this function, so the loop is also timed by hand
    // and divided by its rounds.
    auto start = std::chrono::steady_clock::now();
    int64_t rounds = 0;
    size_t decoded = 0;
    for (auto _ : state) {
        decoded = 0;
        for (const auto& g : save.graphs) {
            std::string text =
                std::visit([](const auto& c) { return PrefsUtility::Serialize(c); }, g);
            decoded += DecodeOne(g, text);
        }
        benchmark::DoNotOptimize(decoded);
        ++rounds;
    }
    if (decoded != Entries(save))
        state.SkipWithError("the save no longer survives encoding and decoding");
    double oursNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        rounds;

    // The peer is timed once per process, however often the library calls this function. A failure
    // is kept as 0 too, so it is not tried again.
    static double monoNs = [] {
        std::string why;
        auto peer = MonoPeer::Start(ODEN_SOURCE_DIR, why);
        if (!peer) {
            std::fprintf(stderr, "mono half skipped: %s\n", why.c_str());
            return 0.0;
        }
        auto out = peer->Run("time 300", ScenarioScripts());
        // Removed before the output is checked, so the early return below does not leave the
        // peer's folder behind.
        std::filesystem::remove_all(peer->dir());
        double ns = 0;
        if (out.empty() || std::sscanf(out[0].c_str(), "ns_per_iteration %lf", &ns) != 1) {
            std::fprintf(stderr, "mono half skipped: the peer gave no timing\n");
            return 0.0;
        }
        return ns;
    }();
    // Zero means the peer gave no timing, and then both counters are left out. With 90000 ns for
    // mono and 3000 ns for ours they would read 90 and 30, which just meets the target.
    if (monoNs > 0) {
        state.counters["mono_us"] = monoNs / 1000.0;
        state.counters["mono_over_ours"] = monoNs / oursNs;
    }
}
BENCHMARK(BM_NrbfRoundTripVersusMono)->Unit(benchmark::kMicrosecond);

}  // namespace
