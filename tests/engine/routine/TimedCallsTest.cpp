// Named timed calls: once and repeating, the meaning of a zero delay, order within a frame,
// cancelling by name, surviving disable and deactivation, ending with the owner's destruction.
#include "engine/routine/TimedCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Drives the timed-call functions through a fixture whose harness steps frames by hand, so each
// due time becomes an exact frame number. A test schedules lambdas or a member function on a
// component, steps some frames, and compares the trace, where each note carries the frame it ran
// in. The harness is declared first in the fixture, so it exists before the object and its
// component are created and outlives the test body.
struct Trap : Component {
    std::vector<std::string>* trace = nullptr;
    int ticks = 0;
    void Tick() { ++ticks; }
};

class TimedCallsTest : public ::testing::Test {
protected:
    testing::Harness harness;  // 60 frames per second
    std::vector<std::string> trace;
    Object* object = Object::Create("trap");
    Trap* trap = object->AddComponent<Trap>();

    void Note(const std::string& text) { trace.push_back(text + "@" + std::to_string(Time::Frame())); }
};

TEST_F(TimedCallsTest, OnceAfterADelayOfScaledTime) {
    TimedCalls::Invoke(*trap, "StopFire", 0.5f, [&] { Note("stop"); });
    EXPECT_TRUE(TimedCalls::IsPending(*trap, "StopFire"));
    harness.StepFrames(29);
    EXPECT_TRUE(trace.empty());
    harness.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"stop@30"}));
    EXPECT_FALSE(TimedCalls::IsPending(*trap, "StopFire"));
    // Held at time scale 0, doubled at 2.
    TimedCalls::Invoke(*trap, "Again", 0.5f, [&] { Note("again"); });
    // The 60 frames at scale 0 add no scaled time, so the call still needs its full 0.5 s. At
    // scale 2, 15 frames give 15/60 * 2 = 0.5 s, hence frame 30 + 60 + 15 = 105.
    Time::SetScale(0.0f);
    harness.StepFrames(60);
    EXPECT_EQ(trace.size(), 1u);
    Time::SetScale(2.0f);
    harness.StepFrames(15);
    EXPECT_EQ(trace.back(), "again@105");
}

TEST_F(TimedCallsTest, ADelayOfZeroRunsInTheNextFrameNeverInsideTheCall) {
    TimedCalls::Invoke(*trap, "Now", 0.0f, [&] { Note("now"); });
    TimedCalls::InvokeRepeating(*trap, "Tick", 0.0f, 0.5f, [&] { Note("tick"); });
    EXPECT_TRUE(trace.empty());
    harness.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"now@1", "tick@1"}));
    // The interval counts from the time it was asked for, not from the frame it first ran in.
    harness.StepFrames(29);
    EXPECT_EQ(trace.back(), "tick@30");
}

TEST_F(TimedCallsTest, RepeatingCallKeepsItsTimesAndCancelsByName) {
    TimedCalls::InvokeRepeating(*trap, "OnHitByTick", 0.25f, 0.5f, [&] { Note("hit"); });
    // The first run is due at 0.25 s, frame 15, and each later one 0.5 s or 30 frames on: 45, then
    // 75.
    harness.StepFrames(75);
    EXPECT_EQ(trace, (std::vector<std::string>{"hit@15", "hit@45", "hit@75"}));
    EXPECT_EQ(TimedCalls::Cancel(*trap, "Other"), 0);
    EXPECT_EQ(TimedCalls::Cancel(*trap, "OnHitByTick"), 1);
    harness.StepFrames(60);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(TimedCalls::IsPending(*trap));
}

TEST_F(TimedCallsTest, ARepeatingCallRunsAtMostOncePerFrame) {
    harness.Clock().SetStep(0.1);  // frames longer than the interval
    // By the first frame, at 0.1 s, the times 0.03, 0.06 and 0.09 have all passed, yet the call
    // runs once. Missed repetitions are dropped, not caught up, so 4 frames give 4 runs.
    TimedCalls::InvokeRepeating(*trap, "Tick", 0.03f, 0.03f, [&] { ++trap->ticks; });
    harness.StepFrames(4);
    EXPECT_EQ(trap->ticks, 4);
}

TEST_F(TimedCallsTest, ACallMayCancelItsOwnRepetition) {
    // The entry is removed while its own callback is running. Without the cancel, the 60 frames
    // would bring far more than two ticks.
    TimedCalls::InvokeRepeating(*trap, "Tick", 0.1f, 0.1f, [&] {
        if (++trap->ticks == 2) TimedCalls::Cancel(*trap, "Tick");
    });
    harness.StepFrames(60);
    EXPECT_EQ(trap->ticks, 2);
}

TEST_F(TimedCallsTest, CallsDueInOneFrameRunInSchedulingOrder) {
    Trap* other = Object::Create("other")->AddComponent<Trap>();
    TimedCalls::Invoke(*trap, "a", 0.5f, [&] { Note("a"); });
    // 0.495 s is 29.7 frames, so it first counts as due in frame 30, together with "a". The order
    // of the requests decides, not the due time, and it holds across different owners.
    TimedCalls::Invoke(*other, "b", 0.495f, [&] { Note("b"); });  // due earlier, but in the same frame
    harness.StepFrames(30);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@30", "b@30"}));
}

TEST_F(TimedCallsTest, SeveralCallsMayShareANameAndCancelTogether) {
    TimedCalls::Invoke(*trap, "Pop", 0.1f, [&] { Note("1"); });
    TimedCalls::Invoke(*trap, "Pop", 0.2f, [&] { Note("2"); });
    TimedCalls::Invoke(*trap, "Keep", 0.2f, [&] { Note("keep"); });
    // The return value is the number of calls removed; "Keep" has the same owner and must stay,
    // running at 0.2 s, frame 12.
    EXPECT_EQ(TimedCalls::Cancel(*trap, "Pop"), 2);
    harness.StepFrames(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"keep@12"}));
}

TEST_F(TimedCallsTest, ANamedCallSurvivesDisablingAndEndsWithDestruction) {
    // An interval of 0.1 s is 6 frames, so each block of 6 steps below must add exactly one tick,
    // whatever the enabled or active state.
    TimedCalls::InvokeRepeating(*trap, "Tick", &Trap::Tick, 0.1f, 0.1f);
    harness.StepFrames(6);
    EXPECT_EQ(trap->ticks, 1);
    trap->SetEnabled(false);
    harness.StepFrames(6);
    EXPECT_EQ(trap->ticks, 2);
    object->SetActive(false);
    harness.StepFrames(6);
    EXPECT_EQ(trap->ticks, 3);
    EXPECT_TRUE(TimedCalls::IsPending(*trap, "Tick"));
    object->SetActive(true);

    int calls = 0;
    // The interval is shorter than a frame, so this call would run again in every frame after the
    // first if it outlived its owner. "Late" adds 100 so that a stray run of it can't be mistaken
    // for a repetition.
    TimedCalls::InvokeRepeating(*trap, "Count", 0.0f, 0.01f, [&] { ++calls; });
    TimedCalls::Invoke(*trap, "Late", 0.05f, [&] { calls += 100; });
    harness.StepFrames(1);
    EXPECT_EQ(calls, 1);
    Object::Destroy(object);
    EXPECT_FALSE(TimedCalls::IsPending(*trap, "Count"));  // at once, before the memory goes
    harness.StepFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedCallsTest, RealTimeCallsRunThroughTimeScaleZero) {
    Time::SetScale(0.0f);
    // The last argument selects real time: the 30 frames count as 0.5 s although scaled time
    // stands still.
    TimedCalls::Invoke(
        *trap, "Cooler", 0.5f, [&] { Note("cool"); }, true);
    harness.StepFrames(30);
    EXPECT_EQ(trace, (std::vector<std::string>{"cool@30"}));
}

TEST_F(TimedCallsTest, BadRequestsAreRefusedWithAnError) {
    // A zero interval, an empty name and a null function each return false, log one error and
    // leave nothing pending.
    EXPECT_FALSE(TimedCalls::InvokeRepeating(*trap, "Tick", 0.0f, 0.0f, [] {}));
    EXPECT_FALSE(TimedCalls::Invoke(*trap, "", 1.0f, [] {}));
    EXPECT_FALSE(TimedCalls::Invoke(*trap, "Empty", 1.0f, nullptr));
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Error), 3u);
    EXPECT_FALSE(TimedCalls::IsPending(*trap));
    // Negative delays count as 0.
    EXPECT_TRUE(TimedCalls::Invoke(*trap, "Soon", -3.0f, [&] { Note("soon"); }));
    harness.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"soon@1"}));
}

TEST_F(TimedCallsTest, CopiesOfAnObjectDoNotInheritPendingCalls) {
    TimedCalls::Invoke(*trap, "Once", 0.1f, [&] { Note("original"); });
    Object* copy = Object::Instantiate(*object);
    EXPECT_FALSE(TimedCalls::IsPending(*copy->GetComponent<Trap>()));
    // The single call found here shows that copying left the original's entry in place.
    EXPECT_EQ(TimedCalls::CancelAll(*trap), 1);
}

}  // namespace
}  // namespace engine
