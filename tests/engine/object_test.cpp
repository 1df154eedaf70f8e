/*
 * Exercises the object tree, its handles, component hooks and layout by building small trees and
 * stepping whole frames of a headless engine. Hook tests attach components that append "tag:hook"
 * lines to the fixture's log, then compare the exact sequence, clearing the log between phases.
 * Layout tests ask for a world position before each change, so a result kept from the earlier ask
 * would show up as a wrong answer afterwards. Changes to active state show at once, while
 * destruction takes effect only when a frame ends, which is why many checks follow a frame step.
 */
#include "engine/object.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
// Lets components reach the running fixture's log. The hooks dereference it unchecked, so it has
// to be set before a Recorder is added.
std::vector<std::string>* gLog = nullptr;

// Reads the tag at the moment a hook runs, so hooks that ran before the tag was set are logged
// under "?".
class Recorder : public Component {
public:
    std::string tag = "?";
    void Awake() override { gLog->push_back(tag + ":awake"); }
    void OnEnable() override { gLog->push_back(tag + ":enable"); }
    void Start() override { gLog->push_back(tag + ":start"); }
    void Update() override { gLog->push_back(tag + ":update"); }
    void LateUpdate() override { gLog->push_back(tag + ":late"); }
    void OnDisable() override { gLog->push_back(tag + ":disable"); }
    void OnDestroy() override { gLog->push_back(tag + ":destroy"); }
};

class ObjectTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        gLog = &log;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(ObjectTest, RemovalIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent);
    auto& rec = child.AddComponent<Recorder>();
    Ref<Object> parentRef(&parent), childRef(&child);
    Ref<Recorder> recRef(&rec);

    class Killer : public Component {
    public:
        Ref<Object> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (Object* v = victim.Get()) {
                v->Destroy();
                // Asked again within the same update, right after Destroy, to show that the handle
                // still resolves until the frame is over.
                sawAliveAfterDestroy = victim.Get() != nullptr;
            }
        }
    };
    Object& k = Object::Create("killer");
    auto& killer = k.AddComponent<Killer>();
    killer.victim = parentRef;

    Frames(1);
    EXPECT_TRUE(killer.sawAliveAfterDestroy) << "the object stays until the frame ends";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef) << "components go with their object";
    // The child was never destroyed directly; it has to leave the name lookup because its parent
    // went.
    EXPECT_EQ(World::Get().Find("child"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "?:destroy"), log.end());
}

TEST_F(ObjectTest, ReusedSlotsNeverRevivedAStaleHandle) {
    Object& a = Object::Create("a");
    // If b does land in a's old slot, the slot alone can't tell them apart: the old handle must
    // stay empty while a new one resolves to b.
    Ref<Object> stale(&a);
    a.Destroy();
    Frames(1);
    Object& b = Object::Create("b");  // likely takes the freed slot
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<Object>(&b).Get(), &b);
}

TEST_F(ObjectTest, LifecycleHooksRunInOrderAndBuildScopesDelayAwake) {
    {
        // No hook may run while this scope is open. When it closes, awake and enable run in turn,
        // without waiting for a frame.
        World::BuildScope scope;
        Object& o = Object::Create("o");
        auto& r = o.AddComponent<Recorder>();
        r.tag = "built";  // a builder sets fields after adding; Awake must see them
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"built:awake", "built:enable"}));
    log.clear();
    // Two frames show that start comes once, before the first update, and is not repeated in the
    // second.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"built:start", "built:update", "built:late",
                                             "built:update", "built:late"}));
}

TEST_F(ObjectTest, InactiveObjectsNeitherUpdateNorAwakeUntilActivated) {
    Object& parent = Object::Create("p");
    parent.SetActive(false);
    Object& child = Object::Create("c", &parent);
    // The child is active itself but sits under an inactive parent, so its awake waits and the tag
    // is in place in time without a build scope.
    child.AddComponent<Recorder>().tag = "c";
    Frames(1);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update", "c:late"}));
    log.clear();
    parent.SetActive(false);
    // No frame is stepped after the deactivation: the disable hook runs inside SetActive.
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"}));
}

TEST_F(ObjectTest, FindByNamePathTagAndType) {
    Object& root = Object::Create("Root");
    // One name is a prefix of the other, so a path search that compared only the beginnings of
    // segments could take the wrong branch.
    Object& a = Object::Create("NameMask", &root);
    Object& b = Object::Create("Name", &a);
    Object& t = Object::Create("Text", &b);
    t.SetTag("label");
    t.AddComponent<Recorder>();
    EXPECT_EQ(root.Find("NameMask/Name/Text"), &t);
    EXPECT_EQ(root.Find("NameMask/Nope"), nullptr);
    EXPECT_EQ(World::Get().Find("Text"), &t);
    EXPECT_EQ(World::Get().FindWithTag("label"), &t);
    EXPECT_NE(World::Get().FindObjectOfType<Recorder>(), nullptr);
    // Hides the object named Text through its parent; its own active flag is not touched. Passing
    // true to the type search below includes such objects.
    b.SetActive(false);
    EXPECT_EQ(World::Get().Find("Text"), nullptr) << "inactive objects are not found by name";
    EXPECT_NE(World::Get().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(ObjectTest, LayoutPlacesChildrenRelativeToTheParentsCentre) {
    Object& canvas = Object::Create("Canvas");
    canvas.size = {720, 1280};
    canvas.pivot = {0, 0};  // the canvas's own pivot at its lower-left corner
    // With the pivot at the corner, the centre lies (360, 640) from the canvas position, which
    // puts it at the world origin. A child's position therefore equals its world position here:
    // -360 + 360 + 100 = 100.
    canvas.position = {-360, -640};
    Object& child = Object::Create("child", &canvas);
    child.position = {100, 50};
    const Vec2 w = child.WorldPosition();
    EXPECT_FLOAT_EQ(w.x, 100);
    EXPECT_FLOAT_EQ(w.y, 50);
    child.SetWorldPosition({-10, 20});
    EXPECT_FLOAT_EQ(child.position.x, -10);
    EXPECT_FLOAT_EQ(child.position.y, 20);
    canvas.scale = {2, 2};
    // The scale works about the canvas's pivot, so it doubles the offset to the centre as well as
    // the child's own offset: -360 + 2 * 350 = 340.
    EXPECT_FLOAT_EQ(child.WorldPosition().x, -360 + 2 * (360 - 10));
}

TEST_F(ObjectTest, KeptMatricesFollowEveryChangeAboveThem) {
    Object& root = Object::Create("root");
    Object& mid = Object::Create("mid", &root);
    Object& leaf = Object::Create("leaf", &mid);
    Object& other = Object::Create("other", &root);
    leaf.position = {10, 20};
    other.position = {-50, 0};
    // The matrix from the parts, composed afresh: what the kept one must equal.
    auto fresh = [](const Object& o) {
        Affine2 m;
        std::vector<const Object*> chain;
        for (const Object* p = &o; p; p = p->Parent()) chain.push_back(p);
        for (const Object* p : chain) {
            Vec2 origin = p->position;
            if (p->Parent()) origin += p->Parent()->LocalCenter();
            m = Affine2::Translate(origin) * Affine2::RotateDegrees(p->rotation) *
                Affine2::Scale(p->scale) * m;
        }
        return m.Apply({0, 0});
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on one tree, so their order matters: when the root is turned back to 0
    // it is still scaled by (2, 0.5). After the leaf moves under the other parent, moving its old
    // parent must leave it where it is.
    const std::vector<Change> changes = {
        {"own position",
         [&] {
             leaf.position = {3, 4};
         }},
        {"parent position",
         [&] {
             mid.position = {7, -2};
         }},
        {"grandparent turned", [&] { root.rotation = 30; }},
        {"grandparent scaled",
         [&] {
             root.scale = {2, 0.5f};
         }},
        {"parent size moves its centre",
         [&] {
             mid.size = {300, 40};
         }},
        {"parent pivot",
         [&] {
             mid.pivot = {0, 1};
         }},
        {"turned back to 0", [&] { root.rotation = 0; }},
        {"moved under another parent", [&] { leaf.SetParent(&other); }},
        {"old parent moved after leaving",
         [&] {
             mid.position = {500, 500};
         }},
    };
    for (const Change& c : changes) {
        (void)leaf.WorldPosition();  // the kept matrix is made before the change
        c.apply();
        // The kept result is read first and compared with one built only from the public fields,
        // so a missed invalidation at any level gives a mismatch.
        const Vec2 got = leaf.WorldPosition(), want = fresh(leaf);
        EXPECT_FLOAT_EQ(got.x, want.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, want.y) << c.what;
    }
}

TEST_F(ObjectTest, FramePassesFollowTreeChangesBetweenFrames) {
    Object& a = Object::Create("a");
    Object& b = Object::Create("b");
    a.AddComponent<Recorder>().tag = "a";
    b.AddComponent<Recorder>().tag = "b";
    Object& quiet = Object::Create("quiet");
    quiet.AddComponent<Component>();  // nothing to do in either pass
    Frames(1);
    log.clear();

    // Moves b ahead of a among the roots. Both the update and the late pass have to pick up the
    // new order in the next frame.
    b.SetSiblingIndex(0);  // order of the passes follows the tree
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:update", "a:update", "b:late", "a:late"}));
    log.clear();

    class Spawner : public Component {
    public:
        void Update() override {
            if (done) return;
            done = true;
            // Holds back awake until the tag is set; without the scope the new object's first
            // entries could be logged under "?".
            World::BuildScope scope;
            Object::Create("late").AddComponent<Recorder>().tag = "new";
        }
        bool done = false;
    };
    a.AddComponent<Spawner>();
    // Deactivated before any frame has run the Spawner, so nothing is spawned yet and only the
    // disable entry and b's two passes are logged.
    a.SetActive(false);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:update", "b:late"}));
    log.clear();
    a.SetActive(true);
    // In the first frame a's Recorder logs its update, then the Spawner, added later, creates the
    // new object, whose awake and enable follow at once. In the second frame its start comes ahead
    // of all updates. The Recorder on a started earlier, so enabling it again logs no second
    // start.
    Frames(2);
    // Made during an update: started and updated from the next frame on, not late this one.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:enable", "b:update", "a:update", "new:awake",
                                        "new:enable", "b:late", "a:late", "new:start", "b:update",
                                        "a:update", "new:update", "b:late", "a:late", "new:late"}));
}

TEST_F(ObjectTest, FramePassesKeepTreeOrderThroughRemovalsDeactivationAndLateAdditions) {
    Object& a = Object::Create("a");
    Object& b = Object::Create("b");
    Object& c = Object::Create("c");
    Object& d = Object::Create("d");
    for (Object* o : {&a, &b, &c, &d}) o->AddComponent<Recorder>().tag = o->Name();
    // Reduces the log to the tags that updated, in order, and empties it, so each call reports
    // only what ran since the one before.
    const auto updates = [&] {
        std::vector<std::string> u;
        for (auto& line : log)
            if (line.ends_with(":update")) u.push_back(line.substr(0, line.find(':')));
        log.clear();
        return u;
    };
    Frames(1);
    log.clear();
    using Names = std::vector<std::string>;

    b.Destroy();  // goes at the end of the frame
    // Deactivation takes c out of the coming frame at once, whereas b, destroyed just above, still
    // gets its last update in it.
    c.SetActive(false);
    Frames(1);
    EXPECT_EQ(updates(), (Names{"a", "b", "d"}));
    Frames(1);
    EXPECT_EQ(updates(), (Names{"a", "d"}));

    // Whatever comes after removals lands in its place in the tree, not at the end.
    Object::Create("a1", &a).AddComponent<Recorder>().tag = "a1";
    Frames(1);
    // The pass goes depth first: a child comes straight after its parent and before the parent's
    // next sibling.
    EXPECT_EQ(updates(), (Names{"a", "a1", "d"}));
    c.SetActive(true);
    d.AddComponent<Recorder>().tag = "d2";
    Frames(1);
    // Two components on one object run in the order they were added, and c returns to its old
    // place between a's subtree and d.
    EXPECT_EQ(updates(), (Names{"a", "a1", "c", "d", "d2"}));
}

// Puts two identical trees through the same changes, one using SetWorldPosition followed by
// WorldPosition, the other the single MoveToWorld call. The comparisons are exact, not within a
// tolerance, so both routes must round alike.
TEST_F(ObjectTest, MovingToACanvasPointGivesWhatSettingAndAskingGive) {
    struct Tree {
        Object *root, *mid, *leaf;
    };
    auto make = [](const char* name) {
        Tree t;
        t.root = &Object::Create(name);
        t.mid = &Object::Create("mid", t.root);
        t.leaf = &Object::Create("leaf", t.mid);
        t.leaf->position = {10, 20};
        return t;
    };
    Tree set = make("set"), moved = make("moved");
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        Vec2 target;
    };
    // Each case starts from the trees as the one before left them. The last repeats the previous
    // target with no change in between, covering a move to where the leaf already is.
    const std::vector<Case> cases = {
        {"plain parents", [](Tree&) {}, {33.3f, -7.1f}},
        {"turned and scaled grandparent",
         [](Tree& t) {
             t.root->rotation = 17;
             t.root->scale = {1.5f, 0.75f};
         },
         {-120.25f, 41.7f}},
        {"pivoted parent of another size",
         [](Tree& t) {
             t.mid->pivot = {0, 1};
             t.mid->size = {333, 77};
         },
         {0.1f, 0.2f}},
        {"parent moved since the last ask",
         [](Tree& t) {
             t.mid->position = {-4.4f, 9.9f};
         },
         {250, -250}},
        {"the same point again", [](Tree&) {}, {250, -250}},
    };
    for (const Case& c : cases) {
        (void)set.leaf->WorldPosition();
        (void)moved.leaf->WorldPosition();
        c.change(set);
        c.change(moved);
        set.leaf->SetWorldPosition(c.target);
        const Vec2 want = set.leaf->WorldPosition();
        const Vec2 got = moved.leaf->MoveToWorld(c.target);
        EXPECT_EQ(got.x, want.x) << c.what;
        EXPECT_EQ(got.y, want.y) << c.what;
        EXPECT_EQ(moved.leaf->position.x, set.leaf->position.x) << c.what;
        EXPECT_EQ(moved.leaf->position.y, set.leaf->position.y) << c.what;
        // The position handed back by the move must also be what a later ask gives, not just a
        // value computed on the side.
        EXPECT_EQ(moved.leaf->WorldPosition().x, want.x) << c.what;
    }
}

TEST_F(ObjectTest, ASteadyPassAnswersAsTheFullCheckAndForgetsWhenItEnds) {
    Object& layer = Object::Create("layer");
    Object& a = Object::Create("a", &layer);
    Object& b = Object::Create("b", &layer);
    a.position = {1, 2};
    b.position = {-3, 4};
    auto inPass = [](const Object& o) {
        // Covers one question only: the position is worked out before the object is destroyed on
        // return, so every call of the lambda is a pass of its own.
        const Object::SteadyLayouts steady;
        return o.WorldPosition();
    };
    // The first entry changes nothing, so the two answers are also compared on an untouched tree.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] {
            layer.position = {10, 0};
        },
        [&] { layer.rotation = 90; },
        [&] {
            b.position = {7, 7};
        },
        [&] { b.SetParent(&a); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        (void)inPass(a);
        changes[i]();
        for (const Object* o : {&a, &b}) {
            // The steady answer is taken first. In the other order the ordinary call could bring
            // the kept matrix up to date and hide a stale one.
            const Vec2 got = inPass(*o), want = o->WorldPosition();
            EXPECT_EQ(got.x, want.x) << "change " << i << " " << o->Name();
            EXPECT_EQ(got.y, want.y) << "change " << i << " " << o->Name();
        }
    }
}
