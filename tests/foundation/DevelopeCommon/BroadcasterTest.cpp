// The event bus: registration and removal by (owner, function), the exact error texts, listener
// type checks both ways, snapshot sends, throwing listeners and destroyed owners.
#include "foundation/DevelopeCommon/Broadcaster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

using DevelopeCommon::Broadcaster;
using DevelopeCommon::BroadcasterInner;
using DevelopeCommon::TypeOfMessage;

// Makes a send to a name without listeners return quietly. It has to be passed explicitly, because
// a send without a mode throws in that case.
constexpr auto kQuiet = TypeOfMessage::dontRequireReceiver;

// Listeners that write what reached them into a shared journal.
struct Listener {
    // Borrowed, not owned: the vector must outlive the listener. Listeners of one test share it,
    // so the order of its entries is the order in which they were called.
    std::vector<std::string>* journal;
    std::string name;
    void OnEvent() { journal->push_back(name); }
    void OnInt(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    void OnText(std::string value) { journal->push_back(name + ":" + value); }
};

// An empty type used only through its pointer, as a message type that no listener here is
// registered for.
struct Trap {};

// Each test works under its own event names, since the bus is one table for the whole process.
class BroadcasterTest : public ::testing::Test {
protected:
    // Puts the running test's name in front, so that two tests can both ask for "refresh" and
    // still get different events on the shared bus.
    std::string Name(const std::string& suffix) const {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + suffix;
    }
    // Runs the action and hands back the text of the exception it threw. A normal return gives "no
    // error", so a missing throw shows up as a readable text mismatch. Something thrown that is
    // not a std::exception passes through.
    template <class F>
    std::string ErrorText(F&& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }
    // gtest builds a new fixture for each test, so the journal starts empty, but the bus keeps its
    // table. Tests therefore disable the listeners bound to a and b before they end, as both die
    // with the fixture.
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
};

// The same (owner, function) pair may be registered more than once, and each registration counts:
// two give two calls per send, and one removal leaves one call.
TEST_F(BroadcasterTest, SameListenerTwiceIsCalledTwiceAndOneRemovalTakesOneOut) {
    const std::string name = Name("refresh");
    Broadcaster<>::EnableListener(name, {&a, &Listener::OnEvent});
    Broadcaster<>::EnableListener(name, {&a, &Listener::OnEvent});
    Broadcaster<>::SendEvent(name, kQuiet);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));

    journal.clear();
    // The pair is written out again here, so a removal finds its entry by equal owner and
    // function, not by a handle kept from the registration.
    Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent});
    Broadcaster<>::SendEvent(name, kQuiet);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent});
}

TEST_F(BroadcasterTest, RemovingTheLastListenerDropsTheNameAndASecondRemovalIsAnError) {
    const std::string name = Name("refresh");
    Broadcaster<>::EnableListener(name, {&a, &Listener::OnEvent});
    // A listener that is not registered, under a name that has others, changes nothing.
    Broadcaster<>::DisableListener(name, {&b, &Listener::OnEvent});
    // The removal of b was neither an error nor a change, because the name itself was known to the
    // bus.
    EXPECT_TRUE(BroadcasterInner::tableName().Contains(name));

    Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent});
    // The name leaves the table together with its last listener. That is what turns the next
    // removal into an unknown-name error instead of a silent no-op.
    EXPECT_FALSE(BroadcasterInner::tableName().Contains(name));
    EXPECT_EQ(ErrorText([&] {
                  Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent});
              }),
              "Attempting to disable listener for type " + name +
                  " but Broadcaster doesn't know about this event name.");
    // The failed removal did not bring the name back, so a further attempt fails the same way.
    // This time the exception type is checked, not the text.
    EXPECT_THROW(Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent}),
                 BroadcasterInner::EnabledListenerException);
}

TEST_F(BroadcasterTest, SendToANameWithoutListenersDependsOnTheMode) {
    const std::string name = Name("nobody");
    EXPECT_NO_THROW(Broadcaster<>::SendEvent(name, kQuiet));
    EXPECT_EQ(ErrorText([&] { Broadcaster<>::SendEvent(name, TypeOfMessage::requireReceiver); }),
              "Sending message " + name + " but no listener found.");
    // A send without a mode uses the bus's mode, which requires a receiver.
    EXPECT_THROW(Broadcaster<>::SendEvent(name), BroadcasterInner::MessageException);
    // The missing receiver is reported for a typed send as well, here with an int argument and the
    // default mode.
    EXPECT_THROW(Broadcaster<int>::SendEvent(name, 3), BroadcasterInner::MessageException);
}

TEST_F(BroadcasterTest, ListenerTypeMismatchesAreRefusedBothWays) {
    const std::string plain = Name("plain");
    const std::string typed = Name("typed");
    // One name gets a listener without arguments and the other one with an int, so that a mismatch
    // can be tried from both sides.
    Broadcaster<>::EnableListener(plain, {&a, &Listener::OnEvent});
    Broadcaster<int>::EnableListener(typed, {&a, &Listener::OnInt});

    // The first listener under a name fixes its signature. Adding an int listener to the plain
    // name is refused, and the text names the current type first, then the one being added.
    EXPECT_EQ(ErrorText([&] {
                  Broadcaster<int>::EnableListener(plain, {&b, &Listener::OnInt});
              }),
              "Attempting to enable listener with inconsistent signature for event name " + plain +
                  ". Current listeners have type Call and listener being added has type Call<int>");
    // The argument-less listener is still in place.
    Broadcaster<>::SendEvent(plain, kQuiet);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));

    const std::string mismatch = "Sending message " + typed +
                                 " but listeners have a different kind of signature than the broadcaster.";
    // The quiet mode only covers a name without listeners. A wrong signature still throws, whether
    // the send has another argument type or no argument where one is expected.
    EXPECT_EQ(ErrorText([&] { Broadcaster<std::string>::SendEvent(typed, "x", kQuiet); }), mismatch);
    EXPECT_EQ(ErrorText([&] { Broadcaster<>::SendEvent(typed, kQuiet); }), mismatch);
    // The type of the argument decides, not its value: a null Trap* is still a one-argument
    // message and does not match a listener without arguments.
    EXPECT_EQ(ErrorText([&] { Broadcaster<Trap*>::SendEvent(plain, nullptr, kQuiet); }),
              "Sending message " + plain +
                  " but listeners have a different kind of signature than the broadcaster.");
    // A removal with the wrong signature has its own error text and leaves the int listener
    // registered. Otherwise its proper removal at the end of the test would throw for an unknown
    // name.
    EXPECT_EQ(
        ErrorText([&] {
            Broadcaster<std::string>::DisableListener(typed, {&a, &Listener::OnText});
        }),
        "Attempting to disable listener with for event name " + typed + " but current listener is null.");

    Broadcaster<>::DisableListener(plain, {&a, &Listener::OnEvent});
    Broadcaster<int>::DisableListener(typed, {&a, &Listener::OnInt});
}

TEST_F(BroadcasterTest, TypedSendPassesTheValueInRegistrationOrder) {
    const std::string name = Name("card");
    // b is registered before a, so the expected order cannot be mistaken for alphabetical order or
    // the order of the fixture's members.
    Broadcaster<std::string>::EnableListener(name, {&b, &Listener::OnText});
    Broadcaster<std::string>::EnableListener(name, {&a, &Listener::OnText});
    Broadcaster<std::string>::SendEvent(name, "c1", kQuiet);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:c1", "a:c1"}));
    Broadcaster<std::string>::DisableListener(name, {&b, &Listener::OnText});
    Broadcaster<std::string>::DisableListener(name, {&a, &Listener::OnText});
}

// A listener that changes the bus while it is being called.
struct Meddler {
    std::vector<std::string>* journal;
    std::string name;
    // Registered after the meddler and disabled by it in the middle of a send, before its own turn
    // has come.
    Listener* later;
    // Not registered when the send starts; the meddler enables it during the send.
    Listener* added;
    // Changes the listener list of the same name that is being sent, by one removal and one
    // addition. A send that walked the live list would miss the first listener or reach the
    // second.
    void RemoveLater() {
        journal->push_back("meddler");
        Broadcaster<>::DisableListener(name, {later, &Listener::OnEvent});
        Broadcaster<>::EnableListener(name, {added, &Listener::OnEvent});
    }
};

TEST_F(BroadcasterTest, ASendCallsTheListenersRegisteredWhenItBegan) {
    const std::string name = Name("wave");
    Listener added{&journal, "added"};
    Meddler meddler{&journal, name, &b, &added};
    // The meddler must be registered before b. In the other order b would already have run when it
    // is removed, and the test would prove nothing about the snapshot.
    Broadcaster<>::EnableListener(name, {&meddler, &Meddler::RemoveLater});
    Broadcaster<>::EnableListener(name, {&b, &Listener::OnEvent});

    Broadcaster<>::SendEvent(name, kQuiet);
    // b was removed during the send but still runs in it; the listener added then does not.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "b"}));

    journal.clear();
    // The meddler goes first, because another call of it would register the added listener a
    // second time. After this only that listener is left under the name.
    Broadcaster<>::DisableListener(name, {&meddler, &Meddler::RemoveLater});
    Broadcaster<>::SendEvent(name, kQuiet);
    EXPECT_EQ(journal, (std::vector<std::string>{"added"}));
    Broadcaster<>::DisableListener(name, {&added, &Listener::OnEvent});
}

struct Thrower {
    void Throw() { throw std::runtime_error("listener failed"); }
};

TEST_F(BroadcasterTest, AThrowingListenerEndsTheSendAndTheErrorReachesTheSender) {
    const std::string name = Name("fail");
    Thrower thrower;
    Broadcaster<>::EnableListener(name, {&a, &Listener::OnEvent});
    // The thrower sits between a and b, so a journal holding only "a" shows that the send stopped
    // there and never reached b.
    Broadcaster<>::EnableListener(name, {&thrower, &Thrower::Throw});
    Broadcaster<>::EnableListener(name, {&b, &Listener::OnEvent});
    // The sender gets the listener's own text, not one from the bus.
    EXPECT_EQ(ErrorText([&] { Broadcaster<>::SendEvent(name, kQuiet); }), "listener failed");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    // The table is unchanged: the next send meets the same three.
    EXPECT_EQ(BroadcasterInner::tableName().Find(name)->get()->Count(), 3u);
    Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent});
    Broadcaster<>::DisableListener(name, {&thrower, &Thrower::Throw});
    Broadcaster<>::DisableListener(name, {&b, &Listener::OnEvent});
}

struct SceneListener : engine::Component {
    // Static, so the count can still be read after the component has been freed.
    static inline int calls = 0;
    void OnRefresh() { ++calls; }
};

TEST_F(BroadcasterTest, AListenerWhoseOwnerWasDestroyedIsSkippedWithOneLogLine) {
    engine::testing::Harness harness;
    const std::string name = Name("refresh");
    // The counter outlives a single run of the test, so it is reset here.
    SceneListener::calls = 0;
    engine::Object* object = engine::Object::Create("screen");
    auto* screen = object->AddComponent<SceneListener>();
    Broadcaster<>::EnableListener(name, {screen, &SceneListener::OnRefresh});
    // a is registered behind the component, so its journal entries show that skipping the dead
    // listener does not end the send.
    Broadcaster<>::EnableListener(name, {&a, &Listener::OnEvent});

    Broadcaster<>::SendEvent(name, kQuiet);
    EXPECT_EQ(SceneListener::calls, 1);
    // Destroyed without removing its listener (and freed at the end of the frame).
    engine::Object::Destroy(object);
    harness.StepFrames(1);
    // Two sends after the destruction: the component's count stays at 1 while a reaches three
    // entries. The warning appears once, so it is not repeated with every send.
    Broadcaster<>::SendEvent(name, kQuiet);
    Broadcaster<>::SendEvent(name, kQuiet);
    EXPECT_EQ(SceneListener::calls, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "was skipped: its owner was destroyed"),
              1u);

    Broadcaster<>::DisableListener(name, {&a, &Listener::OnEvent});
    EXPECT_TRUE(BroadcasterInner::tableName().Contains(name));  // the dead one is still registered
}

TEST_F(BroadcasterTest, PrintAllListenWritesOneErrorLinePerName) {
    engine::testing::Harness harness;
    const std::string name = Name("forgotten");
    Broadcaster<int>::EnableListener(name, {&a, &Listener::OnInt});
    Broadcaster<>::PrintAllListen();
    EXPECT_TRUE(
        harness.LogLines().Contains("구독해제안된곳이 있습니다.! " + name + " Call<int> listener #1"));
    // Counted after the first print, so only lines from the second call could change it. The call
    // through Broadcaster<int> adds none, although the int listener is still registered.
    const size_t lines = harness.LogLines().Lines().size();
    Broadcaster<int>::PrintAllListen();
    EXPECT_EQ(harness.LogLines().Lines().size(), lines);
    Broadcaster<int>::DisableListener(name, {&a, &Listener::OnInt});
}

}  // namespace
