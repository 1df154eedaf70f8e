/*
 * Processes one mono sample at a time into a left and right pair, with state kept in circular
 * delay lines between calls. The reverb sums parallel damped combs and smears the sum through
 * allpasses in series, with slightly longer lines on the right. The echo has two crossed delay
 * lines with a lowpass in the feedback path.
 */
#include "reverb.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
// Mutually prime lengths (in samples at 44.1 kHz) keep the echoes from lining up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// Keeps the delay time the same at other rates: 1116 samples become 558 at 22050 Hz. The floor of
// 8 keeps a line from being empty.
size_t Scaled(int samples44k, double rate) {
    return std::max<size_t>(8, static_cast<size_t>(std::lround(samples44k * rate / 44100.0)));
}
}  // namespace

Reverb::Reverb(const ReverbParams& p, double rate)
    : _feedback(static_cast<float>(std::clamp(p.feedback, 0.0, 0.98))),
      _damp(static_cast<float>(std::clamp(p.damping, 0.0, 1.0))),
      _width(static_cast<float>(std::clamp(p.width, 0.0, 1.0))) {
    for (int len : kCombLengths) {
        _combsL.push_back({std::vector<float>(Scaled(len, rate)), 0, 0});
        _combsR.push_back({std::vector<float>(Scaled(len + kStereoSpread, rate)), 0, 0});
    }
    for (int len : kAllpassLengths) {
        _allL.push_back({std::vector<float>(Scaled(len, rate)), 0});
        _allR.push_back({std::vector<float>(Scaled(len + kStereoSpread, rate)), 0});
    }
}

float Reverb::RunComb(Comb& c, float in) const {
    float out = c.line[c.pos];
    // One-pole lowpass inside the loop, so high frequencies fade faster than low ones on each trip
    // round.
    c.store = out * (1 - _damp) + c.store * _damp;
    c.line[c.pos] = in + c.store * _feedback;
    if (++c.pos == c.line.size()) c.pos = 0;
    return out;
}

float Reverb::RunAllpass(Allpass& a, float in) {
    float buffered = a.line[a.pos];
    float out = buffered - in;
    a.line[a.pos] = in + buffered * 0.5f;
    if (++a.pos == a.line.size()) a.pos = 0;
    return out;
}

void Reverb::Process(float in, float& left, float& right) {
    float x = in * 0.05f;  // the parallel combs add up; keep the tail near unity
    float l = 0, r = 0;
    for (auto& c : _combsL) l += RunComb(c, x);
    for (auto& c : _combsR) r += RunComb(c, x);
    for (auto& a : _allL) l = RunAllpass(a, l);
    for (auto& a : _allR) r = RunAllpass(a, r);
    // Width scales only the difference between the sides; at 0 both outputs equal `mid`.
    float mid = 0.5f * (l + r), side = 0.5f * (l - r) * _width;
    left = mid + side;
    right = mid - side;
}

Echo::Echo(const EchoParams& p, double rate)
    : _l(std::max<size_t>(1, static_cast<size_t>(p.seconds * rate))),
      _r(_l.size()),
      _feedback(static_cast<float>(std::clamp(p.feedback, 0.0, 0.9))),
      _a(static_cast<float>(1.0 - std::exp(-6.283185307 * p.toneHz / rate))) {}

void Echo::Process(float in, float& left, float& right) {
    // Read before the write below, so the input first returns on the left after one full line
    // length, and on the right after two.
    float dl = _l[_pos], dr = _r[_pos];
    _lpL += _a * (dl - _lpL);
    _lpR += _a * (dr - _lpR);
    // Input enters on the left; each side feeds the other, so repeats swap sides.
    _l[_pos] = in + _lpR * _feedback;
    _r[_pos] = _lpL * _feedback;
    if (++_pos == _l.size()) _pos = 0;
    left = dl;
    right = dr;
}

}  // namespace soundgen
