// Calls after frames and seconds: frames count whatever the time scale, scaled seconds hold at time
// scale 0 and real seconds do not, a count of 0 calls at once, the built routines wait to be
// started, and tags stop their pending waits.
#include "foundation/CoroutineWaitUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

using Segment = CoroutineWaitUtil::Segment;

// Waits are started through the static CoroutineWaitUtil calls, and the harness then steps
// simulated time while a shared list collects the frame number of each callback. The size of the
// list tells how often a wait fired, and its content tells when. Checks come in pairs, one step
// short of the due time and one past it, so a wait that fires early fails as surely as one that
// never fires.
class CoroutineWaitUtilTest : public ::testing::Test {
protected:
    CoroutineWaitUtil::Func Count() {
        return [this] { calls.push_back(engine::Time::Frame()); };
    }
    engine::testing::Harness harness;
    std::vector<int64_t> calls;
};

TEST_F(CoroutineWaitUtilTest, FramesAreCountedAtAnyTimeScale) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        calls.clear();
        engine::Time::SetScale(scale);
        // Taken anew in each pass, because the frame counter keeps rising across the two time
        // scales.
        const int64_t start = engine::Time::Frame();
        CoroutineWaitUtil::WaitFrame(Count(), 3, Segment::Update);
        harness.StepFrames(2);
        EXPECT_TRUE(calls.empty());
        // Four frames have now passed for a wait of three; the extra one would expose a second
        // call.
        harness.StepFrames(2);
        EXPECT_EQ(calls, (std::vector<int64_t>{start + 3}));
    }
}

TEST_F(CoroutineWaitUtilTest, NoFramesCallsAtOnce) {
    CoroutineWaitUtil::WaitFrame(Count(), 0, Segment::Update);
    // A negative count behaves like 0: the call has happened before WaitFrame returns, with no
    // frame stepped.
    CoroutineWaitUtil::WaitFrame(Count(), -2, Segment::FixedUpdate);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CoroutineWaitUtilTest, ScaledSecondsHoldAtTimeScaleZeroAndRealSecondsDoNot) {
    engine::Time::SetScale(0.0f);
    CoroutineWaitUtil::WaitSecond(Count(), 0.5f, "scaled", Segment::Update);
    CoroutineWaitUtil::WaitSecond(Count(), 0.5f, "real", Segment::RealtimeUpdate);
    harness.StepSeconds(2);
    EXPECT_EQ(calls.size(), 1u);  // the real-time one
    engine::Time::SetScale(1.0f);
    // The two seconds at scale 0 added nothing to the scaled wait: 0.4 s is still short of 0.5 s,
    // and the next 0.2 s takes it past.
    harness.StepSeconds(0.4);
    EXPECT_EQ(calls.size(), 1u);
    harness.StepSeconds(0.2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CoroutineWaitUtilTest, EverySegmentCallsOnceAfterTheDelay) {
    for (Segment segment :
         {Segment::Update, Segment::FixedUpdate, Segment::EndOfFrame, Segment::RealtimeUpdate}) {
        SCOPED_TRACE(static_cast<int>(segment));
        calls.clear();
        engine::Routine handle = CoroutineWaitUtil::WaitSecond(Count(), 0.25f, "each", segment);
        // The checks at 0.2 s and 0.3 s bracket the 0.25 s delay with enough room for segments
        // that tick at different moments.
        harness.StepSeconds(0.2);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(handle.IsRunning());
        harness.StepSeconds(0.1);
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_TRUE(handle.IsCompleted());
    }
}

TEST_F(CoroutineWaitUtilTest, KillingATagStopsItsPendingWaitsOnly) {
    CoroutineWaitUtil::WaitSecond(Count(), 0.5f, "battle", Segment::Update);
    CoroutineWaitUtil::WaitSecond(Count(), 0.5f, "battle", Segment::Update);
    engine::Routine other = CoroutineWaitUtil::WaitSecond(Count(), 0.5f, "lobby", Segment::Update);
    // The result is the number of waits stopped, so a second kill of the same tag finds none.
    EXPECT_EQ(CoroutineWaitUtil::KillWaits("battle"), 2);
    EXPECT_EQ(CoroutineWaitUtil::KillWaits("battle"), 0);
    harness.StepSeconds(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(other.IsCompleted());
    EXPECT_EQ(CoroutineWaitUtil::KillWaits("lobby"), 0);  // already ran
}

TEST_F(CoroutineWaitUtilTest, TheBuiltRoutinesRunOnlyWhenStarted) {
    // Without a segment argument the wait is returned unstarted, so even a count of 0 stays silent
    // until StartGlobal.
    engine::Routine frames = CoroutineWaitUtil::WaitFrame(Count(), 0);
    engine::Routine seconds = CoroutineWaitUtil::WaitSecond(Count(), 0.1f);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(calls.empty());
    engine::Routine::StartGlobal(frames);
    engine::Routine::StartGlobal(seconds);
    // The zero-frame routine finishes inside StartGlobal, while the 0.1 s one counts from its
    // start and not from when it was built.
    EXPECT_EQ(calls.size(), 1u);
    harness.StepSeconds(0.2);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
