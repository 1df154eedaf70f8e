#pragma once
// Room and echo for the mix: a comb/allpass reverb in stereo and a ping-pong echo.
#include <cstddef>
#include <vector>

namespace soundgen {

struct ReverbParams {
    double feedback = 0.82;  ///< comb feedback, 0..0.98: longer tails when higher
    double damping = 0.35;   ///< 0..1, darker tails when higher
    double width = 1.0;      ///< 0 = mono, 1 = full stereo spread
};

/// Mono in, stereo out. Delay lengths scale with the sample rate.
class Reverb {
public:
    Reverb(const ReverbParams& params, double rate);
    void Process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float RunComb(Comb& c, float in) const;
    static float RunAllpass(Allpass& a, float in);

    std::vector<Comb> _combsL, _combsR;
    std::vector<Allpass> _allL, _allR;
    float _feedback, _damp, _width;
};

struct EchoParams {
    double seconds = 0.5;   ///< time between repeats
    double feedback = 0.4;  ///< 0..0.9
    double toneHz = 3000;   ///< lowpass in the loop so repeats darken
};

/// Mono in, stereo out; repeats alternate left and right.
class Echo {
public:
    Echo(const EchoParams& params, double rate);
    void Process(float in, float& left, float& right);

private:
    std::vector<float> _l, _r;
    size_t _pos = 0;
    float _feedback, _a, _lpL = 0, _lpR = 0;
};

}  // namespace soundgen
