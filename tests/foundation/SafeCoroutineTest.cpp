// Guarded routines: replacement without the old end action, stop, start with no routine, a
// deactivated host, an end action that starts the next routine, and the guard's own end.
#include "foundation/SafeCoroutine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

// Drives SafeCoroutine guards on a component host and observes how far their routines get. The
// fixture makes an object that carries the host; the tests hand a guard a frame-counting routine,
// usually with an end action that appends a letter to a list, and then step the harness. The tick
// counters show for how many frames a routine was resumed, and the letters show which end actions
// ran and in what order.
struct Host : engine::Component {};

// Counts its frames into *ticks, then ends.
engine::Routine CountFrames(int frames, int* ticks) {
    // With frames at 0 the loop never suspends, so the routine ends within its start.
    for (int i = 0; i < frames; ++i) {
        co_await engine::wait::NextFrame();
        ++*ticks;
    }
}

class SafeCoroutineTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the harness exists before the object is created,
    // and object is set before host reads it.
    SafeCoroutineTest() : object(engine::Object::Create("Host")), host(object->AddComponent<Host>()) {}
    engine::testing::Harness harness;
    engine::Object* object;
    Host* host;
    std::vector<std::string> ends;
    int ticksA = 0;
    int ticksB = 0;
};

TEST_F(SafeCoroutineTest, ReplacementStopsTheOldRoutineWithoutItsEndAction) {
    SafeCoroutine guard(host, CountFrames(10, &ticksA), [this] { ends.push_back("A"); });
    EXPECT_TRUE(guard.isRunning());
    harness.StepFrames(2);
    guard.StartCoroutine(CountFrames(3, &ticksB), [this] { ends.push_back("B"); });
    harness.StepFrames(10);
    EXPECT_EQ(ticksA, 2);
    EXPECT_EQ(ticksB, 3);
    EXPECT_EQ(ends, (std::vector<std::string>{"B"}));
    EXPECT_FALSE(guard.isRunning());
}

TEST_F(SafeCoroutineTest, StopAndAStartWithoutRoutineLeaveItIdle) {
    SafeCoroutine guard(host);
    EXPECT_FALSE(guard.isRunning());
    guard.StartCoroutine(CountFrames(10, &ticksA), [this] { ends.push_back("A"); });
    harness.StepFrames(1);
    // An empty routine still stops the one held, and the end action passed with it is dropped.
    guard.StartCoroutine(engine::Routine(), [this] { ends.push_back("none"); });
    EXPECT_FALSE(guard.isRunning());
    guard.StartCoroutine(CountFrames(10, &ticksB), [this] { ends.push_back("B"); });
    // Stopped before any frame is stepped, so ticksB stays 0.
    guard.StopCoroutine();
    harness.StepFrames(12);
    EXPECT_EQ(ticksA, 1);
    EXPECT_EQ(ticksB, 0);
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(guard.isRunning());
}

TEST_F(SafeCoroutineTest, ADeactivatedHostCutsTheRoutineOffAndKeepsItHeld) {
    SafeCoroutine guard(host, CountFrames(10, &ticksA), [this] { ends.push_back("A"); });
    harness.StepFrames(2);
    object->SetActive(false);
    harness.StepFrames(12);
    EXPECT_EQ(ticksA, 2);
    // isRunning tells that a routine is held, not that it still advances.
    EXPECT_TRUE(guard.isRunning());
    EXPECT_TRUE(ends.empty());
    // Inactive: StartIfActive does nothing; active again, it replaces the cut-off routine.
    guard.StartIfActive(CountFrames(1, &ticksB));
    EXPECT_EQ(ticksB, 0);
    object->SetActive(true);
    guard.StartIfActive(CountFrames(1, &ticksB));
    harness.StepFrames(2);
    EXPECT_EQ(ticksB, 1);
    EXPECT_FALSE(guard.isRunning());
}

TEST_F(SafeCoroutineTest, AnEndActionMayStartTheNextRoutine) {
    SafeCoroutine guard(host);
    guard.StartCoroutine(CountFrames(1, &ticksA), [&] {
        ends.push_back("A");
        guard.StartCoroutine(CountFrames(2, &ticksB), [this] { ends.push_back("B"); });
    });
    // A ticks and ends in the first frame; B needs two more, so it is still held here.
    harness.StepFrames(2);
    EXPECT_TRUE(guard.isRunning());  // the routine started by A's end action is held
    harness.StepFrames(3);
    EXPECT_EQ(ends, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ticksB, 2);
    EXPECT_FALSE(guard.isRunning());
}

TEST_F(SafeCoroutineTest, ARoutineThatEndsAtOnceCallsItsEndActionInTheStart) {
    SafeCoroutine guard(host, CountFrames(0, &ticksA), [this] { ends.push_back("A"); });
    EXPECT_EQ(ends, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(guard.isRunning());
}

TEST_F(SafeCoroutineTest, AGuardThatGoesAwayStopsItsRoutine) {
    auto guard =
        std::make_unique<SafeCoroutine>(host, CountFrames(10, &ticksA), [this] { ends.push_back("A"); });
    harness.StepFrames(1);
    // Nine of the ten frames are still due; neither they nor the end action may happen after this.
    guard.reset();
    harness.StepFrames(5);
    EXPECT_EQ(ticksA, 1);
    EXPECT_TRUE(ends.empty());
}

}  // namespace
