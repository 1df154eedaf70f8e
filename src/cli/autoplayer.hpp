#pragma once
// A steady player for simulations: taps every touchable balloon a fixed delay after it
// appears, closes what asks to be closed, and restocks the pot when it runs empty.
#include <string>
#include <unordered_map>
#include <vector>

namespace Yorrel::Cli {

class Autoplayer {
public:
    explicit Autoplayer(double tapDelay) : _tapDelay(tapDelay) {}

    /// One look at the stall between frames: queues this frame's taps, buys food when the
    /// pot is empty. `now` is the simulation's clock in seconds.
    void Act(double now);

    /// What it did since the last call (for the trace).
    std::vector<std::string> TakeNotes();

    /// Forget the balloons it was watching (after the app was reopened).
    void Reset();

private:
    void Restock();
    double _tapDelay;
    double _nextTap = 0;
    std::unordered_map<const void*, double> _seen;  // balloon -> time first seen
    std::vector<std::string> _notes;
};

}  // namespace Yorrel::Cli
