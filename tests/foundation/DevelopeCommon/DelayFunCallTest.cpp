// The delayed function-call pools: full pools, overlap rules, re-registration, time scale 0, slots
// that stay taken, run order within an update, and callbacks that throw.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/DelayFunCallNoScale.h"
#include "foundation/DevelopeCommon/DelayFunCallScale.h"
#include "foundation/DevelopeCommon/DelayFunCallScaleResetable.h"
#include "foundation/DevelopeCommon/DelayFunCallTimeChange.h"

namespace DevelopeCommon {
namespace {

// Compares whole messages, so a line that merely contains the text does not count.
bool Logged(engine::testing::Harness& h, const std::string& text) {
    for (const auto& line : h.LogLines().Lines())
        if (line.message == text) return true;
    return false;
}

// Fills in only int1, the field that Recorder writes down, so the number identifies a request in
// the results.
DelayParam WithInt(int value) {
    DelayParam param;
    param.int1 = value;
    return param;
}

class DelayFunCallTest : public ::testing::Test {
protected:
    // Puts the pool on a new object of its own, so a test can hold several pools side by side.
    template <class T>
    T* Make() {
        return engine::Object::Create("Delays")->AddComponent<T>();
    }
    // Each call makes a callback that counts as a different one to the pools. A test about overlap
    // or replacement must therefore keep one in a variable and pass that same one again.
    DelayFunCallback Recorder() {
        return DelayFunCallback([this](DelayParam p) { calls.push_back(p.int1); });
    }
    engine::testing::Harness harness;
    std::vector<int> calls;
};

TEST_F(DelayFunCallTest, TheFiftyFirstPendingRealTimeCallIsRefusedUntilASlotHasRun) {
    auto* pool = Make<DelayFunCallNoScale>();
    EXPECT_EQ(DelayFunCallNoScale::Inst(), pool);
    // Request 0 is due after 0.1 s and the other 49 after 10 s, so a step of half a second frees
    // exactly one of the 50 slots.
    pool->CallBack(Recorder(), 0.1f, WithInt(0), true);
    for (int i = 1; i < 50; ++i)
        pool->CallBack(Recorder(), 10.0f, WithInt(i), true);
    EXPECT_EQ(pool->PendingCount(), 50u);
    // A delay of zero does not help: with 50 calls pending the request is dropped and logged, not
    // queued for later.
    pool->CallBack(Recorder(), 0.0f, WithInt(51), true);
    EXPECT_TRUE(Logged(harness, "DelayFunCallNoScale is Full"));

    engine::Time::SetScale(0.0f);  // real time runs on
    harness.StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<int>{0}));
    // Fits now, because request 0 has run and given its slot back.
    pool->CallBack(Recorder(), 0.0f, WithInt(52), true);
    harness.StepFrames(2);
    EXPECT_EQ(calls, (std::vector<int>{0, 52})) << "the refused request never runs";
    engine::Time::SetScale(1.0f);
}

TEST_F(DelayFunCallTest, WithoutOverlapOnlyTheFirstPendingSlotOfTheCallbackIsCancelled) {
    auto* pool = Make<DelayFunCallNoScale>();
    const DelayFunCallback callback = Recorder();
    pool->CallBack(callback, 1.0f, WithInt(1), true);
    pool->CallBack(callback, 1.0f, WithInt(2), true);
    // With the last argument false, the first pending slot of this callback is cancelled, here the
    // one with value 1. The slot with value 2 stays, so two are pending afterwards, not one.
    pool->CallBack(callback, 1.0f, WithInt(3), false);
    EXPECT_EQ(pool->PendingCount(), 2u);
    harness.StepSeconds(1.5);
    // Slot 0 was cancelled and taken again by the third request; slots run from the last one.
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));

    calls.clear();
    // Slot 1 is the highest one still holding this callback. Its value 2 is delivered again
    // although that call has already run.
    pool->Clear(callback);
    EXPECT_EQ(calls, (std::vector<int>{2}))
        << "Clear runs the last slot holding the callback, pending or not";
}

TEST_F(DelayFunCallTest, ScaledCallsReplaceTheEarlierRequestAndHoldAtScaleZero) {
    auto* pool = Make<DelayFunCallScale>();
    const DelayFunCallback callback = Recorder();
    pool->CallBack(callback, 0.2f, WithInt(1));
    // The overload with the callback last reaches the same slots: it replaces the request above,
    // so only value 2 arrives.
    pool->CallBack(0.3f, WithInt(2), callback);
    EXPECT_EQ(pool->PendingCount(), 1u);
    harness.StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<int>{2}));

    calls.clear();
    engine::Time::SetScale(0.0f);
    // Two separate callbacks, so neither replaces the other. At scale 0 the zero delay is already
    // over and runs in the next frame, while 0.1 s never passes.
    pool->CallBack(Recorder(), 0.1f, WithInt(3));
    pool->CallBack(Recorder(), 0.0f, WithInt(4));
    harness.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{4}));
    harness.StepSeconds(2.0);
    EXPECT_EQ(calls, (std::vector<int>{4})) << "a positive delay never ends at scale 0";
    engine::Time::SetScale(1.0f);
    // Drops the request with value 3, which is still waiting because no scaled time has passed.
    pool->ClearAll();
    EXPECT_EQ(pool->PendingCount(), 0u);
}

TEST_F(DelayFunCallTest, WithinOneUpdateSlotsRunFromTheHighestIndex) {
    auto* scale = Make<DelayFunCallScale>();
    auto* resetable = Make<DelayFunCallScaleResetable>();
    // A new recorder in each round is essential: this pool replaces an earlier request of the same
    // callback, which would leave only the last value.
    for (int i = 0; i < 3; ++i)
        scale->CallBack(Recorder(), 0.0f, WithInt(i));
    harness.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 0}));

    calls.clear();
    const DelayFunCallback callback = Recorder();
    resetable->CallBack(callback, 0.0f, WithInt(10), true);
    resetable->CallBack(callback, 0.0f, WithInt(11), true);
    // Cancels value 10 in slot 0 and takes that slot for 12. Slot 1 with value 11 runs first, as
    // the higher index, which gives 11, 12.
    resetable->CallBack(callback, 0.0f, WithInt(12), false);
    harness.StepFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 12}));
    resetable->CallBack(callback, 1.0f, WithInt(13), true);
    // The pending call is dropped, not run early: value 13 never shows up in the next 1.5 s.
    resetable->Reset();
    harness.StepSeconds(1.5);
    EXPECT_EQ(calls, (std::vector<int>{11, 12}));
}

TEST_F(DelayFunCallTest, TimeChangeSlotsStayTakenAfterTheirCallUntilReleased) {
    auto* pool = Make<DelayFunCallTimeChange>();
    DelayFunCallTimeChangeNode* first = pool->CallBack(2.0f, WithInt(1), Recorder());
    ASSERT_NE(first, nullptr);
    // The test moves this node forward by hand; no frame is stepped. 1.5 s leaves the delay of 2 s
    // open, the next 0.5 s completes it, and the 5 s after that cause no second call.
    first->Process(1.5f);
    EXPECT_TRUE(calls.empty());
    first->Process(0.5f);
    first->Process(5.0f);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "called once, then no longer pending";
    EXPECT_TRUE(first->is_lock);

    // Takes the other 99 slots and runs each call. Together with the first node that makes 100
    // taken slots and none pending, and the pool is still full.
    for (int i = 1; i < 100; ++i) {
        DelayFunCallTimeChangeNode* slot = pool->CallBack(0.0f, WithInt(100 + i), Recorder());
        ASSERT_NE(slot, nullptr);
        slot->Process(0.0f);
    }
    EXPECT_EQ(pool->CallBack(0.0f, WithInt(0), Recorder()), nullptr);
    EXPECT_TRUE(Logged(harness, "DelayFunCallScale is Full"));

    // Only the release frees the slot; having run does not. The next request then gets the very
    // same node back.
    first->ReleaseLock();
    EXPECT_EQ(pool->CallBack(1.0f, WithInt(7), Recorder()), first) << "the first free slot is taken again";
    pool->ReleaseLockAll();
    EXPECT_EQ(pool->LockedCount(), 0u);
}

TEST_F(DelayFunCallTest, ACallbackThatThrowsIsNotCalledAgain) {
    // Has to come before the frames, since two of the callbacks throw while the harness is
    // stepping.
    harness.ExpectExceptions();
    int thrown = 0;
    const DelayFunCallback fails([&](DelayParam) {
        // Counted before the throw, so a failed call is included.
        ++thrown;
        throw std::runtime_error("callback failed");
    });
    Make<DelayFunCallNoScale>()->CallBack(fails, 0.0f, {}, true);
    Make<DelayFunCallScale>()->CallBack(fails, 0.0f, {});
    harness.StepFrames(5);
    // One call in each of the two pools over five frames. A pool that kept the failed request
    // pending would add a call per frame.
    EXPECT_EQ(thrown, 2);

    DelayFunCallTimeChangeNode* slot = Make<DelayFunCallTimeChange>()->CallBack(0.0f, {}, fails);
    // Here the test calls the node directly, so the exception comes straight back to it. The slot
    // is no longer pending even so, and the second Process adds no call.
    EXPECT_THROW(slot->Process(1.0f), std::runtime_error);
    slot->Process(1.0f);
    EXPECT_EQ(thrown, 3);
}

}  // namespace
}  // namespace DevelopeCommon
