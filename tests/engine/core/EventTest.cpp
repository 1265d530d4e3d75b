// Delegates compare by (object, member function); events tolerate changes during a send and skip
// listeners whose owner has been destroyed.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct Listener : Component {
    std::vector<int> got;
    void Take(int value) { got.push_back(value); }
    void Other(int value) { got.push_back(-value); }
};

struct Plain {
    int sum = 0;
    void Add(int value) { sum += value; }
};

TEST(DelegateTest, MemberDelegatesCompareByObjectAndFunction) {
    Plain a, b;
    using D = Delegate<void(int)>;
    EXPECT_TRUE(D(&a, &Plain::Add) == D(&a, &Plain::Add));
    EXPECT_FALSE(D(&a, &Plain::Add) == D(&b, &Plain::Add));
    auto lambda = [](int) {};
    D first(lambda);
    D copy = first;
    EXPECT_TRUE(first == copy);
    EXPECT_FALSE(first == D(lambda));
}

TEST(EventTest, ListenersAreRemovedTheWayTheyWereAdded) {
    testing::Harness harness;
    Listener* l = Object::Create("l")->AddComponent<Listener>();
    Event<int> event;
    event.Add({l, &Listener::Take});
    event.Add({l, &Listener::Other});
    event.Add({l, &Listener::Take});
    EXPECT_TRUE(event.Remove({l, &Listener::Take}));  // the most recent one
    event.Invoke(1);
    EXPECT_EQ(l->got, (std::vector<int>{1, -1}));
    EXPECT_FALSE(event.Remove({l, &Listener::Take}) && event.Remove({l, &Listener::Take}));
}

TEST(EventTest, ChangesDuringASendAreSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    Delegate<void(int)> second = [&](int) { calls.push_back("second"); };
    Delegate<void(int)> self;
    self = [&](int) {
        calls.push_back("self");
        event.Remove(self);    // removed during its own send
        event.Remove(second);  // not yet called in this send: skipped
        event.Add([&](int) { calls.push_back("added"); });  // from the next send on
    };
    event.Add(self);
    event.Add(second);
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ListenerOfADestroyedObjectIsSkipped) {
    testing::Harness harness;
    Object* object = Object::Create("l");
    Listener* l = object->AddComponent<Listener>();
    Event<int> event;
    int ownedCalls = 0;
    event.Add({l, &Listener::Take});
    event.Add(Delegate<void(int)>(*object, [&](int) { ++ownedCalls; }));
    Object::Destroy(object);
    event.Invoke(5);  // memory still there, but the owner is gone
    EXPECT_TRUE(l->got.empty());
    EXPECT_EQ(ownedCalls, 0);
    harness.StepFrames(1);
    event.Invoke(6);  // freed: must not touch it
}

}  // namespace
}  // namespace engine
