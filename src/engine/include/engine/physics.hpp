#pragma once
// 2D physics on Box2D. Bodies live in canvas units (100 units = 1 metre for Box2D) and
// follow their objects: a moved object teleports its body, a stepped body moves its
// object. The world steps in fixed sub-steps fed from the frame's scaled time.
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

struct Collision2D {
    Ref<Object> other;
};

class Rigidbody2D : public Component {
public:
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    /// Circle radius in canvas units (box: `boxSize`).
    float radius = 40.0f;
    Vec2 boxSize{80, 80};
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float gravityScale = 0.0f;
    float restitution = 0.2f;
    float friction = 0.2f;
    bool fixedRotation = true;
    /// Static bodies never move (walls).
    bool isStatic = false;

    /// Velocity in canvas units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    /// Force in canvas units (mass × units/s²), applied for the next physics step only.
    void AddForce(Vec2 force);
    /// False: the body neither moves nor collides (it stays where it is).
    void SetSimulated(bool on);
    bool Simulated() const { return _simulated; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void CreateBody();
    void DestroyBody();
    void* _body = nullptr;  // the physics library's body, while it exists
    bool _simulated = true;
    Vec2 _pendingForce;
    Vec2 _lastSynced;
    Vec2 _pendingVelocity;
    bool _hasPendingVelocity = false;
};

class PhysicsWorld {
public:
    static constexpr float kUnitsPerMetre = 100.0f;
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kMaxSubSteps = 8;
    /// Solver passes per step. Soft UI bodies pushing each other apart need few; a layer
    /// crowded with thirty touching bodies is where the cost shows.
    static constexpr int kVelocityIterations = 4;
    static constexpr int kPositionIterations = 2;

    PhysicsWorld();
    ~PhysicsWorld();
    /// Gravity in canvas units per second² (none by default).
    void SetGravity(Vec2 g);
    int BodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Engine;
    /// Runs as many fixed steps as the accumulated scaled time allows (the frame loop).
    void Step(float scaledDt);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<Ref<Rigidbody2D>> _bodies;
    float _accumulator = 0;
};

}  // namespace engine
