/*
 * Ties a component to its object and the World, giving up its slot on destruction.
 */
#include "engine/component.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

Component::~Component() {
    if (_slot) detail::SlotTable::Get().Remove(_slot);
}

const std::string& Component::Name() const { return _object->Name(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again returns before the World is synced.
    if (_enabled == enabled) return;
    _enabled = enabled;
    World::Get().SyncComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object && _object->ActiveInHierarchy();
}

}  // namespace engine
