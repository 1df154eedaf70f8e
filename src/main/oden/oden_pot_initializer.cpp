/*
 * Starts the pot display when the object awakes, tying the viewer's pictures and the controller's
 * slot count to the children of one container.
 */
#include "main/oden/oden_pot_initializer.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "main/oden/oden_pot_controller.hpp"
#include "main/oden/oden_pot_viewer.hpp"

namespace Yorrel::Scene::Main::Oden {

void OdenPotInitializer::Awake() {
    OdenPotViewer* viewer = _viewer.Get();
    engine::Object* parent = _odenPotParent.Get();
    // With either reference missing neither side is started, so the slots stay as they were built.
    if (!viewer || !parent) {
        engine::Log::Error("OdenPotInitializer on '" + Name() +
                           "': viewer or slot container missing");
        return;
    }
    viewer->Initialize();
    OdenPotController::Initialize(parent->ChildCount());
}

}  // namespace Yorrel::Scene::Main::Oden
