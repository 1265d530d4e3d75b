// The delayed delegate lists: game-time, frame and real-time entries, run order, RunAll and
// RemoveAll, the lazy runner, and listeners that throw.
#include "foundation/DelayedDelegates.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "foundation/DelayedDelegateRun.h"

namespace {

// Entries are added to static lists, one for each kind of delegate, and a runner component created
// on demand works through them as the harness steps frames. Because the lists are static they
// outlive each test's harness, so the fixture empties them on both sides of a test. Tests watch
// the entry count, which follows the lists directly, and the separate HasDelegates flag, which
// lags behind until a run finds nothing pending. The other tests cover RunAll and RemoveAll, which
// need no frames.
class DelayedDelegatesTest : public ::testing::Test {
protected:
    // The order matters: RemoveAll empties the lists but leaves the flag set, and the run then
    // clears it. Running first could call leftover entries whose captures belong to a finished
    // test.
    DelayedDelegatesTest() {
        DelayedDelegates::RemoveAll();
        DelayedDelegates::RunDelegates();  // clears the flag a previous test may have left
    }
    // Entries still pending hold references to locals of the test body, so they must go before
    // another test steps frames.
    ~DelayedDelegatesTest() override { DelayedDelegates::RemoveAll(); }

    engine::testing::Harness harness;
    std::vector<std::string> calls;
};

TEST_F(DelayedDelegatesTest, AGameTimeEntryRunsAtTheFirstFrameTwoSecondsOn) {
    const double start = engine::Time::Elapsed();
    double ranAt = -1;
    DelayedDelegates::Add(DelayedDelegate([&] { ranAt = engine::Time::Elapsed(); }), 2.0f);
    EXPECT_EQ(DelayedDelegates::Count(), 1u);
    // The first Add has created the runner; no test sets one up by hand.
    ASSERT_NE(DelayedDelegates::Runner(), nullptr);
    EXPECT_EQ(DelayedDelegates::Runner()->Owner()->Name(), "DelayedDelegates");

    // The 200 frames are only a limit, so that an entry that never runs fails the test and does
    // not hang it.
    ASSERT_TRUE(harness.StepUntil(200, [&] { return ranAt >= 0; }));
    // The small tolerance absorbs rounding in the summed frame times. The upper bound allows less
    // than one frame of lateness.
    EXPECT_GE(ranAt - start, 2.0 - 1e-4);
    EXPECT_LT(ranAt - start, 2.0 + harness.Clock().Step());
    EXPECT_EQ(DelayedDelegates::Count(), 0u);
    // The entry has left the list in the frame that ran it; the flag is read after one further
    // run, which finds the lists empty.
    harness.StepFrames(1);
    EXPECT_FALSE(DelayedDelegates::HasDelegates());
}

TEST_F(DelayedDelegatesTest, FrameEntriesIgnoreTheTimeScaleAndRealTimeEntriesRunThroughScaleZero) {
    engine::Time::SetScale(0.0f);
    const int64_t addFrame = engine::Time::Frame();
    int64_t skipFrame = -1;
    int64_t skipIntFrame = -1;
    int skipArg = 0;
    bool realRan = false;
    bool gameRan = false;
    DelayedDelegates::Skip(DelayedDelegate([&] { skipFrame = engine::Time::Frame(); }), 3);
    // Where a delegate takes an argument, it comes between the delegate and the delay: 42 is
    // passed on, 3 is the number of frames.
    DelayedDelegates::Skip(DelayedDelegateInt([&](int32_t v) {
                               skipIntFrame = engine::Time::Frame();
                               skipArg = v;
                           }),
                           42, 3);
    // The trailing true chooses real time; without it the same delay counts in scaled game time.
    DelayedDelegates::Add(DelayedDelegate([&] { realRan = true; }), 0.5f, true);
    DelayedDelegates::Add(DelayedDelegate([&] { gameRan = true; }), 0.5f);

    harness.StepSeconds(1.0);
    EXPECT_EQ(skipFrame, addFrame + 3);
    EXPECT_EQ(skipIntFrame, addFrame + 3);
    EXPECT_EQ(skipArg, 42);
    EXPECT_TRUE(realRan);
    EXPECT_FALSE(gameRan) << "game time stands still at scale 0";
    // What is left is the game-time entry, which the fixture's destructor removes.
    EXPECT_EQ(DelayedDelegates::Count(), 1u);
    engine::Time::SetScale(1.0f);
}

TEST_F(DelayedDelegatesTest, RunAllRunsEveryKindAtOnceAndPassesTheArguments) {
    engine::Object* object = engine::Object::Create("Target");
    auto* collider = object->AddComponent<engine::BoxCollider>();
    // The target travels as a lifetime reference, and the listener compares what it resolves to
    // with the original object.
    DelegateParameters parameters{engine::Ref<engine::Lifetime>(object)};

    // Delays of 100 seconds or frames keep every entry far from due, so whatever is called below
    // is called by RunAll.
    DelayedDelegates::Add(DelayedDelegate([&] { calls.push_back("game"); }), 100.0f);
    DelayedDelegates::Skip(DelayedDelegate([&] { calls.push_back("frame"); }), 100);
    DelayedDelegates::Add(DelayedDelegate([&] { calls.push_back("real"); }), 100.0f, true);
    DelayedDelegates::Add(DelayedDelegateParameters([&](DelegateParameters p) {
                              calls.push_back(p.param.Get() == object ? "param" : "param?");
                          }),
                          parameters, 100.0f);
    DelayedDelegates::Add(DelayedDelegateInt([&](int32_t v) { calls.push_back("int" + std::to_string(v)); }),
                          7, 100.0f);
    DelayedDelegates::Add(
        DelayedDelegateFloat([&](float v) { calls.push_back(v == 2.5f ? "float" : "float?"); }), 2.5f,
        100.0f);
    DelayedDelegates::Add(DelayedDelegateString([&](std::string v) { calls.push_back("text " + v); }),
                          std::string("hi"), 100.0f);
    // The vector is given as separate components, with the delay last.
    DelayedDelegates::Add(
        DelayedDelegateVector3([&](glm::vec3 v) { calls.push_back(v == glm::vec3(1, 2, 3) ? "v3" : "v3?"); }),
        1.0f, 2.0f, 3.0f, 100.0f);
    // The two-component form reaches its listener as a vec3 with z set to 0.
    DelayedDelegates::Add(
        DelayedDelegateVector2([&](glm::vec3 v) { calls.push_back(v == glm::vec3(4, 5, 0) ? "v2" : "v2?"); }),
        4.0f, 5.0f, 100.0f);
    DelayedDelegates::Add(DelayedDelegateSceneObject([&](engine::Object* o) {
                              calls.push_back(o == object ? "object" : "object?");
                          }),
                          object, 100.0f);
    DelayedDelegates::Add(DelayedDelegateCollider([&](engine::Collider* c) {
                              calls.push_back(c == collider ? "collider" : "collider?");
                          }),
                          collider, 100.0f);
    // Three plain entries, one each for game time, frames and real time, and eight that carry an
    // argument.
    EXPECT_EQ(DelayedDelegates::Count(), 11u);

    // No frame is stepped. The plain entries were added as game, frame, real but come out as real,
    // frame, game, so the order follows the lists and not the time of adding.
    DelayedDelegates::RunAll();
    // Kinds in their fixed order, each from its last entry to its first.
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "frame", "game", "param", "int7", "float", "text hi",
                                               "v3", "v2", "object", "collider"}));
    EXPECT_EQ(DelayedDelegates::Count(), 0u);
}

// Lambdas offer nothing to compare, so matching is tested with a component and its member
// functions.
struct DelayListener : engine::Component {
    std::vector<std::string>* calls = nullptr;
    void Hit() { calls->push_back("hit"); }
    void Other() { calls->push_back("other"); }
};

TEST_F(DelayedDelegatesTest, EntriesDueTogetherRunLastAddedFirstAndMatchByOwnerAndFunction) {
    auto* listener = engine::Object::Create("Listener")->AddComponent<DelayListener>();
    listener->calls = &calls;
    DelayedDelegates::Add(
        DelayedDelegateInt([&](int32_t v) { calls.push_back("first" + std::to_string(v)); }), 1, 0.5f);
    DelayedDelegates::Add(
        DelayedDelegateInt([&](int32_t v) { calls.push_back("second" + std::to_string(v)); }), 2, 0.5f);
    DelayedDelegates::Add(DelayedDelegate(listener, &DelayListener::Hit), 50.0f);
    DelayedDelegates::Add(DelayedDelegate(listener, &DelayListener::Hit), 60.0f);
    DelayedDelegates::Add(DelayedDelegate(listener, &DelayListener::Other), 70.0f);
    // At 0.6 s the two entries of 0.5 s are due in the same run, while those of 50 s and more stay
    // for the matching calls below.
    harness.StepSeconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"second2", "first1"}));

    calls.clear();
    // A newly built delegate is enough to find the entries: both Hit entries match whatever their
    // delays, and Other stays.
    DelayedDelegates::RunAll(DelayedDelegate(listener, &DelayListener::Hit));
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "hit"}));
    // The matching entry is taken out without being called.
    DelayedDelegates::RemoveAll(DelayedDelegate(listener, &DelayListener::Other));
    EXPECT_EQ(DelayedDelegates::Count(), 0u);
}

TEST_F(DelayedDelegatesTest, AfterRemoveAllNothingIsPendingAndNewAddsRun) {
    DelayedDelegates::Add(DelayedDelegate([&] { calls.push_back("old"); }), 0.1f);
    DelayedDelegates::Add(DelayedDelegateString([&](std::string) { calls.push_back("old text"); }),
                          std::string(), 0.1f);
    DelayedDelegates::RemoveAll();
    EXPECT_EQ(DelayedDelegates::Count(), 0u);
    EXPECT_TRUE(DelayedDelegates::HasDelegates()) << "cleared by the next run, not by RemoveAll";

    DelayedDelegates::Add(DelayedDelegate([&] { calls.push_back("new"); }), 0.1f);
    DelayedDelegates::Add(DelayedDelegateFloat([&](float) { calls.push_back("new float"); }), 1.0f, 0.1f);
    // Both new entries are due together, and the plain list is worked through before the float
    // list, which fixes the order expected below.
    harness.StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "new float"}));
}

TEST_F(DelayedDelegatesTest, PendingColliderEntriesKeepTheRunGoingAndARunnerIsRemadeAfterItsObjectDies) {
    engine::Object* object = engine::Object::Create("Wall");
    auto* collider = object->AddComponent<engine::BoxCollider>();
    bool ran = false;
    DelayedDelegates::Add(DelayedDelegateCollider([&](engine::Collider*) { ran = true; }), collider, 1.0f);
    // Half the delay has passed. The collider entry alone has to keep the flag set, or the runs
    // would stop before it is due.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(DelayedDelegates::HasDelegates());
    EXPECT_FALSE(ran);

    // Without a runner nothing runs; the next add makes one and the old entry runs with it.
    engine::Object::Destroy(DelayedDelegates::Runner()->Owner());
    // The entry is overdue by now, 1.5 s after it was added with a delay of 1 s. It waits in the
    // static list, which the runner's end does not touch.
    harness.StepSeconds(1.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(DelayedDelegates::Runner(), nullptr);
    // The empty delegate is there to bring back a runner. The old entry keeps its original due
    // time, so it runs within the next frames and does not wait another second.
    DelayedDelegates::Add(DelayedDelegate([] {}), 0.0f);
    harness.StepFrames(2);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(DelayedDelegates::HasDelegates());
}

TEST_F(DelayedDelegatesTest, AListenerThatThrowsStopsThatRunOnlyAndIsNotCalledAgain) {
    // Needed because the exception is thrown on purpose; it is collected and checked at the end.
    harness.ExpectExceptions();
    int thrown = 0;
    DelayedDelegates::Add(DelayedDelegate([&] { calls.push_back("earlier"); }), 0.0f);
    // Added last and therefore run first: the throw ends that run before the earlier entry gets
    // its turn.
    DelayedDelegates::Add(DelayedDelegate([&] {
                              ++thrown;
                              throw std::runtime_error("listener failed");
                          }),
                          0.0f);
    // Five frames leave room for the postponed entry, and would also show the throwing one being
    // called again if it had stayed in the list.
    harness.StepFrames(5);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"earlier"})) << "the rest runs in a later frame";
    EXPECT_EQ(DelayedDelegates::Count(), 0u);
    EXPECT_FALSE(harness.Exceptions().empty());
}

}  // namespace
