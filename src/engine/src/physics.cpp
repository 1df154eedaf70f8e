#include "engine/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/object.hpp"

namespace engine {
namespace {
constexpr float kU = PhysicsWorld::kUnitsPerMetre;
b2Vec2 ToB2(Vec2 v) { return {v.x / kU, v.y / kU}; }
Vec2 FromB2(b2Vec2 v) { return {v.x * kU, v.y * kU}; }
PhysicsWorld* Current() { return Engine::Exists() ? &Engine::Get().Physics() : nullptr; }
b2Body* B(void* body) { return static_cast<b2Body*>(body); }

struct ContactListener : b2ContactListener {
    std::vector<std::pair<Ref<Rigidbody2D>, Ref<Rigidbody2D>>> begun;
    void BeginContact(b2Contact* contact) override {
        auto* a = reinterpret_cast<Rigidbody2D*>(
            contact->GetFixtureA()->GetBody()->GetUserData().pointer);
        auto* b = reinterpret_cast<Rigidbody2D*>(
            contact->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (a && b) begun.emplace_back(Ref<Rigidbody2D>(a), Ref<Rigidbody2D>(b));
    }
};
}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, 0)};
    ContactListener listener;
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    _impl->world.SetContactListener(&_impl->listener);
    // Bodies here are slow UI pieces, clamped into their layers by their owners: continuous
    // collision (against tunnelling at speed) only costs time.
    _impl->world.SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& r : _bodies)
        if (auto* rb = r.Get()) rb->_body = nullptr;
    _impl->world.SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(Vec2 g) { _impl->world.SetGravity(ToB2(g)); }

int PhysicsWorld::BodyCount() const { return _impl->world.GetBodyCount(); }

void PhysicsWorld::Step(float scaledDt) {
    _stepping.clear();
    std::erase_if(_bodies, [this](auto& r) {
        Rigidbody2D* rb = r.Get();
        if (rb) _stepping.push_back(rb);
        return !rb;
    });
    // Objects moved by code (or tweens) carry their bodies along.
    {
        const Object::SteadyLayouts steady;  // only bodies move below, and not their objects
        for (Rigidbody2D* rb : _stepping) {
            if (!rb->_body) continue;
            const Vec2 p = rb->GetObject().WorldPosition();
            if (!(p == rb->_lastSynced)) {
                B(rb->_body)->SetTransform(ToB2(p), B(rb->_body)->GetAngle());
                rb->_lastSynced = p;
            }
        }
    }
    if (!(scaledDt > 0.0f)) return;
    // One step per frame at the frame's length: a steady frame rate gives steady steps (a
    // fixed step fed from the frame time alternates one and two of them). Only a long frame
    // is cut into equal parts, so fast bodies do not pass through walls.
    const float dt = std::min(scaledDt, _maxStep * static_cast<float>(_maxSubSteps));
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / _maxStep - 1e-4f)));
    const float step = dt / static_cast<float>(steps);
    for (Rigidbody2D* rb : _stepping) {
        if (!rb->_body) continue;
        if (rb->_pendingForce.x != 0 || rb->_pendingForce.y != 0) {
            // A push is the force over one nominal step, whatever the frame's length, so
            // it moves a body the same at any frame rate. Units: canvas units × kg / s².
            B(rb->_body)->ApplyLinearImpulseToCenter(ToB2(rb->_pendingForce * kForceStep), true);
            rb->_pendingForce = {};
        }
    }
    for (int i = 0; i < steps; ++i)
        _impl->world.Step(step, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : _stepping) {
        // A sleeping body has not moved, and its object is where it was left.
        if (!rb->_body || rb->isStatic || !B(rb->_body)->IsEnabled() || !B(rb->_body)->IsAwake())
            continue;
        rb->_lastSynced = rb->GetObject().MoveToWorld(FromB2(B(rb->_body)->GetPosition()));
    }
    auto begun = std::move(_impl->listener.begun);
    _impl->listener.begun.clear();
    for (auto& [a, b] : begun) {
        if (!a || !b) continue;
        Collision2D ca{Ref<Object>(&b->GetObject())}, cb{Ref<Object>(&a->GetObject())};
        for (auto& c : a->GetObject().Components()) c->OnCollisionEnter2D(ca);
        if (!b) continue;
        for (auto& c : b->GetObject().Components()) c->OnCollisionEnter2D(cb);
    }
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld* w = Current();
    if (!w || _body) return;
    b2BodyDef def;
    def.type = isStatic ? b2_staticBody : b2_dynamicBody;
    const Vec2 p = GetObject().WorldPosition();
    def.position = ToB2(p);
    def.linearDamping = linearDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.enabled = _simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* body = w->_impl->world.CreateBody(&def);
    _body = body;
    b2FixtureDef fd;
    b2CircleShape circle;
    b2PolygonShape box;
    float area;
    if (shape == Shape::Circle) {
        circle.m_radius = radius / kU;
        fd.shape = &circle;
        area = 3.14159265f * circle.m_radius * circle.m_radius;
    } else {
        box.SetAsBox(boxSize.x / 2 / kU, boxSize.y / 2 / kU);
        fd.shape = &box;
        area = (boxSize.x / kU) * (boxSize.y / kU);
    }
    fd.density = area > 0 ? mass / area : 1.0f;
    fd.restitution = restitution;
    fd.friction = friction;
    body->CreateFixture(&fd);
    _lastSynced = p;
    if (_hasPendingVelocity) {
        body->SetLinearVelocity(ToB2(_pendingVelocity));
        _hasPendingVelocity = false;
    }
    w->_bodies.emplace_back(this);
}

void Rigidbody2D::DestroyBody() {
    PhysicsWorld* w = Current();
    if (_body && w) w->_impl->world.DestroyBody(B(_body));
    _body = nullptr;
}

void Rigidbody2D::SetBoxSize(Vec2 size) {
    if (boxSize == size) return;
    boxSize = size;
    if (!_body || shape != Shape::Box) return;
    // Same body, new shape: its velocity and contacts carry on.
    b2Body* body = B(_body);
    b2Fixture* old = body->GetFixtureList();
    b2FixtureDef fd;
    b2PolygonShape box;
    box.SetAsBox(size.x / 2 / kU, size.y / 2 / kU);
    fd.shape = &box;
    const float area = (size.x / kU) * (size.y / kU);
    fd.density = area > 0 ? mass / area : 1.0f;
    fd.restitution = restitution;
    fd.friction = friction;
    body->CreateFixture(&fd);
    if (old) body->DestroyFixture(old);
}

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

Vec2 Rigidbody2D::Velocity() const {
    if (!_body) return _hasPendingVelocity ? _pendingVelocity : Vec2{};
    return FromB2(B(_body)->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (_body) {
        B(_body)->SetLinearVelocity(ToB2(v));
        B(_body)->SetAwake(true);
    } else {
        _pendingVelocity = v;
        _hasPendingVelocity = true;
    }
}

bool Rigidbody2D::IsAwake() const { return _body && B(_body)->IsAwake(); }

void Rigidbody2D::AddForce(Vec2 force) { _pendingForce += force; }

void Rigidbody2D::SetSimulated(bool on) {
    _simulated = on;
    if (_body) B(_body)->SetEnabled(on);
}

}  // namespace engine
