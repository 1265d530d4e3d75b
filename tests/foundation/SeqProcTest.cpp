// The step sequencer: one step per update from the update after Play, the final update at
// progress 1, empty sequences, repeats, jumps, requests that go nowhere, the last request winning,
// weighted progress, and stops inside routine steps.
#include "foundation/SeqProc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

class SeqProcTest : public ::testing::Test {
protected:
    SeqProcTest() : seq(engine::Object::Create("Boot")->AddComponent<SeqProc>()) { seq->Init("boot"); }

    // A plain step that notes the frame it started in and asks for the next one.
    SeqProc::ProcCall Next(std::string name) {
        return [this, name](SeqProc& s) {
            journal.push_back(name + "@" + std::to_string(engine::Time::Frame()));
            s.GoNext();
        };
    }
    void Play() {
        seq->Play([this](SeqProc& s) { progress.push_back(s.progress()); },
                  [this] { journal.push_back("end"); });
    }

    engine::testing::Harness harness;
    SeqProc* seq;
    std::vector<std::string> journal;
    std::vector<float> progress;
};

TEST_F(SeqProcTest, ThreeStepsOverFourUpdates) {
    EXPECT_FALSE(seq->isRunning());
    seq->AddProc("a", Next("a"), 1);
    seq->AddProc("b", Next("b"), 1);
    seq->AddProc("c", Next("c"), 1);
    Play();
    EXPECT_EQ(seq->progress(), 0.0f);
    EXPECT_TRUE(journal.empty());  // nothing runs inside Play
    harness.StepFrames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@2", "c@3", "end"}));
    // One call per update while running, then the final one from the stop at progress 1.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    EXPECT_TRUE(seq->isDone());
    EXPECT_FALSE(seq->isRunning());
    EXPECT_EQ(seq->CurStep(), 3);
}

TEST_F(SeqProcTest, AnEmptySequenceEndsAtTheFirstUpdate) {
    Play();
    harness.StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_TRUE(seq->isDone());
}

TEST_F(SeqProcTest, GoAgainRunsTheStepOnceMoreWithItsProgressReset) {
    int runs = 0;
    seq->AddProc(
        "load",
        [&](SeqProc& s) {
            ++runs;
            journal.push_back("progress " + std::to_string(s.curProcProgress()));
            if (runs == 1) {
                s.SetCurProcProgress(0.5f);
                s.GoAgain();
            } else {
                s.GoNext();
            }
        },
        2);
    Play();
    harness.StepFrames(2);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"progress 0.000000", "progress 0.000000"}));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.0f}));
    harness.StepFrames(1);
    EXPECT_TRUE(seq->isDone());
}

TEST_F(SeqProcTest, GoJumpsByNameAndAnUnknownNameStalls) {
    seq->AddProc(
        "a", [](SeqProc& s) { s.Go("c"); }, 1);
    seq->AddProc("b", Next("b"), 1);
    seq->AddProc(
        "c", [](SeqProc& s) { s.Go("C"); }, 1);  // names are case-sensitive: no such step
    Play();
    harness.StepFrames(10);
    EXPECT_EQ(seq->CurStep(), 2);
    EXPECT_FALSE(seq->isDone());
    EXPECT_TRUE(seq->isRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(progress.size(), 10u);  // onUpdate goes on every frame on the stalled step
    EXPECT_FLOAT_EQ(progress.back(), 2.0f / 3.0f);
    // A request from outside moves it again; b then goes on to c, which stalls once more.
    seq->Go("b");
    harness.StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"b@11"}));
    EXPECT_EQ(seq->CurStep(), 2);
}

TEST_F(SeqProcTest, TheLastRequestBeforeTheUpdateWins) {
    seq->AddProc(
        "a",
        [](SeqProc& s) {
            s.GoNext();
            s.Go("c");
        },
        1);
    seq->AddProc("b", Next("b"), 1);
    seq->AddProc("c", Next("c"), 1);
    Play();
    harness.StepFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"c@2", "end"}));
}

TEST_F(SeqProcTest, ProgressIsWeightedAndZeroWithoutWeight) {
    for (int i = 0; i < 10; ++i) {
        seq->AddProc(
            "step" + std::to_string(i),
            [i](SeqProc& s) {
                if (i == 3) {
                    s.SetCurProcProgress(0.5f);
                } else {
                    s.GoNext();
                }
            },
            1);
    }
    Play();
    harness.StepFrames(4);
    EXPECT_EQ(seq->CurStep(), 3);
    EXPECT_FLOAT_EQ(seq->progress(), 0.35f);
    seq->SetCurProcProgress(0.0f);
    EXPECT_FLOAT_EQ(seq->progress(), 0.3f);

    // Weightless steps: 0 while they run, never a non-number.
    seq->Init("weightless");
    seq->AddProc(
        "a", [](SeqProc& s) { s.SetCurProcProgress(1.0f); }, 0);
    progress.clear();
    Play();
    harness.StepFrames(2);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0], 0.0f);
    EXPECT_EQ(progress[1], 0.0f);
}

engine::Routine Ticking(SeqProc* s, int* ticks) {
    while (true) {
        co_await engine::wait::NextFrame();
        ++*ticks;
        s->GoNext();
    }
}

engine::Routine StopsItself(SeqProc* s, std::vector<std::string>* journal) {
    co_await engine::wait::NextFrame();
    s->Stop();
    journal->push_back("after stop");
    s->GoNext();
}

TEST_F(SeqProcTest, StopEndsARoutineStepAndItsLaterRequestsDoNothing) {
    seq->AddCort(
        "wait", [this](SeqProc& s) { return StopsItself(&s, &journal); }, 1);
    seq->AddProc("never", Next("never"), 1);
    Play();
    harness.StepFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"end", "after stop"}));
    EXPECT_TRUE(seq->isDone());

    // From outside: the running routine step stops with the sequence.
    int ticks = 0;
    seq->Init("again");
    seq->AddCort(
        "tick", [&ticks](SeqProc& s) { return Ticking(&s, &ticks); }, 1);
    journal.clear();
    Play();
    harness.StepFrames(1);  // the step starts
    harness.StepFrames(1);  // it ticks once and asks to go on, which is carried out next update
    seq->Stop();
    harness.StepFrames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
}

TEST_F(SeqProcTest, ElapsedTimeIsRealTime) {
    seq->AddProc(
        "hold", [](SeqProc&) {}, 1);
    Play();
    engine::Time::SetScale(0.0f);
    harness.StepSeconds(2);
    EXPECT_NEAR(seq->elapsedSec(), 2.0f, 1e-3f);
    EXPECT_NEAR(seq->elapsedSecProc(), 2.0f - 1.0f / 60.0f, 1e-3f);
}

}  // namespace
