// Animation state: completion at every loop end, events at their times under time scales, events
// at the end before the completion, replaced animations that never complete, queues, the empty
// animation, clearing and posing.
#include "engine/render/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/skeleton/SkeletonTestData.h"

namespace engine {
namespace {

// Drives one AnimationState by hand through Update and compares the notices it sends with exact
// lists. The fixture's handlers turn start, interrupt, end, complete and event notices into
// strings in one shared trace, so the order of the entries is the order of the calls. They are
// added before a test body runs, which is why SetAnimation already leaves a "start" entry; tests
// that don't want it clear the trace first. The state is built from the data, so the data member
// has to stay declared before it.
class AnimationStateTest : public ::testing::Test {
protected:
    SkeletonDataPtr data = testing::TimingSkeleton();
    AnimationState state{data};
    std::vector<std::string> trace;

    void SetUp() override {
        ASSERT_TRUE(data);
        state.onStart.Add([this](TrackEntry& e) { trace.push_back("start " + e.AnimationName()); });
        state.onInterrupt.Add([this](TrackEntry& e) { trace.push_back("interrupt " + e.AnimationName()); });
        state.onEnd.Add([this](TrackEntry& e) { trace.push_back("end " + e.AnimationName()); });
        state.onComplete.Add([this](TrackEntry& e) { trace.push_back("complete " + e.AnimationName()); });
        state.onEvent.Add([this](TrackEntry&, const SkeletonEvent& ev) { trace.push_back(ev.name); });
    }

    // Advances in frames of 1/60 s, noting the frame number before each notice it causes.
    void Frames(int count, int& frame) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            // Entries from here on belong to this update. Older ones keep their text, so a "start"
            // written by SetAnimation before the first frame has no number in the expected lists.
            const size_t before = trace.size();
            state.Update(1.0f / 60.0f);
            for (size_t k = before; k < trace.size(); ++k)
                trace[k] = std::to_string(frame) + ":" + trace[k];
        }
    }
    // Counts the entries that contain the text, not its occurrences, so a frame number in front
    // makes no difference.
    size_t CountOf(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : trace)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// With frames of 1/60 s the events at 0, 0.5 and 1.0 s fall on frames 1, 30 and 60. The wrap at
// frame 60 also reaches time 0 of the next pass, so "end", the completion and the new "begin"
// share a frame.
TEST_F(AnimationStateTest, ALoopCompletesAtTheEndOfEveryPassWithItsEndEventFirst) {
    state.SetAnimation(0, "loop1s", true);
    int frame = 0;
    Frames(180, frame);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"start loop1s", "1:begin", "30:half", "60:end", "60:complete loop1s",
                                        "60:begin", "90:half", "120:end", "120:complete loop1s", "120:begin",
                                        "150:half", "180:end", "180:complete loop1s", "180:begin"}));
}

TEST_F(AnimationStateTest, SeveralLoopsInOneUpdateAreEachReportedInOrder) {
    state.SetAnimation(0, "loop1s", true);
    trace.clear();
    // 2.6 s is two whole passes and 0.6 s of a third, which has passed "begin" and "half" but not
    // "end".
    state.Update(2.6f);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "half", "end", "complete loop1s", "begin", "half",
                                               "end", "complete loop1s", "begin", "half"}));
}

TEST_F(AnimationStateTest, AnOnceAnimationCompletesOnceAfterItsLastEvent) {
    TrackEntryPtr entry = state.SetAnimation(0, "attack", false);
    int frame = 0;
    // The animation lasts 30 frames. The other 30 would show a second completion or a repeated
    // event.
    Frames(60, frame);
    EXPECT_EQ(trace, (std::vector<std::string>{"start attack", "18:attack_hit_01", "30:last",
                                               "30:complete attack"}));
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);  // held on its last pose
    // Finishing does not free the track: the entry stays current until something replaces or
    // clears it.
    EXPECT_EQ(state.GetCurrent(0), entry.get());
}

struct ScaleCase {
    float stateScale;
    float entryScale;
    int hitFrame;  // 0: never
};

TEST_F(AnimationStateTest, EventsFireAtTheirTimesUnderTimeScales) {
    // The hit is at 0.3 s, or 18 frames, divided by the product of both scales. At 2 and 2 that is
    // 4.5, so the first frame to reach it is 5; at 0.5 it is 36. A zero in either place stops the
    // clock.
    const ScaleCase cases[] = {{1, 1, 18}, {2, 1, 9}, {1, 2, 9},    {2, 2, 5},
                               {0, 1, 0},  {1, 0, 0}, {0.5f, 1, 36}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE("state x" + std::to_string(c.stateScale) + " entry x" + std::to_string(c.entryScale));
        AnimationState timed(data);
        int hitAt = 0;
        int frame = 0;
        timed.SetTimeScale(c.stateScale);
        timed.SetAnimation(0, "attack", false)->SetTimeScale(c.entryScale);
        timed.onEvent.Add([&](TrackEntry&, const SkeletonEvent& ev) {
            // The filter matters: "last" follows at 0.5 s and would overwrite the frame of the
            // hit.
            if (ev.name == "attack_hit_01") hitAt = frame;
        });
        // The loop counts in the variable that the handler captured, so the handler reads the
        // frame being updated. Starting at 1 keeps 0 free to mean that the event never came.
        for (frame = 1; frame <= 120; ++frame)
            timed.Update(1.0f / 60.0f);
        EXPECT_EQ(hitAt, c.hitFrame);
    }
}

TEST_F(AnimationStateTest, EventValuesComeFromTheKeyAndItsDefaults) {
    SkeletonEvent seen;
    state.onEvent.Add([&](TrackEntry&, const SkeletonEvent& ev) { seen = ev; });
    state.SetAnimation(0, "attack", false);
    // Just past the hit and well before "last", so the hit is the last event stored. Its time must
    // be the key's 0.3, not the 0.31 the track has reached.
    state.Update(0.31f);
    EXPECT_EQ(seen.name, "attack_hit_01");
    EXPECT_FLOAT_EQ(seen.time, 0.3f);
}

TEST_F(AnimationStateTest, AnAnimationReplacedBeforeItsEndNeverCompletes) {
    TrackEntryPtr attack = state.SetAnimation(0, "attack", false);
    int completes = 0;
    attack->onComplete.Add([&](TrackEntry&) { ++completes; });
    state.Update(0.2f);
    state.SetAnimation(0, "idle", true);
    // Longer than what was left of "attack", so a completion would show if the old entry still
    // ran, yet shorter than the 2 s of "idle", which therefore adds no completion of its own.
    state.Update(1.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(attack->HasEnded());
    EXPECT_EQ(trace,
              (std::vector<std::string>{"start attack", "interrupt attack", "end attack", "start idle"}));
}

TEST_F(AnimationStateTest, AHandlerThatReplacesTheAnimationDropsWhatIsStillQueuedOfIt) {
    // A stun on the hit: the hit and the end come in one long update, but the end must not count.
    TrackEntryPtr attack = state.SetAnimation(0, "attack", false);
    attack->onEvent.Add([&](TrackEntry&, const SkeletonEvent& ev) {
        if (ev.name == "attack_hit_01") state.SetAnimation(0, "idle", true);
    });
    trace.clear();
    // 0.6 s passes the hit at 0.3 and also "last" and the completion at 0.5. The handler replaces
    // the entry at the hit, so those two must be missing from the trace.
    state.Update(0.6f);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"attack_hit_01", "interrupt attack", "end attack", "start idle"}));
}

TEST_F(AnimationStateTest, AQueuedAnimationStartsWhenThePreviousPassEnds) {
    state.SetAnimation(0, "attack", false);
    TrackEntryPtr idle = state.AddAnimation(0, "idle", true);
    // Without a delay of its own the queued entry takes the length of "attack", 0.5 s.
    EXPECT_FLOAT_EQ(idle->Delay(), 0.5f);
    trace.clear();
    state.Update(0.6f);
    EXPECT_EQ(trace, (std::vector<std::string>{"attack_hit_01", "last", "complete attack", "interrupt attack",
                                               "end attack", "start idle"}));
    EXPECT_EQ(state.GetCurrent(0), idle.get());
    // The new entry gets the time left over after the switch, 0.6 - 0.5 = 0.1 s, so a long update
    // loses nothing.
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, AddWithADelayCountsFromThePreviousStartAndAfterALoopPass) {
    state.SetAnimation(0, "loop1s", true);
    state.Update(1.4f);
    TrackEntryPtr next = state.AddAnimation(0, "attack", false);
    EXPECT_FLOAT_EQ(next->Delay(), 2.0f);  // the end of the pass it is in
    TrackEntryPtr later = state.AddAnimation(0, "idle", false, 0.25f);
    EXPECT_FLOAT_EQ(later->Delay(), 0.25f);
    // The loop reaches 2.1 s, past the delay of 2.0, so "attack" takes over with 0.1 s already
    // played.
    state.Update(0.7f);
    EXPECT_EQ(state.GetCurrent(0), next.get());
    // "attack" is now at 0.3 s, past the 0.25 s counted from its own start, so "idle" cuts it off
    // before its end.
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0), later.get());
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackStartsAfterItsDelay) {
    TrackEntryPtr entry = state.AddAnimation(1, "attack", false, 0.5f);
    // The entry is current at once, even though its delay has not run out yet.
    EXPECT_EQ(state.GetCurrent(1), entry.get());
    // The hit is at 0.3 s, so an ignored delay would show here. After the second update the entry
    // has played 0.8 - 0.5 = 0.3 s, just enough for the hit.
    state.Update(0.4f);
    EXPECT_EQ(CountOf("attack_hit_01"), 0u);
    state.Update(0.4f);
    EXPECT_EQ(CountOf("attack_hit_01"), 1u);
}

TEST_F(AnimationStateTest, TheEmptyAnimationCompletesAndClearsItsTrack) {
    state.SetAnimation(0, "attack", false);
    state.SetEmptyAnimation(0, 0.2f);
    trace.clear();
    state.Update(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete <empty>", "end <empty>"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, ClearTrackEndsWithoutInterruptAndDropsTheQueue) {
    state.SetAnimation(0, "attack", false);
    TrackEntryPtr queued = state.AddAnimation(0, "idle", true);
    trace.clear();
    state.ClearTrack(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"end attack"}));
    // The dropped entry counts as ended but sends no notice, since it never started.
    EXPECT_TRUE(queued->HasEnded());
    state.Update(2.0f);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreRefused) {
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", true), nullptr);
    // kMaxTracks is the first index past the range, as -1 is the last one before it.
    EXPECT_EQ(state.AddAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, HandlersMayThrowWithoutBreakingTheState) {
    state.onComplete.Add([](TrackEntry&) { throw std::runtime_error("handler"); });
    state.SetAnimation(0, "loop1s", true);
    state.Update(1.0f);
    // Each update finishes one pass, so the second completion shows that the loop went on after
    // the first throw.
    state.Update(1.0f);
    EXPECT_EQ(CountOf("complete loop1s"), 2u);
}

TEST_F(AnimationStateTest, ApplyPosesFromTheSetUpPoseAndHigherTracksWin) {
    Skeleton skeleton(data);
    state.SetAnimation(0, "attack", false);
    // Halfway between the keys 0 at 0 s and 90 at 0.5 s, hence 45 degrees.
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45.0f, 1e-3f);
    state.Update(1.0f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90.0f, 1e-3f);  // held at the end
    state.ClearTrack(0);
    // Nothing plays any more, so the arm must drop from 90 to its set-up angle of 0. A pose built
    // on the previous one would stay at 90.
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
