#pragma once
// A finished sound: sample rate and one buffer per channel, samples in -1..1.
#include "dsp.hpp"

namespace soundgen {

struct Audio {
    int rate = 44100;
    std::vector<Mono> channels;

    size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

}  // namespace soundgen
