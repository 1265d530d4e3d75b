// One routine per component: replacement, completion, the recovery on enable after a deactivation
// (and none without it), and the reuse of an existing component.
#include "foundation/MonoCoroutine.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

// Counts its frames into *ticks, then ends.
engine::Routine TickFrames(int frames, int* ticks) {
    // The wait comes before the count, so a routine cut off while waiting has counted only the
    // frames it came back from. The int behind ticks must outlive the routine.
    for (int i = 0; i < frames; ++i) {
        co_await engine::wait::NextFrame();
        ++*ticks;
    }
}

class MonoCoroutineTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the harness exists before
    // Object::Create runs, and object is set before mono uses it.
    MonoCoroutineTest() : object(engine::Object::Create("Host")), mono(MonoCoroutine::Create(object, true)) {}
    engine::testing::Harness harness;
    engine::Object* object;
    MonoCoroutine* mono;
    int ticksA = 0;
    int ticksB = 0;
};

TEST_F(MonoCoroutineTest, ANewRoutineReplacesTheOldAndCompletionForgetsIt) {
    mono->StartMonoCoroutine(TickFrames(10, &ticksA), false);
    harness.StepFrames(2);
    // Cuts off the first routine, so ticksA stays at 2 of its 10 frames. The returned wrapper
    // completes along with the new routine.
    engine::Routine wrapper = mono->StartMonoCoroutine(TickFrames(3, &ticksB), false);
    EXPECT_TRUE(mono->isRunning());
    harness.StepFrames(10);
    EXPECT_EQ(ticksA, 2);
    EXPECT_EQ(ticksB, 3);
    EXPECT_FALSE(mono->isRunning());
    EXPECT_TRUE(wrapper.IsCompleted());
}

TEST_F(MonoCoroutineTest, EnablingAgainRecoversACutOffRoutineFromTheStepItReached) {
    mono->StartMonoCoroutine(TickFrames(5, &ticksA), true);
    harness.StepFrames(2);
    object->SetActive(false);
    harness.StepFrames(5);
    EXPECT_EQ(ticksA, 2);
    // Tells that a routine is still held, not that it advances: the five frames above added no
    // ticks.
    EXPECT_TRUE(mono->isRunning());
    object->SetActive(true);
    harness.StepFrames(10);
    EXPECT_EQ(ticksA, 5);  // not started over: it would have counted 7
    EXPECT_FALSE(mono->isRunning());
}

TEST_F(MonoCoroutineTest, WithoutRecoveryACutOffRoutineStaysStopped) {
    mono->StartMonoCoroutine(TickFrames(5, &ticksA), false);
    harness.StepFrames(2);
    object->SetActive(false);
    object->SetActive(true);
    harness.StepFrames(10);
    EXPECT_EQ(ticksA, 2);
    // The cut-off routine is kept even without recovery, which lets the later enable carry it on
    // from 2 to 5.
    EXPECT_TRUE(mono->isRunning());
    // Switched on later, the next enable recovers it.
    mono->setRecoverOnEnable(true);
    object->SetActive(false);
    object->SetActive(true);
    harness.StepFrames(10);
    EXPECT_EQ(ticksA, 5);
}

TEST_F(MonoCoroutineTest, AStoppedRoutineIsNotRecovered) {
    mono->StartMonoCoroutine(TickFrames(5, &ticksA), true);
    harness.StepFrames(1);
    // Unlike a deactivation, this lets go of the routine, so enabling finds nothing to recover.
    mono->StopMonoCoroutine();
    object->SetActive(false);
    object->SetActive(true);
    harness.StepFrames(10);
    EXPECT_EQ(ticksA, 1);
    EXPECT_FALSE(mono->isRunning());
}

TEST_F(MonoCoroutineTest, CreateReusesOnlyWhenAsked) {
    EXPECT_EQ(MonoCoroutine::Create(object, true), mono);
    MonoCoroutine* second = MonoCoroutine::Create(object, false);
    EXPECT_NE(second, mono);
    second->StartMonoCoroutine(TickFrames(5, &ticksB), true);
    // Comes before any frame has passed, so the second routine never returns from its first wait
    // and ticksB stays 0.
    MonoCoroutine::DestroyAll(object);
    harness.StepFrames(6);
    EXPECT_EQ(ticksB, 0);
    EXPECT_EQ(object->GetComponent<MonoCoroutine>(), nullptr);
}

}  // namespace
