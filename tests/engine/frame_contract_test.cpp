// What a frame promises: the order of its passes, when new components start, when a
// removal takes effect, what survives Clear from a callback, and what a new Engine forgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/kv_store.hpp"
#include "engine/object.hpp"
#include "engine/observable.hpp"
#include "engine/physics.hpp"
#include "engine/process_state.hpp"
#include "engine/random.hpp"
#include "engine/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
// Lets components, which know nothing of the fixture, write to the log of the running test. SetUp
// points it there, and Note uses it unchecked, so nothing may be noted earlier.
std::vector<std::string>* gLog = nullptr;

void Note(const std::string& what) { gLog->push_back(what); }

/// Logs the hooks of one frame's passes under its tag.
class Probe : public Component {
public:
    // Read when a hook runs. Awake runs inside AddComponent, so a tag assigned to the returned
    // component is too late for the awake line.
    std::string tag = "probe";
    bool removeInUpdate = false;
    void Awake() override { Note(tag + ":awake"); }
    void Start() override { Note(tag + ":start"); }
    void Update() override {
        Note(tag + ":update");
        // Only asks for removal: the object lives on through the later passes, and OnDestroy comes
        // towards the end of the frame.
        if (removeInUpdate) GetObject().Destroy();
    }
    void LateUpdate() override { Note(tag + ":late"); }
    void OnDestroy() override { Note(tag + ":removed"); }
    unsigned PointerEvents() const override { return kPointerDown; }
    void OnPointerDown(PointerEventData&) override { Note(tag + ":input"); }
    void OnCollisionEnter2D(const Collision2D&) override {
        // Bodies may meet more than once; only the first contact is logged.
        if (!_collided) Note(tag + ":physics");
        _collided = true;
    }
    void Draw(Renderer&, const DrawContext&) override { Note(tag + ":draw"); }

private:
    bool _collided = false;
};

class LateComer : public Probe {
public:
    // Set in the constructor so that the awake line already carries this tag.
    LateComer() { tag = "late-comer"; }
};

/// Adds a LateComer to `target` from its first Update.
class Adder : public Component {
public:
    Object* target = nullptr;
    void Update() override {
        // Update runs every frame, but the component must be added just once.
        if (_added) return;
        _added = true;
        target->AddComponent<LateComer>();
    }

private:
    bool _added = false;
};

class FrameContractTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        gLog = &log;
    }
    /// One frame, marked in the log.
    void Frame(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            // Written before the step, so everything up to the next marker belongs to this frame.
            Note("--frame");
            eng->Step(dt);
        }
    }
    // Keeps the lines that start with tag, plus the frame markers, so that a test can compare both
    // what ran and in which frame. rfind with position 0 matches at the start of a line only.
    std::vector<std::string> Only(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(tag, 0) == 0 || l == "--frame") out.push_back(l);
        return out;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(FrameContractTest, PassesRunInTheirOrderWithinOneFrame) {
    Object& root = Object::Create("root");
    root.size = {720, 1280};
    root.AddComponent<ColorRect>();  // takes the touch
    Probe& p = root.AddComponent<Probe>();
    p.tag = "p";
    // Two bodies on one spot touch in the first physics step.
    Object& a = Object::Create("a", &root);
    Object& b = Object::Create("b", &root);
    a.AddComponent<Rigidbody2D>();
    b.AddComponent<Rigidbody2D>();
    // Only one of the two bodies has a probe, so the contact is logged from one side.
    a.AddComponent<Probe>().tag = "body";
    Object& doomed = Object::Create("doomed", &root);
    Probe& d = doomed.AddComponent<Probe>();
    d.tag = "doomed";
    d.removeInUpdate = true;
    Subscription stream = eng->EveryUpdate().Subscribe([] { Note("stream"); });
    // Lasts 10 seconds, so it is still running and calls back in the single step taken here.
    Tweens::Value(&root, 0, 1, 10.0f, [](float) { Note("tween"); });
    // With no delay the timer is due in that same step.
    Timers::After(&root, 0.0f, [] { Note("timer"); });
    // Queued before the step, whose input pass then delivers it.
    Input::InjectPointerDown({0, 0});
    // Drops the awake lines from the setup; what follows is the log of one step.
    log.clear();

    eng->Step(1.0f / 30.0f);

    // Gives the position of the first matching line. A missing line is reported as a failure and
    // counts as the end of the log.
    auto at = [&](const std::string& what) {
        auto it = std::find(log.begin(), log.end(), what);
        EXPECT_NE(it, log.end()) << what << " did not run";
        return it - log.begin();
    };
    const std::vector<std::string> order = {"p:input",        "stream", "p:start", "p:update",
                                            "p:late",         "tween",  "timer",   "body:physics",
                                            "doomed:removed", "p:draw"};
    // Each entry need only come before its neighbour, which fixes the whole order while allowing
    // other lines in between.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
    EXPECT_EQ(std::count(log.begin(), log.end(), "doomed:draw"), 0) << "removed before drawing";
}

TEST_F(FrameContractTest, AComponentAddedDuringUpdateStartsInTheNextFrame) {
    Object& target = Object::Create("target");
    Object::Create("adder").AddComponent<Adder>().target = &target;
    // The first frame holds the adding, the second the late start.
    Frame(2);
    // Awake at once, drawn that frame, but started and updated only from the next.
    EXPECT_EQ(Only("late-comer"),
              (std::vector<std::string>{"--frame", "late-comer:awake", "late-comer:draw", "--frame",
                                        "late-comer:start", "late-comer:update", "late-comer:late",
                                        "late-comer:draw"}));
}

TEST_F(FrameContractTest, ARemovalAskedForByATweenCallbackEndsThatFrame) {
    Object& o = Object::Create("faded");
    o.AddComponent<Probe>().tag = "faded";
    // The reference turns false once the object is gone, so it can be asked after the removal.
    Ref<Object> ref = o.GetRef();
    // At 1/30 s a step, the tween has run 0.033 s after one frame and 0.067 s after two, so its
    // 0.05 s end in the second frame.
    Tweens::Value(&o, 0, 1, 0.05f, [](float) {}).OnComplete([ref] {
        Note("complete");
        ref->Destroy();
    });
    Frame(1);
    EXPECT_TRUE(ref) << "the tween runs on";
    Frame(1);
    EXPECT_FALSE(ref);
    const auto complete = std::find(log.begin(), log.end(), "complete");
    // Stops the test here on failure, since the next search starts from this position.
    ASSERT_NE(complete, log.end());
    const auto removed = std::find(complete, log.end(), "faded:removed");
    ASSERT_NE(removed, log.end());
    // find returns the end of its range when nothing matches, so equality means no frame began
    // between the request and the removal.
    EXPECT_EQ(std::find(complete, removed, "--frame"), removed)
        << "removed in the frame that asked";
    EXPECT_EQ(std::count(removed, log.end(), "faded:draw"), 0);
}

TEST_F(FrameContractTest, ClearFromInsideCallbacksEndsTheOthersAndKeepsWhatItStarts) {
    Object& o = Object::Create("o");
    int laterRan = 0, restartedRan = 0;
    // A duration of zero completes in the first frame. This tween was started first, so its
    // callback clears the list before the second tween has had its turn.
    Tweens::Value(&o, 0, 1, 0.0f, [](float) {}).OnComplete([&] {
        Tweens::Clear();
        Tweens::Value(&o, 0, 1, 10.0f, [&](float) { ++restartedRan; });
    });
    Tweens::Value(&o, 0, 1, 10.0f, [&](float) { ++laterRan; });
    int timerLaterRan = 0, timerRestartedRan = 0;
    // The same arrangement for timers, here without an owner: the first one due clears the second,
    // which is due in the same frame.
    Timers::After(nullptr, 0.0f, [&] {
        Timers::Clear();
        // Due at once, yet it must wait for the next frame, as a timer that kept restarting itself
        // could otherwise hold up the pass.
        Timers::After(nullptr, 0.0f, [&] { ++timerRestartedRan; });
    });
    Timers::After(nullptr, 0.0f, [&] { ++timerLaterRan; });

    Frame(1);
    EXPECT_EQ(laterRan, 0) << "cleared before its turn";
    EXPECT_EQ(restartedRan, 0) << "started by a callback: runs from the next frame";
    // Only the tween started after Clear is left; both earlier ones are gone.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    EXPECT_EQ(timerLaterRan, 0);
    EXPECT_EQ(Timers::ActiveCount(), 1u);
    Frame(1);
    EXPECT_EQ(restartedRan, 1);
    EXPECT_EQ(timerRestartedRan, 1);
    EXPECT_EQ(laterRan, 0);
}

TEST_F(FrameContractTest, FindGivesTheFirstActiveMatchInTreeOrder) {
    Object& first = Object::Create("first");
    Object& hidden = Object::Create("x", &first);  // depth first: before the next root
    hidden.SetTag("t");
    hidden.SetActive(false);
    Object& inner = Object::Create("x", &first);
    inner.SetTag("t");
    Object& second = Object::Create("x");
    second.SetTag("t");
    Object& survivor = Object::Create("s");
    survivor.DontDestroyOnLoad();
    Object::Create("s");
    EXPECT_EQ(World::Get().Find("x"), &inner);
    EXPECT_EQ(World::Get().FindWithTag("t"), &inner);
    EXPECT_EQ(World::Get().Find("s"), &survivor) << "surviving objects come first";
    EXPECT_EQ(World::Get().Find("nobody"), nullptr);
    // inner is still active itself, but an inactive parent takes it out of the search, which
    // leaves the second root.
    first.SetActive(false);
    EXPECT_EQ(World::Get().Find("x"), &second);
}

// Find keeps its answers between changes of the tree; every kind of change must reach it.
TEST_F(FrameContractTest, FindSeesEveryChangeSinceItsLastAnswer) {
    World& w = World::Get();
    // A miss on purpose, so that a remembered "not found" would show up in the next check.
    EXPECT_EQ(w.Find("a"), nullptr);
    Object& a = Object::Create("a");
    EXPECT_EQ(w.Find("a"), &a) << "a new object after a miss";
    a.SetName("b");
    EXPECT_EQ(w.Find("a"), nullptr) << "renamed away";
    EXPECT_EQ(w.Find("b"), &a) << "renamed to";
    Object& parent = Object::Create("p");
    parent.SetActive(false);
    Object& moved = Object::Create("b");
    // Named b like the first object, but placed under an inactive parent, so it must stay out of
    // the answers for now.
    moved.SetParent(&parent);
    EXPECT_EQ(w.Find("b"), &a);
    a.SetActive(false);
    EXPECT_EQ(w.Find("b"), nullptr) << "the other one is under an inactive parent";
    // Only the parent changes here; the answer for its child must change with it.
    parent.SetActive(true);
    EXPECT_EQ(w.Find("b"), &moved);
    moved.Destroy();
    // Destroy takes effect during a frame, so one has to run before Find is asked.
    Frames(1);
    EXPECT_EQ(w.Find("b"), nullptr) << "destroyed";
}

namespace {
int gClassValue = 0;
// The constant exists for its initialiser, which registers the reset before any test runs; nothing
// reads it, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = ProcessState::OnReset([] { gClassValue = 0; });
}  // namespace

// Leaves something behind in each piece of process-wide state, replaces the engine, and checks
// that the state is back at its defaults. Roots set between the two engines are the exception and
// must be kept.
TEST_F(FrameContractTest, ANewEngineStartsFreshAndKeepsWhatWasSetUpBeforeIt) {
    Time::SetTimeScale(0.5f);
    Frame(3);
    Object& o = Object::Create("left over");
    Tweens::LocalMoveX(o, 100, 10);
    Timers::Every(nullptr, 1, [] {});
    Random::Shared().Seed(99);
    Random::Shared().Script({3});
    DeviceClock::Set(42);
    KvStore::Shared().SetInt("k", 1);
    Renderer::SetCurrentFace(FontFace::Korean);
    // No frame runs after this, so the tap is still waiting when the engine goes.
    Input::InjectTap({0, 0});
    gClassValue = 7;

    // The old engine must be gone before the new one is built. Its objects go with it, so o may
    // not be used from here on.
    eng.reset();
    // Set up between two engines: the next one takes it over.
    Resources::SetRoots({"/nowhere"});
    eng = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());

    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Timers::ActiveCount(), 0u);
    // A new generator shows what an untouched one gives first; a seed or script left over would
    // lead the shared one elsewhere.
    Random fresh;
    EXPECT_EQ(Random::Shared().Range(0, 1'000'000), fresh.Range(0, 1'000'000))
        << "unseeded, no script";
    EXPECT_FALSE(DeviceClock::IsManual());
    EXPECT_FALSE(KvStore::Shared().HasKey("k"));
    EXPECT_EQ(Renderer::CurrentFace(), FontFace::Japanese);
    EXPECT_EQ(gClassValue, 0) << "registered resets ran";
    EXPECT_EQ(Resources::Roots(), (std::vector<std::filesystem::path>{"/nowhere"}));
    // Input is delivered by a frame, so a tap carried over could only show after one.
    Frame(1);
    EXPECT_FALSE(Input::IsPointerDown()) << "no input carried over";
}
