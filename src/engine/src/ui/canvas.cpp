/*
 * Decides whether an object accepts input by asking the enabled canvas groups on it and on its
 * ancestors, nearest first.
 */
#include "engine/ui/canvas.hpp"

#include "engine/object.hpp"

namespace engine {

bool GroupsAllowInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->Parent()) {
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            // Tested before ignoreParentGroups, so a group that forbids input does so even when it
            // ignores its parents.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine
