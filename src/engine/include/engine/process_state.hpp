#pragma once
// Class-wide values of the game (counters, queues, cached handles) that every run must
// find as a new process has them. Each class registers how to put its values back, once,
// and a new Engine runs them all; nobody resets classes one by one.
#include <functional>

namespace engine {

class ProcessState {
public:
    /// Registers `reset` (it puts one class's values back to their start). Returns true, so
    /// a class can register from the initialiser of a static constant. Resets run in the
    /// order they were registered.
    static bool OnReset(std::function<void()> reset);
    /// Runs every registered reset. A new Engine does this before anything else; call it
    /// directly only where the game's classes are used with no Engine (tests of one part).
    static void ResetAll();
};

}  // namespace engine
