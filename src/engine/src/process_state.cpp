#include "engine/process_state.hpp"

#include <vector>

namespace engine {
namespace {
// Filled from static initialisers of other files: created on first use.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool ProcessState::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ProcessState::ResetAll() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace engine
