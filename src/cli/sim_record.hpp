#pragma once
// What a run leaves for the balance report: the figures sampled every few minutes of the
// run's clock, and when each character first came and when each ending was shown.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Yorrel::Cli {

struct SimRecord {
    struct Sample {
        double at = 0;  ///< seconds on the run's clock
        int money = 0;
        float stock = 0;  ///< seconds of food left in the pot
        std::map<int, int> familiarity;
    };
    /// Seconds between two samples.
    static constexpr double kInterval = 120.0;

    int scenario = 0;
    uint64_t seed = 0;
    std::map<int, std::string> names;
    std::vector<Sample> samples;
    std::map<int, double> arrivals;  ///< first time on a seat
    std::map<int, double> endings;   ///< ending shown
    double clearedAt = -1;           ///< run's clock; -1: not cleared
    int64_t clearedPlayTime = -1;    ///< the game's play-time counter when cleared
    /// The run's summary as printed with --json.
    nlohmann::ordered_json summary;

    /// Takes a sample from the running game and notes what is new since the last one.
    void Take(double now);

    nlohmann::ordered_json ToJson() const;
    static SimRecord FromJson(const nlohmann::json& j);
};

}  // namespace Yorrel::Cli
