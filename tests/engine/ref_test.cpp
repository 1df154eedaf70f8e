/*
 * Checks that a handle resolves to its component while the owning object lives and reads as null
 * and false once a frame has removed it. In builds with assertions on, dereferencing an empty
 * handle must abort with the type's name.
 */
#include "engine/ref.hpp"

#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

namespace {
class Lantern : public Component {
public:
    int lit = 0;
};

using RefTest = testsupport::HeadlessEngineTest;
}  // namespace

TEST_F(RefTest, AnEmptyHandleReadsNullAndFalse) {
    Lantern& lantern = Object::Create("lantern").AddComponent<Lantern>();
    Ref<Lantern> ref(&lantern);
    EXPECT_EQ(ref.Get(), &lantern);
    EXPECT_EQ(&*ref, &lantern);
    lantern.GetObject().Destroy();
    Frames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Ref<Object>());
}

#ifndef NDEBUG
TEST_F(RefTest, DereferencingAnEmptyHandleAbortsNamingTheType) {
    // This style runs the test again from its start in a new process instead of continuing after a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Lantern& lantern = Object::Create("lantern").AddComponent<Lantern>();
    Ref<Lantern> removed(&lantern);
    lantern.GetObject().Destroy();
    Frames(1);
    // The wildcard covers the namespace part, since compilers spell an unnamed namespace
    // differently.
    EXPECT_DEATH(++removed->lit, "Ref<.*Lantern> dereferenced while empty");
    EXPECT_DEATH((*Ref<Object>()).SetName("x"), "Ref<engine::Object> dereferenced while empty");
}
#endif
