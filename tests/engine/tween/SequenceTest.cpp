// Sequences: append, join, insert, callbacks at times, intervals, loops (restart and yoyo), a kept
// sequence restarted (the hit flash), completion by a kill, nested tweens of destroyed objects.
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Builds sequences from simple linear tweens, steps the harness to chosen frames and compares the
// driven values and the recorded callbacks. Each test gets two fresh values and an empty trace
// from the fixture; callbacks push onto the trace, so its order shows the order in which they ran.
// Nested tweens read their start when their turn comes, which lets several of them share one
// value. Later tests cover restarting, killing and destroyed targets.
struct Value {
    float value = 0;
};

// Holds v by reference, so the value must outlive the tween. The linear ease keeps the expected
// numbers proportional to time: half the duration gives half the change.
Tween To(Value& v, float end, float seconds) {
    return Tween::Float([&v] { return v.value; }, [&v](float x) { v.value = x; }, end, seconds)
        .SetEase(Ease::Linear);
}

class SequenceTest : public ::testing::Test {
protected:
    testing::Harness harness;  // 60 frames per second
    Value a;
    Value b;
    std::vector<std::string> trace;
};

TEST_F(SequenceTest, AppendedTweensOnOneValueFollowOnFromEachOther) {
    Sequence::Create().Append(To(a, 1.0f, 0.5f)).Append(To(a, 3.0f, 0.5f));
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    harness.StepFrames(15);
    // At frame 45 the second tween is 0.25 s into its 0.5 s, half way from 1 to 3.
    EXPECT_NEAR(a.value, 2.0f, 1e-4f);  // the second starts from where the first ended
    harness.StepFrames(15);
    EXPECT_FLOAT_EQ(a.value, 3.0f);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(SequenceTest, JoinRunsAlongsideAndInsertPlacesAtATime) {
    Sequence seq = Sequence::Create();
    // Join starts b together with the last appended tween, at 0 s. The inserted tween runs from
    // 1.5 s to 2.0 s, so it stretches the sequence from 1 s to 2 s.
    seq.Append(To(a, 1.0f, 1.0f)).Join(To(b, 2.0f, 0.5f)).Insert(1.5f, To(b, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    harness.StepFrames(30);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.value, 2.0f);
    harness.StepFrames(60);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    // Frame 90 is 1.5 s, where the inserted tween begins. Until then b keeps the end value of the
    // joined one.
    EXPECT_FLOAT_EQ(b.value, 2.0f);
    harness.StepFrames(15);
    // At 1.75 s the inserted tween is half way from 2 to 0.
    EXPECT_NEAR(b.value, 1.0f, 1e-4f);
}

TEST_F(SequenceTest, InsertedCallbacksFireOnceAtTheirTime) {
    // The middle callback records whether a had already moved when it ran: "half:1" requires the
    // tween to be updated before the callback of the same frame. The limit of 0.49 leaves room for
    // rounding.
    Sequence::Create()
        .Append(To(a, 1.0f, 1.0f))
        .InsertCallback(0.0f, [&] { trace.push_back("start"); })
        .InsertCallback(0.5f, [&] { trace.push_back("half:" + std::to_string(a.value >= 0.49f)); })
        .AppendCallback([&] { trace.push_back("end"); })
        .OnComplete([&] { trace.push_back("complete"); });
    // Frame 29 is about 0.483 s, the last frame before the callback at 0.5 s.
    harness.StepFrames(29);
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    harness.StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "half:1"}));
    harness.StepFrames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "half:1", "end", "complete"}));
}

TEST_F(SequenceTest, CallbacksInOneLongFrameRunInTimelineOrder) {
    // The later callback is inserted first on purpose, so that the expected order can only come
    // from the times and not from the order of the calls.
    Sequence::Create()
        .InsertCallback(0.3f, [&] { trace.push_back("0.3"); })
        .InsertCallback(0.1f, [&] { trace.push_back("0.1"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { trace.push_back("end"); });
    Tweens::KillAll(true);  // jumping to the end passes every callback
    EXPECT_EQ(trace, (std::vector<std::string>{"0.1", "0.3", "end"}));
}

TEST_F(SequenceTest, IntervalsDelayWhatFollows) {
    // The prepended interval shifts everything already in the sequence: 0.5 s plus 0.5 s of
    // waiting puts the tween between 1.0 s and 1.5 s.
    Sequence::Create().AppendInterval(0.5f).Append(To(a, 1.0f, 0.5f)).PrependInterval(0.5f);
    harness.StepFrames(59);
    EXPECT_EQ(a.value, 0.0f);
    // Frame 75 is 1.25 s, half way through the tween.
    harness.StepFrames(16);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsRunEachPassFromTheStartAndFireCallbacksPerPass) {
    int calls = 0;
    int completes = 0;
    Sequence::Create()
        .Append(To(a, 1.0f, 0.5f))
        .InsertCallback(0.25f, [&] { ++calls; })
        .SetLoops(3)
        .OnComplete([&] { ++completes; });
    // That is 0.75 s, also the moment of the second callback: 0.5 s for the first pass plus 0.25
    // s. Each pass sets a back to 0 first, so it reads 0.5 again.
    harness.StepFrames(45);  // middle of the second pass
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_EQ(calls, 2);
    // Three passes take 90 frames. The remaining 15 would show a fourth pass or a second
    // completion.
    harness.StepFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
}

TEST_F(SequenceTest, YoyoPlaysBackwardsWithoutRepeatingTheTurningCallbacks) {
    // The callback at 1 sits on the turning point and runs once, not again as the way back begins.
    // The one at 0.5 is passed in both directions, and the one at 0 does not run again on arrival.
    Sequence::Create()
        .Append(To(a, 1.0f, 0.5f))
        .Append(To(b, 1.0f, 0.5f))
        .InsertCallback(0.0f, [&] { trace.push_back("0"); })
        .InsertCallback(0.5f, [&] { trace.push_back("0.5"); })
        .InsertCallback(1.0f, [&] { trace.push_back("1"); })
        .SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the playhead is back at 0.75 s, so b is half undone and a has not begun to go
    // back.
    harness.StepFrames(75);  // a quarter of the way back
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
    harness.StepFrames(60);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"0", "0.5", "1", "0.5"}));
}

TEST_F(SequenceTest, AKeptSequenceRestartsFromItsStart) {
    // The hit flash: to red, then back to white; kept, and restarted on every hit.
    Color color = Color::White();
    auto get = [&] { return color; };
    auto set = [&](Color c) { color = c; };
    Sequence flash = Sequence::Create()
                         .Append(Tween::ColorTo(get, set, Color::Red(), 0.05f))
                         .Append(Tween::ColorTo(get, set, Color::White(), 0.05f))
                         .SetAutoKill(false);
    // Each half of the flash lasts 3 frames. Green falls from 1 to 0 on the way to red, so it
    // shows how far the first half has come.
    harness.StepFrames(2);
    EXPECT_LT(color.g, 0.5f);
    flash.Restart();  // a second hit while the first flash runs
    // The restart writes the start color itself, before another frame runs.
    EXPECT_EQ(color, Color::White());
    harness.StepFrames(3);
    EXPECT_EQ(color, Color::Red());
    harness.StepFrames(6);
    EXPECT_EQ(color, Color::White());
    // With automatic killing off, the finished sequence stays usable for the next restart and
    // needs the explicit kill at the end.
    EXPECT_TRUE(flash.IsActive());
    flash.Restart();
    harness.StepFrames(20);
    EXPECT_EQ(color, Color::White());
    flash.Kill(true);
    EXPECT_FALSE(flash.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteRunsNestedCompletionsAndTheSequencesOnce) {
    int nested = 0;
    int completes = 0;
    // The completion kills everything while its own sequence is still being completed. That inner
    // call must not run either completion a second time.
    Sequence seq = Sequence::Create()
                       .Append(To(a, 1.0f, 1.0f).OnComplete([&] { ++nested; }))
                       .Append(To(b, 1.0f, 1.0f))
                       .OnComplete([&] {
                           ++completes;
                           Tweens::KillAll(true);
                       });
    harness.StepFrames(10);
    // At this point the second tween has not had its turn, yet the kill must still carry b to its
    // end.
    seq.Kill(true);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    // The target would normally let Kill find the tween. Once nested it is reached only through
    // its sequence, so the kill below returns 0.
    Tween inner = To(a, 1.0f, 1.0f).SetTarget(&a);
    Sequence::Create().AppendInterval(1.0f).Append(inner);
    harness.StepFrames(30);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(Tweens::Kill(&a), 0);  // found through the sequence only
    // A tween already in a sequence or already started is refused by another.
    Sequence other = Sequence::Create().Append(inner);
    // The refused tween adds no time, which leaves the other sequence empty.
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "not added to a sequence"), 1u);
}

TEST_F(SequenceTest, ANestedTweenOfADestroyedObjectIsSkipped) {
    Object* object = Object::Create("icon");
    int writes = 0;
    Sequence::Create()
        .Append(Tween::Float([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 0.5f).SetTarget(object))
        .Append(To(a, 1.0f, 0.5f));
    harness.StepFrames(10);
    const int before = writes;
    Object::Destroy(object);
    // Frame 70 lies past the end of the 1 s sequence, so the second tween has finished although
    // the first was cut short.
    harness.StepFrames(60);
    EXPECT_EQ(writes, before);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
}

}  // namespace
}  // namespace engine
