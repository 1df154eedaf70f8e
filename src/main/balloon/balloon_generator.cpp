#include "main/balloon/balloon_generator.hpp"

#include "engine/log.hpp"
#include "main/balloon/balloon_controller.hpp"

namespace Yorrel::Scene::Main::Balloon {

BalloonController* BalloonGenerator::GenerateBalloon(engine::Vec2 pos, int guestId, int guchiId,
                                                     int potPrice, int price, float restoreTime,
                                                     bool isRestore) {
    engine::Object* layer = _balloonLayer.Get();
    if (!layer || !_balloonTemplate) {
        engine::Log::Error("BalloonGenerator: no balloon layer or template");
        return nullptr;
    }
    engine::Object& balloon = _balloonTemplate(*layer);
    balloon.rotation = 0.0f;
    balloon.scale = {1, 1};
    // New balloons rise from a guest (a canvas point); saved ones keep their place in the layer.
    if (isRestore)
        balloon.position = pos;
    else
        balloon.SetWorldPosition(pos);
    auto* controller = balloon.GetComponent<BalloonController>();
    if (!controller) {
        engine::Log::Error("BalloonGenerator: the balloon template has no BalloonController");
        balloon.Destroy();
        return nullptr;
    }
    controller->Initialize(guestId, guchiId, potPrice, price, restoreTime);
    return controller;
}

}  // namespace Yorrel::Scene::Main::Balloon
