#include "main/balloon/balloon_generator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_layer_builder.hpp"

namespace Yorrel::Scene::Main::Balloon {

namespace {
constexpr float kSpotStep = 40.0f;
/// A spot whose overlap with others stays under this share of a balloon counts as free.
constexpr float kFreeShare = 0.1f;
/// Covering the faces costs as much as a quarter of a balloon's overlap; every unit
/// away from the guest as little as a strip of 20 x 1.
constexpr float kFacesShare = 0.25f;
constexpr float kDistanceCost = 20.0f;

float Overlap(engine::Vec2 a, engine::Vec2 b, engine::Vec2 size) {
    const float w = size.x - std::abs(a.x - b.x), h = size.y - std::abs(a.y - b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}
}  // namespace

engine::Vec2 BalloonGenerator::SpreadPosition(engine::Vec2 desired,
                                              const std::vector<engine::Vec2>& others,
                                              engine::Vec2 layerSize, engine::Vec2 balloonSize) {
    const float hx = std::max(0.0f, (layerSize.x - balloonSize.x) * 0.5f);
    const float hy = std::max(0.0f, (layerSize.y - balloonSize.y) * 0.5f);
    desired = {std::clamp(desired.x, -hx, hx), std::clamp(desired.y, -hy, hy)};
    const float area = balloonSize.x * balloonSize.y;
    auto covered = [&](engine::Vec2 p) {
        float sum = 0;
        for (engine::Vec2 o : others) sum += Overlap(p, o, balloonSize);
        return sum;
    };
    if (covered(desired) < kFreeShare * area) return desired;

    engine::Vec2 best = desired;
    float bestCost = std::numeric_limits<float>::max();
    // Columns as wide as a balloon, so a row holds as many as fit side by side.
    const int nx = std::max(0, static_cast<int>(layerSize.x / balloonSize.x) - 1);
    const int ny = static_cast<int>(2 * hy / kSpotStep);
    for (int j = ny; j >= 0; --j) {
        for (int i = 0; i <= nx; ++i) {
            const engine::Vec2 p{nx > 0 ? -hx + 2 * hx * i / nx : 0.0f,
                                 ny > 0 ? -hy + 2 * hy * j / ny : 0.0f};
            const bool overFaces = p.y - balloonSize.y * 0.5f < BALLOON_FACES_TOP;
            const float cost = covered(p) + (overFaces ? kFacesShare * area : 0.0f) +
                               kDistanceCost * (p - desired).Length();
            if (cost < bestCost) {
                bestCost = cost;
                best = p;
            }
        }
    }
    return best;
}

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
    if (isRestore) {
        balloon.position = pos;
    } else {
        balloon.SetWorldPosition(pos);
        std::vector<engine::Vec2> others;
        for (const auto& child : layer->Children()) {
            const auto* c = child->GetComponent<BalloonController>();
            if (child.get() != &balloon && c && !c->IsTapped && !c->IsExitEventGuchi())
                others.push_back(child->position);
        }
        balloon.position = SpreadPosition(balloon.position, others, layer->size, balloon.size);
    }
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
