/*
 * Moves a balloon around its layer with physics pushes. OnPop gives the launch push and holds
 * drifting back; each change of the game clock runs Tick, which clamps the position and calls Move
 * when the counter is full and _isMoveTime is set. Move pushes, then has Wait clear _isMoveTime
 * and later set it again, which makes the pauses. Collisions go through Bound.
 */
#include "main/balloon/balloon_mover.hpp"

#include <algorithm>

#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/tween.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_layer_builder.hpp"
#include "main/clock/game_timer.hpp"

namespace Yorrel::Scene::Main::Balloon {

namespace {
engine::Vec2 Normalized(engine::Vec2 v) {
    const float len = v.Length();
    return len > 0.0f ? v / len : engine::Vec2{};
}
}  // namespace

void BalloonMover::Awake() {
    engine::Object& o = GetObject();
    _objectSize = o.size;
    _rigidbody = engine::Ref<engine::Rigidbody2D>(o.GetComponent<engine::Rigidbody2D>());
    if (engine::Rigidbody2D* rb = _rigidbody.Get()) rb->SetBoxSize(BalloonBodySize(_objectSize));
    _controller = engine::Ref<BalloonController>(o.GetComponent<BalloonController>());
    AddSubscription(GameTimer::DeltaTime().SubscribeChanges([this](float dt) { Tick(dt); }));
}

void BalloonMover::Push(engine::Vec2 direction, float strength) {
    if (engine::Rigidbody2D* rb = _rigidbody.Get()) rb->AddForce(direction * strength);
}

void BalloonMover::OnPop() {
    engine::Random& r = engine::Random::Shared();
    // b is at least 5 and a stays within 3 of zero, so the launch always goes up, at most about 31
    // degrees off vertical.
    const int a = r.Range(-3, 2);
    const int b = r.Range(5, 19);
    _direction = Normalized({static_cast<float>(a), static_cast<float>(b)});
    Push(_direction, BALLOON_SPEED);
    _isMoveTime = false;
    Wait(r.RangeFloat(1.0f, 2.0f), [](BalloonMover& m) { m._isMoveTime = true; });
}

void BalloonMover::Tick(float dt) {
    ClampPosition();
    if (!CanMove()) return;
    _countTime += dt;
    if (_countTime >= _duration && _isMoveTime) {
        // Set to zero, not reduced by _duration: one long tick, such as the time away published on
        // a return, gives a single push and not a series.
        _countTime = 0.0f;
        _duration = engine::Random::Shared().RangeFloat(0.8f, 1.5f);
        Move();
    }
}

void BalloonMover::Move() {
    engine::Random& r = engine::Random::Shared();
    const int a = r.Range(-20, 19);
    const int roll = r.Range(0, 99);
    // A roll of 70 still goes up and 71 is the first to go down; upward draws include 0, so a push
    // can also be level.
    const int vertical = roll <= MOVE_UP_PERCENT ? r.Range(0, 19) : r.Range(-20, -1);
    _direction = Normalized({static_cast<float>(a), static_cast<float>(vertical)});
    if (engine::Rigidbody2D* rb = _rigidbody.Get())
        if (rb->Velocity().Length() < MOVE_SPEED_LIMIT) rb->AddForce(_direction * BALLOON_SPEED);
    if (!IsActiveAndEnabled()) return;
    const float moveFor = r.RangeFloat(1.5f, 3.0f);
    const float stopFor = r.RangeFloat(1.0f, 2.0f);
    Wait(moveFor, [stopFor](BalloonMover& m) {
        m._isMoveTime = false;
        m.Wait(stopFor, [](BalloonMover& again) { again._isMoveTime = true; });
    });
}

bool BalloonMover::CanMove() const {
    const BalloonController* c = _controller.Get();
    return c && !c->IsExitEventGuchi() && !c->IsSpoiled && !c->IsTapped;
}

void BalloonMover::ClampPosition() {
    engine::Object& o = GetObject();
    const engine::Object* layer = o.Parent();
    if (!layer) return;
    _canvasSize = layer->size;
    // Positions count from the layer's centre: a layer 720 wide and a balloon 120 wide leave -300
    // to 300. A balloon wider than the layer gets 0, since std::clamp needs a low bound not above
    // the high one.
    const float hx = std::max(0.0f, (_canvasSize.x - _objectSize.x) * 0.5f);
    const float hy = std::max(0.0f, (_canvasSize.y - _objectSize.y) * 0.5f);
    const engine::Vec2 p = o.position;
    const engine::Vec2 clamped{std::clamp(p.x, -hx, hx), std::clamp(p.y, -hy, hy)};
    if (!(clamped == p)) o.position = clamped;
}

void BalloonMover::Bound(engine::Vec2 pos) {
    _direction = Normalized(GetObject().WorldPosition() - pos);
    if (engine::Rigidbody2D* rb = _rigidbody.Get()) {
        // Only the speed towards the other body goes (all of it in a head-on meeting); what
        // runs alongside stays. The push away is the full one for a balloon that came at
        // speed, but never leaves it faster than it came: a crowd loses speed with every
        // touch and settles, instead of being re-launched by each one.
        const engine::Vec2 v = rb->Velocity();
        const float closing = v.x * _direction.x + v.y * _direction.y;
        // closing is negative while the balloon nears the other body: with _direction (1, 0) and v
        // (-200, 50) it is -200, and (0, 50) remains.
        if (closing < 0.0f) rb->SetVelocity(v - _direction * closing);
        // The force that changes the speed by the incoming v.Length() in one force step; a balloon
        // at rest gets 0 and no push.
        const float matching = v.Length() * rb->mass / engine::PhysicsWorld::kForceStep;
        rb->AddForce(_direction * std::min(BOUND_SPEED, matching));
    }
}

void BalloonMover::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (engine::Object* other = c.other.Get()) Bound(other->WorldPosition());
}

void BalloonMover::Wait(float duration, std::function<void(BalloonMover&)> callback) {
    engine::Timers::After(&GetObject(), duration, engine::Bound(*this, std::move(callback)));
}

}  // namespace Yorrel::Scene::Main::Balloon
