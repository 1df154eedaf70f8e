/*
 * Tests event delivery by subscribing callbacks that record or count what they receive, then
 * publishing and checking the result at once. The last test needs a running engine, since a
 * subscription tied to a component ends with the frame that removes its object.
 */
#include "engine/observable.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object.hpp"
#include "support/headless_engine.hpp"

using namespace engine;

TEST(ObservableTest, ValuePublishesOnlyChangesAndGreetsNewSubscribers) {
    ReactiveProperty<int> v(1);
    std::vector<int> seen;
    // Subscribing delivers the current value 1 straight away, so setting 1 again adds nothing.
    auto s = v.Subscribe([&](int x) { seen.push_back(x); });
    v.SetValue(1);
    v.SetValue(2);
    v.SetValue(2);
    v.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    s.Dispose();
    v.SetValue(4);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ObservableTest, DeliveryIsSynchronousInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<int> order;
    auto a = subject.Subscribe([&](int x) { order.push_back(10 + x); });
    auto b = subject.Subscribe([&](int x) { order.push_back(20 + x); });
    subject.OnNext(1);
    subject.OnNext(1);  // subjects publish every notification
    EXPECT_EQ(order, (std::vector<int>{11, 21, 11, 21}));
}

TEST(ObservableTest, UnsubscribingInsideACallbackIsSafe) {
    Subject<> subject;
    int first = 0, second = 0;
    // Declared ahead of the callbacks, which capture them by reference, so the first callback can
    // dispose b although b is assigned later.
    Subscription a, b;
    a = subject.Subscribe([&] {
        ++first;
        a.Dispose();
        b.Dispose();
    });
    b = subject.Subscribe([&] { ++second; });
    // The first callback disposes itself and b in the middle of this delivery; b must be skipped
    // in this round, not only in the next.
    subject.OnNext();
    subject.OnNext();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "b was removed before its turn";
}

using ObservableLifetimeTest = testsupport::HeadlessEngineTest;

TEST_F(ObservableLifetimeTest, SubscriptionsEndWhenTheirOwnerIsRemoved) {
    Subject<int> subject;
    int calls = 0;
    Object& o = Object::Create("owner");
    class Holder : public Component {};
    auto& h = o.AddComponent<Holder>();
    h.AddSubscription(subject.Subscribe([&](int) { ++calls; }));
    subject.OnNext(1);
    o.Destroy();
    subject.OnNext(2);  // still there until the frame ends
    Frames(1);
    subject.OnNext(3);
    EXPECT_EQ(calls, 2);
    // The count shows that the subject has dropped the entry itself, not merely stopped calling
    // it.
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}
