#pragma once
// Drifting: a launch push, then a push every 0.8 to 1.5 seconds in bursts of 1.5 to 3
// seconds with pauses of 1 to 2, mostly upward; bounces; always kept inside the layer.
#include <functional>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonController;

class BalloonMover : public engine::Component {
public:
    static constexpr float BALLOON_SPEED = 10000.0f;
    static constexpr float BOUND_SPEED = 7000.0f;
    /// A push is only given while the body is slower than this.
    static constexpr float MOVE_SPEED_LIMIT = 500.0f;
    static constexpr int MOVE_UP_PERCENT = 70;

    /// The launch push; drifting is allowed 1 to 2 seconds later.
    void OnPop();
    /// One drift push.
    void Move();
    /// Not a farewell line, not spoiled, not tapped.
    bool CanMove() const;
    /// Keeps the whole balloon inside the layer.
    void ClampPosition();
    /// Bounces off a body at this canvas point.
    void Bound(engine::Vec2 pos);
    /// Calls back with this mover after duration seconds of the scaled clock, unless the
    /// mover has gone by then.
    void Wait(float duration, std::function<void(BalloonMover&)> callback);

    /// One game-clock tick of drifting.
    void Tick(float dt);

    bool IsMoveTime() const { return _isMoveTime; }
    engine::Vec2 Direction() const { return _direction; }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

private:
    void Push(engine::Vec2 direction, float strength);

    float _duration = 0.5f;
    float _countTime = 0.0f;
    bool _isMoveTime = false;
    engine::Vec2 _direction;
    engine::Vec2 _objectSize;
    engine::Vec2 _canvasSize;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    engine::Ref<BalloonController> _controller;
};

}  // namespace Yorrel::Scene::Main::Balloon
