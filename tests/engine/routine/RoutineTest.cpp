// Routines: eager first step, waits on scaled and real time, frames, predicates and other routines,
// stopping by handle, by owner deactivation and destruction.
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Runs small coroutines on a Host component and checks on which frame each one goes on. The
// coroutines write to the host's trace before and after their waits, and the harness steps frames
// of 1/60 s, so a wait of n seconds should end on frame 60n. StartRoutine runs a routine up to its
// first wait, and later steps happen inside StepFrames. A routine may be owned by one component
// and still write to another's trace, which the ordering and waiting tests use.
struct Host : Component {
    std::vector<std::string> trace;
};

// The name is taken by value so that it lives in the coroutine frame. A reference to the caller's
// temporary would dangle after the first wait.
Routine Steps(Host* host, std::string name, float seconds) {
    host->trace.push_back(name + ":begin");
    co_await wait::Seconds(seconds);
    host->trace.push_back(name + ":end");
}

Routine RealSteps(Host* host, float seconds) {
    co_await wait::RealSeconds(seconds);
    host->trace.push_back("real:end");
}

// Notes the frame before each wait, so the first entry is written inside StartRoutine.
Routine Frames(Host* host, int frames) {
    for (int i = 0; i < frames; ++i) {
        host->trace.push_back("frame " + std::to_string(Time::Frame()));
        co_await wait::NextFrame();
    }
}

class RoutineTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration: the harness must come before the object, and
    // the object before its component.
    testing::Harness harness;
    Object* object = Object::Create("host");
    Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndZeroSecondsResumesLater) {
    Routine r = host->StartRoutine(Steps(host, "a", 0.0f));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"a:begin"}));
    EXPECT_TRUE(r.IsRunning());
    // A wait of zero seconds still suspends, so the end comes with the next frame and not inside
    // StartRoutine.
    harness.StepFrames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"a:begin", "a:end"}));
    EXPECT_TRUE(r.IsCompleted());
    EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutineTest, OneSecondAtSixtyFramesResumesOnTheSixtiethFrame) {
    host->StartRoutine(Steps(host, "a", 1.0f));
    harness.StepFrames(59);
    EXPECT_EQ(host->trace.size(), 1u);
    harness.StepFrames(1);
    EXPECT_EQ(host->trace.size(), 2u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsWhileRealWaitsGoOn) {
    host->StartRoutine(Steps(host, "scaled", 0.5f));
    host->StartRoutine(RealSteps(host, 0.5f));
    Time::SetScale(0.0f);
    // 40 frames are about 0.67 s of real time, enough for the real wait, while scaled time stands
    // still. After that, 15 frames at scale 2 give the scaled wait its full 0.5 s.
    harness.StepFrames(40);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"scaled:begin", "real:end"}));
    Time::SetScale(2.0f);
    harness.StepFrames(15);
    EXPECT_EQ(host->trace.back(), "scaled:end");
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInStartOrder) {
    host->StartRoutine(Steps(host, "first", 0.5f));
    Host* other = Object::Create("other")->AddComponent<Host>();
    // Started later but due earlier: both are due in the same frame after 0.5 s.
    other->StartRoutine(Steps(host, "second", 0.45f));
    host->StartRoutine(Steps(host, "third", 0.5f));
    host->trace.clear();
    // 0.45 s is exactly 27 frames. The two waits of 0.5 s end three frames later, together, and
    // resume in the order they were started.
    harness.StepFrames(27);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"second:end"}));
    host->trace.clear();
    harness.StepFrames(3);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"first:end", "third:end"}));
}

Routine WithEndAction(Host* host) {
    co_await wait::Seconds(1.0f);
    host->trace.push_back("resumed");
    host->trace.push_back("end action");
}

TEST_F(RoutineTest, DeactivationStopsForGoodAndDisablingDoesNot) {
    Routine r = host->StartRoutine(WithEndAction(host));
    object->SetActive(false);
    EXPECT_TRUE(r.IsStopped());
    object->SetActive(true);
    // Twice the length of the wait: activating the object again must not revive the stopped
    // routine.
    harness.StepFrames(120);
    EXPECT_TRUE(host->trace.empty());
    // Stopped and completed are separate outcomes; a routine cut off in its wait never counts as
    // completed.
    EXPECT_FALSE(r.IsCompleted());

    Routine kept = host->StartRoutine(WithEndAction(host));
    // Disabling the component is weaker than deactivating its object, so the routine runs to its
    // end.
    host->SetEnabled(false);
    harness.StepFrames(61);
    EXPECT_TRUE(kept.IsCompleted());
    EXPECT_EQ(host->trace, (std::vector<std::string>{"resumed", "end action"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    Routine r = host->StartRoutine(Steps(host, "a", 0.1f));
    Object::Destroy(object);
    // Stopped within the Destroy call itself, before another frame has passed. The handle can
    // still be asked afterwards.
    EXPECT_TRUE(r.IsStopped());
    harness.StepFrames(20);
    EXPECT_FALSE(r.IsCompleted());
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    Routine r = host->StartRoutine(Steps(host, "a", 0.1f));
    EXPECT_FALSE(r.IsRunning());
    // The first step did not run either. Calling Steps only creates the coroutine, and its body
    // waits to be started.
    EXPECT_TRUE(host->trace.empty());
    EXPECT_TRUE(harness.LogLines().Contains("cannot start"));
}

Routine Waiter(Host* host, Routine other) {
    // The wait yields true if the other routine ran to its end and false if it was stopped, so the
    // waiter goes on in both cases.
    bool completed = co_await other;
    host->trace.push_back(completed ? "child completed" : "child stopped");
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineReportsCompletionOrStop) {
    Routine child = host->StartRoutine(Steps(host, "child", 0.2f));
    host->StartRoutine(Waiter(host, child));
    // The child needs 12 frames; one more leaves room for the waiter to resume.
    harness.StepFrames(13);
    EXPECT_EQ(host->trace.back(), "child completed");

    Host* other = Object::Create("other")->AddComponent<Host>();
    Routine stoppedChild = other->StartRoutine(Steps(host, "child2", 5.0f));
    host->StartRoutine(Waiter(host, stoppedChild));
    // With 5 s still to go the child cannot finish by itself, so only the stop can wake the
    // waiter.
    other->StopRoutine(stoppedChild);
    harness.StepFrames(1);
    EXPECT_EQ(host->trace.back(), "child stopped");
}

Routine Nested(Host* host) {
    host->trace.push_back("outer:begin");
    // The inner routine was never passed to StartRoutine. Awaiting it starts it, and its first
    // step runs before the outer StartRoutine returns.
    co_await Steps(host, "inner", 0.1f);
    host->trace.push_back("outer:end");
}

TEST_F(RoutineTest, AwaitingAFreshRoutineStartsItOnTheSameOwner) {
    host->StartRoutine(Nested(host));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"outer:begin", "inner:begin"}));
    harness.StepFrames(7);
    EXPECT_EQ(host->trace.back(), "outer:end");
}

TEST_F(RoutineTest, PredicateThatAlreadyHoldsResumesAtOnce) {
    // The lambda captures nothing and takes its inputs as parameters, which are copied into the
    // coroutine frame. Captures would live in the lambda object and could be gone by the time the
    // routine resumes.
    auto waitFor = [](Host* h, const bool* flag) -> Routine {
        co_await wait::Until([flag] { return *flag; });
        h->trace.push_back("go");
    };
    bool flag = true;
    host->StartRoutine(waitFor(host, &flag));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"go"}));

    flag = false;
    host->StartRoutine(waitFor(host, &flag));
    // The condition is tested again as frames pass, so the routine stays put while the flag is
    // false and goes on within one frame of the change.
    harness.StepFrames(3);
    EXPECT_EQ(host->trace.size(), 1u);
    flag = true;
    harness.StepFrames(1);
    EXPECT_EQ(host->trace.size(), 2u);
}

Routine WaitForFlag(Host* host, std::shared_ptr<bool> flag, Ref<Object> watched) {
    // Owning captures: the wait is named before co_await.
    const wait::Until ready([flag, watched] { return *flag || !watched; });
    co_await ready;
    host->trace.push_back("ready");
}

TEST_F(RoutineTest, NamedWaitOwningCapturesSurvivesSuspension) {
    auto flag = std::make_shared<bool>(false);
    Object* watched = Object::Create("watched");
    host->StartRoutine(WaitForFlag(host, flag, watched));
    // Its flag is never set, so this one can end only when the watched object is gone.
    host->StartRoutine(WaitForFlag(host, std::make_shared<bool>(false), watched));
    harness.StepFrames(3);
    *flag = true;
    harness.StepFrames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"ready"}));
    Object::Destroy(watched);
    harness.StepFrames(2);
    EXPECT_EQ(host->trace.size(), 2u);
    // Both the parameter and the captured copy are released when the routine ends, which leaves
    // the test's own pointer.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    host->StartRoutine(Frames(host, 3));
    harness.StepFrames(3);
    // "frame 0" is written by StartRoutine before any frame is stepped. The third step only lets
    // the loop finish.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

Routine EndOfFrameThenFlag(Host* host, Ref<Object> watched) {
    co_await wait::EndOfFrame();
    // The object is looked at when the routine resumes, not when it starts.
    host->trace.push_back(watched ? "watched alive" : "watched gone");
}

TEST_F(RoutineTest, EndOfFrameResumesBeforeDestroyedObjectsAreFreed) {
    Object* watched = Object::Create("watched");
    host->StartRoutine(EndOfFrameThenFlag(host, watched));
    harness.GetRuntime().Step();
    EXPECT_EQ(host->trace, (std::vector<std::string>{"watched alive"}));
}

TEST_F(RoutineTest, StoppedRoutineCanBeStartedAgainFromWhereItWas) {
    Routine r = host->StartRoutine(Frames(host, 3));
    r.Stop();
    harness.StepFrames(2);
    ASSERT_EQ(host->trace.size(), 1u);
    host->StartRoutine(r);
    // The restart skips the wait it was stopped in and runs on to the next one, which adds the
    // second entry inside StartRoutine.
    EXPECT_EQ(host->trace.size(), 2u);  // continued after its wait, at once
}

TEST_F(RoutineTest, SharedWaitObjectServesManyRoutines) {
    // Static, so the lambda can use it without a capture and it outlives both routines.
    static const wait::Seconds half(0.5f);
    auto useShared = [](Host* h) -> Routine {
        co_await half;
        h->trace.push_back("done");
    };
    host->StartRoutine(useShared(host));
    harness.StepFrames(15);
    host->StartRoutine(useShared(host));
    // The first routine is due at frame 30 and the second, started at frame 15, at frame 45. If
    // the shared object held the due time itself, the second start would have moved the first.
    harness.StepFrames(15);
    EXPECT_EQ(host->trace.size(), 1u);
    harness.StepFrames(15);
    EXPECT_EQ(host->trace.size(), 2u);
}

Routine Throws(Host* host) {
    host->trace.push_back("before");
    // The wait moves the throw out of StartRoutine and into the frame loop.
    co_await wait::NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AThrowingRoutineEndsAndIsReported) {
    harness.ExpectExceptions();
    Routine r = host->StartRoutine(Throws(host));
    harness.StepFrames(2);
    EXPECT_FALSE(r.IsRunning());
    // Ending by an exception does not count as completing.
    EXPECT_FALSE(r.IsCompleted());
    ASSERT_EQ(harness.Exceptions().size(), 1u);
    EXPECT_NE(harness.Exceptions()[0].find("routine failed"), std::string::npos);
}

TEST(GlobalRoutineTest, HostlessRoutinesOutliveSceneLoads) {
    testing::Harness harness;
    harness.GetRuntime().Scenes().Register(1, "Next", [](Scene&) {});
    int ticks = 0;
    auto tick = [](int* count) -> Routine {
        while (true) {
            co_await wait::Seconds(1.0f);
            ++*count;
        }
    };
    // Started without an owner, so no object's end can stop it when the scene changes.
    Routine::StartGlobal(tick(&ticks));
    harness.GetRuntime().Scenes().Load(1);
    // Two seconds of frames, one tick for each.
    harness.StepFrames(120);
    EXPECT_EQ(ticks, 2);
}

TEST(TimedCallTest, RunsOnceAndCanBeCancelledAndDiesWithItsOwner) {
    testing::Harness harness;
    int calls = 0;
    TimedCall::Schedule(nullptr, 0.0, false, [&] { ++calls; });
    // Even a delay of zero does not call back inside Schedule; the call comes with the next frame.
    EXPECT_EQ(calls, 0);
    harness.StepFrames(1);
    EXPECT_EQ(calls, 1);

    TimedCall cancelled = TimedCall::Schedule(nullptr, 0.1, false, [&] { ++calls; });
    cancelled.Cancel();
    Object* owner = Object::Create("owner");
    owner->SetActive(false);  // deactivation does not cancel
    TimedCall::Schedule(owner, 0.1, false, [&] { calls += 10; });
    Object* doomed = Object::Create("doomed");
    TimedCall::Schedule(doomed, 0.1, false, [&] { calls += 100; });
    Object::Destroy(doomed);
    harness.StepFrames(10);
    // Each callback adds a different weight after the first call: 1 + 10 = 11 means that the
    // inactive owner's call ran. The cancelled one would have made it 12 and the destroyed owner's
    // would have added 100.
    EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace engine
