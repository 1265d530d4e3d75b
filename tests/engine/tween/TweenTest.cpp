// Tweens: timing and eases on the frame clock, loops, delays, from-values, time scales, kills and
// completes (re-entrant ones included), targets that are destroyed or are no scene object.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A value that is no scene object, like a music volume.
struct Volume {
    float value = 0;
    // Counts setter calls, so that a tween which holds still can be told from one that writes the
    // same value again.
    int writes = 0;
};

// Holds v by reference and uses its address as the target, so v must outlive the tween. The same
// address later finds the tween in calls such as Tweens::Kill(&volume).
Tween VolumeTo(Volume& v, float end, float seconds) {
    return Tween::Float([&v] { return v.value; },
                        [&v](float x) {
                            v.value = x;
                            ++v.writes;
                        },
                        end, seconds)
        .SetTarget(&v);
}

// GoogleTest builds a new fixture for each test, so the volume starts at 0 with no writes.
class TweenTest : public ::testing::Test {
protected:
    testing::Harness harness;  // 60 frames per second
    Volume volume;
};

TEST_F(TweenTest, LinearTweenReachesItsEndOnTheLastFrameAndCompletesOnce) {
    int completed = 0;
    int killed = 0;
    Tween tween =
        VolumeTo(volume, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
    harness.StepFrames(30);
    EXPECT_NEAR(volume.value, 0.5f, 1e-5f);
    EXPECT_TRUE(tween.IsPlaying());
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.IsActive());
    // The further frames would reveal a second completion. By default a finished tween is also
    // killed, which is why OnKill has already run and nothing is left to count.
    harness.StepFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    VolumeTo(volume, 1.0f, 1.0f);
    harness.StepFrames(30);
    // Half way through, this ease gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(volume.value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenTheDelayEnds) {
    int started = 0;
    VolumeTo(volume, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    // Half of the 30 delay frames: the setter must not have been called, not even with an
    // unchanged value.
    harness.StepFrames(15);
    EXPECT_EQ(volume.writes, 0);
    volume.value = 0.5f;  // changed during the delay: the tween starts from here
    harness.StepFrames(15);
    EXPECT_EQ(started, 1);
    harness.StepFrames(15);
    // Half way from the changed start of 0.5 to 1. A start read at creation would give 0.5 here.
    EXPECT_NEAR(volume.value, 0.75f, 1e-4f);
    harness.StepFrames(15);
    EXPECT_EQ(volume.value, 1.0f);
}

TEST_F(TweenTest, FromValueIsShownAtOnceEvenDuringTheDelay) {
    volume.value = 1.0f;
    // From writes its value during the call itself, so the volume jumps from 1 to 0.5 before any
    // frame and stays there for the whole delay.
    VolumeTo(volume, 1.0f, 1.0f).SetDelay(1.0f).From(0.5f);
    EXPECT_EQ(volume.value, 0.5f);
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, 0.5f);
    // Frame 120 is the 1 s delay plus the 1 s tween.
    harness.StepFrames(90);
    EXPECT_EQ(volume.value, 1.0f);

    // From(): the given end becomes the start, the current value the end.
    volume.value = 2.0f;
    // The end of 0 is shown at once and the tween runs from there back to 2, the value it found.
    VolumeTo(volume, 0.0f, 0.5f).From();
    EXPECT_EQ(volume.value, 0.0f);
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, 2.0f);
}

// One row of the loop table: how often and in which way a tween from 0 to 1 repeats, where it must
// come to rest and how many passes it must report.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float end;
    int stepCompletes;
};

TEST_F(TweenTest, LoopEndValues) {
    // A yoyo ends on the start after an even number of passes and on the end after an odd one. The
    // incremental case runs from 0 to 1, 1 to 2 and 2 to 3.
    const LoopCase cases[] = {
        {"restart x3", 3, LoopType::Restart, 1.0f, 3},
        {"yoyo x2 ends on the start", 2, LoopType::Yoyo, 0.0f, 2},
        {"yoyo x3 ends on the end", 3, LoopType::Yoyo, 1.0f, 3},
        {"incremental x3 adds the change each pass", 3, LoopType::Incremental, 3.0f, 3},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each row, since a tween starts from the current value and the previous row
        // left its own end there.
        volume = {};
        int steps = 0;
        int completes = 0;
        VolumeTo(volume, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // Each pass takes 30 frames: three loops give 90 - 15 = 75, two give 45. The 20 frames
        // after that go 5 past the end.
        harness.StepFrames(30 * c.loops - 15);  // in the middle of the last pass
        EXPECT_EQ(completes, 0);
        harness.StepFrames(20);
        EXPECT_FLOAT_EQ(volume.value, c.end);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoComesBackAlongTheSameEase) {
    VolumeTo(volume, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    harness.StepFrames(30);
    const float out = volume.value;
    // The first reading is at half time, where the ease gives 0.25. Frame 90 is the mirrored
    // moment on the way back and must give 0.25 too; easing the way back afresh would give 0.75.
    harness.StepFrames(60);  // half way back
    EXPECT_NEAR(volume.value, out, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteButKillWithCompleteEndsThePass) {
    int completes = 0;
    Tween tween =
        VolumeTo(volume, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
    // Twenty whole passes. The 10 frames that follow leave the tween inside a pass, so the kill
    // has something to finish.
    harness.StepFrames(600);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completes, 0);
    harness.StepFrames(10);
    // An endless tween has no last pass, so the end of the current one serves as its end value,
    // and the completion runs this once.
    tween.Kill(true);
    EXPECT_EQ(volume.value, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensWhileUnscaledOnesMove) {
    Volume unscaled;
    VolumeTo(volume, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, so it keeps moving while the scale is 0.
    VolumeTo(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    harness.StepFrames(6);
    const float held = volume.value;
    Time::SetScale(0.0f);
    const int writes = volume.writes;
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, held);
    EXPECT_EQ(volume.writes, writes);  // held tweens do not write at all
    // 6 frames before the hold and 30 during it make 36 frames, or 0.6 s.
    EXPECT_NEAR(unscaled.value, 0.6f, 1e-4f);
    Time::SetScale(2.0f);
    // The scaled tween has 54 of its 60 frames left, and at double speed these pass in 27.
    harness.StepFrames(27);
    EXPECT_EQ(volume.value, 1.0f);
}

TEST_F(TweenTest, PerTweenTimeScaleSpeedsItUp) {
    int completes = 0;
    // Ten times the speed turns 1 s into 0.1 s, or 6 frames.
    VolumeTo(volume, 1.0f, 1.0f).SetTimeScale(10.0f).OnComplete([&] { ++completes; });
    harness.StepFrames(6);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(volume.value, 1.0f);
}

TEST_F(TweenTest, KillWithCompleteRunsTheCompletionOnceEvenWhenItKillsItsTargetAgain) {
    int completes = 0;
    int kills = 0;
    // The completion kills by the same target while the outer kill is still at work on it. The
    // tween has to count as ended by then, or the completion would call itself again.
    VolumeTo(volume, 1.0f, 2.0f)
        .OnComplete([&] {
            ++completes;
            EXPECT_EQ(volume.value, 1.0f);  // at its end value when the completion runs
            Tweens::Kill(&volume, true);
        })
        .OnKill([&] { ++kills; });
    harness.StepFrames(10);
    // The result counts the tween once, whatever the kill inside the completion did. A repeat
    // finds nothing and returns 0.
    EXPECT_EQ(Tweens::Kill(&volume, true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::Kill(&volume, true), 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillWithCompleteInsideANaturalCompletionDoesNotRunItAgain) {
    int completes = 0;
    int kills = 0;
    // With automatic killing off, it is the kill inside the completion that removes the tween.
    // That call asks for completion too, but the completion already running must not start again.
    VolumeTo(volume, 1.0f, 0.1f)
        .SetAutoKill(false)
        .OnComplete([&] {
            ++completes;
            Tweens::Kill(&volume, true);
        })
        .OnKill([&] { ++kills; });
    harness.StepFrames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KillAllWithCompleteInsideACompletion) {
    Volume a;
    Volume b;
    Volume c;
    std::vector<std::string> trace;
    // The outer KillAll completes a, whose completion calls KillAll again and so completes b,
    // whose completion calls it a third time. Each still runs once, in the order a, b.
    VolumeTo(a, 1.0f, 1.0f).OnComplete([&] {
        trace.push_back("a");
        Tweens::KillAll(true);
        // Started by a completion: lives on.
        VolumeTo(c, 1.0f, 0.5f).OnComplete([&] { trace.push_back("c"); });
    });
    VolumeTo(b, 1.0f, 1.0f).OnComplete([&] {
        trace.push_back("b");
        Tweens::KillAll(true);
    });
    harness.StepFrames(3);
    Tweens::KillAll(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
    // Only the tween on c is left. It was started while the outer KillAll was still running, which
    // therefore must not sweep up tweens created during its work.
    EXPECT_EQ(Tweens::Count(), 1u);
    harness.StepFrames(30);
    EXPECT_EQ(trace.back(), "c");
}

TEST_F(TweenTest, CompletionMayStartATweenOnItsOwnTarget) {
    std::vector<float> ends;
    // The second tween has the same target as the one just completing, so ending the first must
    // not take the second with it. Each lasts 15 frames, and 40 cover both.
    VolumeTo(volume, 1.0f, 0.25f).OnComplete([&] {
        ends.push_back(volume.value);
        VolumeTo(volume, 0.0f, 0.25f).OnComplete([&] { ends.push_back(volume.value); });
    });
    harness.StepFrames(40);
    EXPECT_EQ(ends, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(TweenTest, CompleteWithoutCallbacksJumpsToTheEndSilently) {
    int completes = 0;
    VolumeTo(volume, 5.0f, 3.0f).OnComplete([&] { ++completes; });
    harness.StepFrames(2);
    // Unlike a kill with completion, this runs no OnComplete, but it still ends the tween and
    // returns how many it found.
    EXPECT_EQ(Tweens::Complete(&volume), 1);
    EXPECT_EQ(volume.value, 5.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
    int completes = 0;
    VolumeTo(volume, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    harness.StepFrames(30);
    // Without the second argument nothing is completed: the value stays where frame 30 left it.
    Tweens::Kill(&volume);
    harness.StepFrames(30);
    EXPECT_NEAR(volume.value, 0.5f, 1e-5f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, IdsFindTweensOfThingsThatAreNoObjects) {
    // Ids may be strings or numbers and come on top of the target: the second tween answers both
    // to its id 7 and to the address of its volume.
    VolumeTo(volume, 1.0f, 1.0f).SetId("music");
    Volume other;
    VolumeTo(other, 1.0f, 1.0f).SetId(7);
    EXPECT_TRUE(Tweens::IsTweeningId("music"));
    EXPECT_EQ(Tweens::KillId("sfx"), 0);
    EXPECT_EQ(Tweens::KillId(TweenId()), 0);  // an empty id matches nothing
    EXPECT_EQ(Tweens::KillId("music", true), 1);
    EXPECT_EQ(volume.value, 1.0f);
    EXPECT_FALSE(Tweens::IsTweeningId("music"));
    EXPECT_TRUE(Tweens::IsTweening(&other));
    EXPECT_EQ(Tweens::PauseId(7), 1);
    // A paused tween does not count as tweening, though it still exists and can be resumed by its
    // id.
    EXPECT_FALSE(Tweens::IsTweening(&other));
    EXPECT_EQ(Tweens::PlayId(7), 1);
    EXPECT_TRUE(Tweens::IsTweening(&other));
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Tween tween = VolumeTo(volume, 1.0f, 1.0f).SetEase(Ease::Linear);
    harness.StepFrames(15);
    tween.Pause();
    harness.StepFrames(30);
    // The 30 paused frames add nothing, so the value is still that of frame 15: 15 / 60 = 0.25.
    EXPECT_NEAR(volume.value, 0.25f, 1e-5f);
    tween.Play();
    harness.StepFrames(15);
    EXPECT_NEAR(volume.value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, AKeptTweenRestartsAndRewindsWithItsFirstStartValue) {
    int completes = 0;
    Tween tween = VolumeTo(volume, 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completes;
    });
    // Ten frames more than the tween needs. Being kept, it stays active and complete instead of
    // going away.
    harness.StepFrames(40);
    EXPECT_EQ(volume.value, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completes, 1);

    // Restart goes back to the start value read on the first run, 0, and writes it at once.
    // Reading the start again would find 1 and leave nothing to move.
    tween.Restart();
    EXPECT_EQ(volume.value, 0.0f);
    harness.StepFrames(15);
    EXPECT_NEAR(volume.value, 0.5f, 1e-5f);
    harness.StepFrames(15);
    EXPECT_EQ(completes, 2);

    // Rewind also writes the first start value, but leaves the tween waiting, while Restart sets
    // it going again.
    tween.Rewind();
    EXPECT_EQ(volume.value, 0.0f);
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, 0.0f);  // rewound tweens wait for Play
    tween.Play();
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, 1.0f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    volume.value = 2.0f;
    // The end is added to the start: 2 + 0.5 = 2.5.
    VolumeTo(volume, 0.5f, 0.5f).SetRelative();
    harness.StepFrames(30);
    EXPECT_EQ(volume.value, 2.5f);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsWithoutTouchingIt) {
    Object* object = Object::Create("fader");
    int writes = 0;
    int callbacks = 0;
    // The lambdas never use the object, so the counters can show calls made after its destruction.
    // Only the target links the tween to it.
    Tween tween = Tween::Float([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
                      .SetTarget(object)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    harness.StepFrames(5);
    EXPECT_EQ(writes, 5);
    const int before = callbacks;
    Object::Destroy(object);
    harness.StepFrames(5);
    EXPECT_EQ(writes, 5);
    // The kill callback counts here as well, so a tween whose target is gone ends without running
    // OnKill.
    EXPECT_EQ(callbacks, before);
    EXPECT_FALSE(tween.IsActive());
    // Controls on it after the fact are quiet too.
    tween.Kill(true);
    EXPECT_EQ(writes, 5);
}

TEST_F(TweenTest, KillWithCompleteOnADestroyedTargetRunsNothing) {
    Object* object = Object::Create("fader");
    int touched = 0;
    Tween::Float([] { return 0.0f; }, [&](float) { ++touched; }, 1.0f, 1.0f)
        .SetTarget(object)
        .OnComplete([&] { ++touched; });
    // No frame runs between the destruction and the two kills, so the target must count as gone at
    // once. Otherwise the kills would write the end value and run the completion.
    Object::Destroy(object);
    Tweens::Kill(object, true);
    Tweens::KillAll(true);
    EXPECT_EQ(touched, 0);
}

TEST_F(TweenTest, DelayedCallRunsOnceAndCanBeKilledById) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    // Adding 100 would make a wrongly run call stand out from a repeat of the first one.
    Tween::DelayedCall(0.5f, [&] { calls += 100; }).SetId("never");
    Tweens::KillId("never");
    // One frame short of 0.5 s; the next frame makes the call due.
    harness.StepFrames(29);
    EXPECT_EQ(calls, 0);
    harness.StepFrames(1);
    EXPECT_EQ(calls, 1);
    harness.StepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ResetKillsEverythingWithoutCallbacksAndRestoresDefaults) {
    int callbacks = 0;
    // Sets a default other than the built-in one, so that the check after the reset has something
    // to prove.
    Tweens::SetDefaultEase(Ease::Linear);
    VolumeTo(volume, 1.0f, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    harness.StepFrames(2);
    // Drops the running tween without OnComplete and without OnKill, unlike a normal kill.
    Tweens::Reset();
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::DefaultEase(), kDefaultEase);
    harness.StepFrames(60);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, ACallbackThatThrowsIsReportedAndTheOthersGoOn) {
    harness.ExpectExceptions();
    Volume other;
    // Both tweens end on the same frame, so the throw happens while the other still has to be
    // brought to its end.
    VolumeTo(volume, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    VolumeTo(other, 1.0f, 0.1f);
    harness.StepFrames(10);
    EXPECT_EQ(harness.Exceptions().size(), 1u);
    EXPECT_EQ(other.value, 1.0f);
}

TEST(TweenRuntimeTest, TweensOfAnEndedRuntimeDoNotReachTheNextOne) {
    // The volume and the handle are declared outside the inner scope, so both outlive the first
    // runtime and can be checked under the second.
    Volume volume;
    Tween kept;
    {
        testing::Harness first;
        kept = VolumeTo(volume, 1.0f, 1.0f);
        first.StepFrames(2);
    }
    testing::Harness second;
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_FALSE(kept.IsActive());
    // The value the first runtime left after 2 frames. Any later change would mean that the old
    // tween is still being driven.
    const float value = volume.value;
    second.StepFrames(10);
    EXPECT_EQ(volume.value, value);
    // The new runtime gets a manager of its own.
    VolumeTo(volume, 0.0f, 0.1f);
    second.StepFrames(10);
    EXPECT_EQ(volume.value, 0.0f);
}

}  // namespace
}  // namespace engine
