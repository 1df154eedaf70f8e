/*
 * Steps a headless engine and checks how bodies drive their objects: speed, forces, contacts,
 * determinism, step limits and sleep. The expected positions are worked out by hand from velocity
 * and time. Moving an object's position from code is tested too, because the body has to take it
 * over instead of pulling the object back.
 */
#include "engine/physics.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/random.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
class Hits : public Component {
public:
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { hits += c.other ? 1 : 0; }
};
using PhysicsTest = testsupport::HeadlessEngineTest;

// Mixes in the raw bits of the float, so even a difference in the last bit changes the result.
// Multiplying after each xor makes the order of the values count as well.
uint64_t Hash(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return (h ^ bits) * 1099511628211ull;
}
}  // namespace

TEST_F(PhysicsTest, BodiesMoveTheirObjectsOnTheScaledClock) {
    Object& o = Object::Create("ball");
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetVelocity({60, 0});
    Frames(60);  // one second
    // The tolerance of 1.5 is a little more than one frame of travel, which is 1 unit at this
    // speed.
    EXPECT_NEAR(o.position.x, 60, 1.5);

    Time::SetTimeScale(0);
    const float x = o.position.x;
    Frames(60);
    EXPECT_FLOAT_EQ(o.position.x, x) << "time scale 0 stops physics";
    Time::SetTimeScale(1);

    o.position = {-300, 0};  // moved by code: the body follows
    Frames(1);
    // One frame at 60 units/s adds 1 to -300.
    EXPECT_NEAR(o.position.x, -299, 0.5);
}

TEST_F(PhysicsTest, ForcesLastOneStepAndCollisionsAreReported) {
    Object& a = Object::Create("a");
    auto& ra = a.AddComponent<Rigidbody2D>();
    auto& hitsA = a.AddComponent<Hits>();
    Object& b = Object::Create("b");
    b.position = {200, 0};
    b.AddComponent<Rigidbody2D>();
    auto& hitsB = b.AddComponent<Hits>();

    ra.AddForce({6000, 0});  // one step of 1/60 s: Δv = F·dt/m = 100 units/s
    Frames(1);
    EXPECT_NEAR(ra.Velocity().x, 100, 1.0);
    Frames(1);
    EXPECT_NEAR(ra.Velocity().x, 100, 1.0) << "the force does not repeat";
    // At 100 units/s two seconds cover 200 units, the whole distance between the two centres, so
    // the bodies must meet.
    Frames(120);
    EXPECT_GE(hitsA.hits, 1);
    EXPECT_GE(hitsB.hits, 1);

    ra.SetSimulated(false);
    const float x = a.position.x;
    ra.SetVelocity({500, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(a.position.x, x);
}

TEST_F(PhysicsTest, SameSeedAndFramesGiveTheSameState) {
    auto run = [this](uint64_t seed) {
        World::Get().Reset();
        Random rng(seed);
        for (int i = 0; i < 20; ++i) {
            Object& o = Object::Create("b");
            // A braced list is evaluated from left to right, so the draws for x and y come in a
            // fixed order, which the repeat run depends on.
            o.position = {rng.RangeFloat(-300, 300), rng.RangeFloat(-500, 500)};
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetVelocity({rng.RangeFloat(-100, 100), rng.RangeFloat(-100, 100)});
        }
        Frames(200);
        uint64_t h = 1469598103934665603ull;
        World::Get().ForEachObject([&](Object& o) {
            h = Hash(h, o.position.x);
            h = Hash(h, o.position.y);
        });
        return h;
    };
    const uint64_t first = run(7);
    EXPECT_EQ(first, run(7));
    // Guards against a hash that comes out equal whatever happens: another seed has to give
    // another state.
    EXPECT_NE(first, run(8));
}

TEST_F(PhysicsTest, EveryFrameIsOneEvenStepAndAPushIsTheSameAtAnyFrameRate) {
    for (float dt : {1.0f / 45.0f, 1.0f / 60.0f, 1.0f / 20.0f}) {
        World::Get().Reset();
        Object& o = Object::Create("ball");
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.AddForce({27000, 0});  // over one 1/60 s push: 450 units/s
        Frames(1, dt);
        EXPECT_NEAR(rb.Velocity().x, 450, 1.0) << dt;
        // A fixed step fed from the frame time would move it by uneven amounts here.
        float last = o.position.x;
        for (int i = 0; i < 10; ++i) {
            Frames(1, dt);
            // The travel has to match each frame's own length: 10 units at 1/45 s, 7.5 at 1/60 s
            // and 22.5 at 1/20 s.
            EXPECT_NEAR(o.position.x - last, 450 * dt, 0.05f) << dt << " frame " << i;
            last = o.position.x;
        }
    }
}

TEST_F(PhysicsTest, ALongFrameDropsWhatPassesTheStepLimitUnlessTheWorldTakesMoreSteps) {
    // Raises the clock's own limit, so that the one-second frame reaches the physics whole and
    // only the step limits can shorten it.
    Time::SetMaximumDeltaTime(1.0f);
    // The longest step and the most steps of a frame, and how far a body at 60 units/s gets
    // in a one-second frame.
    const struct {
        float maxStep;
        int maxSubSteps;
        // The speed times the shorter of one second and maxStep * maxSubSteps. Steps of 1/15 s
        // allow 8/15 s with 8 of them, so 32 units, and the full second with 15, so 60. Spare
        // steps, as with 45, add no distance.
        float moved;
    } cases[] = {{PhysicsWorld::kMaxStep, PhysicsWorld::kMaxSubSteps, 60 * 8 / 30.0f},
                 {PhysicsWorld::kMaxStep, 30, 60},
                 {PhysicsWorld::kMaxStep, 45, 60},
                 {1 / 15.0f, 15, 60},
                 {1 / 15.0f, 8, 60 * 8 / 15.0f}};
    for (const auto& c : cases) {
        World::Get().Reset();
        eng->Physics().SetStepLimits(c.maxStep, c.maxSubSteps);
        Object& o = Object::Create("ball");
        o.AddComponent<Rigidbody2D>().SetVelocity({60, 0});
        Frames(1, 1.0f);
        EXPECT_NEAR(o.position.x, c.moved, 0.01f) << c.maxStep << " x " << c.maxSubSteps;
    }
}

TEST_F(PhysicsTest, ADampedBodyComesToRestAndSleeps) {
    Object& o = Object::Create("ball");
    Rigidbody2D* body = nullptr;
    {
        // Delays awake until the damping is set, so the body starts with it.
        World::BuildScope scope;
        body = &o.AddComponent<Rigidbody2D>();
        body->linearDamping = 1.2f;
    }
    Rigidbody2D& rb = *body;
    rb.SetVelocity({300, 0});
    // Damping of 1.2 over one second leaves roughly 90 of the 300 units/s, still far from rest.
    Frames(45, 1.0f / 45);
    EXPECT_TRUE(rb.IsAwake());
    Frames(45 * 10, 1.0f / 45);
    EXPECT_FALSE(rb.IsAwake()) << rb.Velocity().x;
    const Vec2 rest = o.position;
    // The body is asleep at this point, so the move must neither be lost nor set it drifting.
    o.position = rest + Vec2{50, 0};  // moved by code: it stays where it was put
    Frames(2, 1.0f / 45);
    EXPECT_FLOAT_EQ(o.position.x, rest.x + 50);
}
