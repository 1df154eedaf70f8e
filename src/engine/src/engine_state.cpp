#include "engine_state.hpp"

#include <cassert>

namespace engine::detail {
namespace {
// Not destroyed at exit: objects left in a world may still reach the slot table, whose
// own lifetime ends at an order static destructors do not promise.
EngineState* g_state = nullptr;
}  // namespace

EngineState::EngineState() : world(new World()) {}

EngineState::~EngineState() = default;

EngineState& State() {
    if (!g_state) g_state = new EngineState();
    return *g_state;
}

void AdoptState() {
    EngineState& s = State();
    assert(!s.ownedByEngine && "only one Engine at a time");
    s.ownedByEngine = true;
}

void DropState() {
    delete g_state;
    g_state = nullptr;
}

}  // namespace engine::detail
