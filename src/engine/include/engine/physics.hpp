#pragma once
// 2D physics on Box2D. Bodies live in canvas units (100 units = 1 metre for Box2D) and
// follow their objects: a moved object teleports its body, a stepped body moves its
// object. The world takes one step per frame, of the frame's scaled length.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

/// What a collision notice carries; valid during the call.
struct Collision2D {
    /// The other body's object.
    Ref<Object> other;
};

/// A body in the run's physics world, made when the component is enabled; set the shape
/// fields before that (in the builder).
class Rigidbody2D : public Component {
public:
    /// Circle (radius) or box (boxSize).
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    /// Circle radius in canvas units (box: `boxSize`).
    float radius = 40.0f;
    /// Box width and height in canvas units.
    Vec2 boxSize{80, 80};
    /// Kilograms; the density follows from the shape.
    float mass = 1.0f;
    /// Velocity lost per second (Box2D's damping).
    float linearDamping = 0.0f;
    /// Factor on the world's gravity.
    float gravityScale = 0.0f;
    /// Bounciness, 0..1.
    float restitution = 0.2f;
    /// Friction against other bodies.
    float friction = 0.2f;
    /// Never turns.
    bool fixedRotation = true;
    /// Static bodies never move (walls).
    bool isStatic = false;

    /// Velocity in canvas units per second.
    Vec2 Velocity() const;
    /// Sets it now (or when the body is made, if not yet).
    void SetVelocity(Vec2 v);
    /// Force in canvas units (mass × units/s²), applied for one step of
    /// PhysicsWorld::kForceStep in the next frame (an impulse of force × kForceStep).
    void AddForce(Vec2 force);
    /// Box width and height from now on; a body that exists takes the new shape at once.
    void SetBoxSize(Vec2 size);
    /// False: the body neither moves nor collides (it stays where it is).
    void SetSimulated(bool on);
    /// The switch of SetSimulated.
    bool Simulated() const { return _simulated; }
    /// False while the body rests (asleep: the physics leaves it out until something
    /// touches or pushes it); false too while it has no body.
    bool IsAwake() const;

    /// Makes the body where the object is.
    void OnEnable() override;
    /// Removes the body.
    void OnDisable() override;
    /// Removes the body.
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

/// The run's physics (Box2D behind it), owned by the Engine and stepped in its physics pass.
class PhysicsWorld {
public:
    /// Canvas units per Box2D metre.
    static constexpr float kUnitsPerMetre = 100.0f;
    /// How long a push (AddForce) lasts, seconds.
    static constexpr float kForceStep = 1.0f / 60.0f;
    /// Longest single step; a longer frame is cut into equal steps no longer than this.
    static constexpr float kMaxStep = 1.0f / 30.0f;
    /// Most steps in one frame by default; time beyond that is dropped.
    static constexpr int kMaxSubSteps = 8;
    /// Solver passes per step. Soft UI bodies pushing each other apart need few; a layer
    /// crowded with thirty touching bodies is where the cost shows.
    static constexpr int kVelocityIterations = 4;
    static constexpr int kPositionIterations = 2;

    /// An empty world without gravity.
    PhysicsWorld();
    /// Bodies still alive lose their body (they stay as plain components).
    ~PhysicsWorld();
    /// Gravity in canvas units per second² (none by default).
    void SetGravity(Vec2 g);
    /// Bodies in the world now.
    int BodyCount() const;
    /// How a long frame is cut: into equal steps of at most maxStep, at most maxSubSteps of
    /// them, dropping what is left. A live game drops what a stalled frame overshoots, so that
    /// it catches up at once; a simulation that plays long frames on purpose takes them
    /// whole, and may take coarser steps, so that its bodies still move as far in a second
    /// as at the game's own frame rate.
    void SetStepLimits(float maxStep, int maxSubSteps) {
        _maxStep = maxStep > 0.0f ? maxStep : kMaxStep;
        _maxSubSteps = std::max(1, maxSubSteps);
    }

private:
    friend class Rigidbody2D;
    friend class Engine;
    /// One step of the frame's scaled time (the frame loop); none for a stopped clock.
    void Step(float scaledDt);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<Ref<Rigidbody2D>> _bodies;
    // The bodies of one step, looked up once: nothing of the game runs until its collision
    // calls, so none can go in between.
    std::vector<Rigidbody2D*> _stepping;
    float _maxStep = kMaxStep;
    int _maxSubSteps = kMaxSubSteps;
};

}  // namespace engine
