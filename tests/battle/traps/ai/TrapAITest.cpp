// The trap's state machine (forced and unforced transitions, the action sound, unregistered and
// nested transitions, the base states) and the action counter's charge in game time.
#include "battle/traps/TrapAI/TrapAIEntity.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/GTimer.h"

namespace {

using TrapAI::State;
using TrapAI::StateMachine;

// Holds one activated trap and its state machine, shared by the tests' steps, with counters that
// the registered actions bump. Tests that count idle or attack call ai->Init first: activation has
// already filled idle, stun and die, and AddState keeps an entry that exists, so a counting idle
// state would otherwise be ignored.
class TrapAITest : public traptest::TrapWorld {
protected:
    TrapAITest() {
        trap = Activated();
        ai = trap->ai.Get();
    }

    // Registers the state with enter and exit counters (and a process counter).
    void Register(State state) {
        // The lambdas capture the fixture and take the state by value, so they stay valid after
        // this call returns and count into the maps for as long as the fixture lives.
        ai->AddState(StateMachine::New(
            state, [this, state] { ++enters[state]; }, [this, state] { ++processes[state]; },
            [this, state] { ++exits[state]; }));
    }
    size_t ActionSounds() const { return Audio(*trap).Count("sfx_action"); }

    traptest::ProbeTrap* trap = nullptr;
    TrapAI::TrapAIEntity* ai = nullptr;
    // Read through operator[], so a state whose action has not run yet counts as 0.
    std::map<State, int> enters, processes, exits;
};

TEST_F(TrapAITest, UnforcedSameStateDoesNothingForcedRunsExitAndEnterAgain) {
    ai->Init(trap);
    Register(State::idle);
    Register(State::attack);

    // The expected counts and sounds are running totals after the step, so a row depends on all
    // the rows before it.
    struct Step {
        State state;
        bool force;
        int idleEnter, idleExit, attackEnter, attackExit;
        State old;
        size_t sounds;
    };
    // Row 2 repeats idle unforced and leaves old at None, which shows that the call returned
    // before touching anything. Row 3 forces it: exit goes to 1, enter to 2 and old becomes idle.
    // Row 6 forces attack onto itself, so its exit and enter run but the sound total stays at 1.
    const std::vector<Step> steps = {
        {State::idle, false, 1, 0, 0, 0, State::None, 0},
        {State::idle, false, 1, 0, 0, 0, State::None, 0},
        {State::idle, true, 2, 1, 0, 0, State::idle, 0},
        {State::attack, false, 2, 2, 1, 0, State::idle, 1},
        {State::attack, false, 2, 2, 1, 0, State::idle, 1},
        {State::attack, true, 2, 2, 2, 1, State::attack, 1},
        {State::idle, false, 3, 2, 2, 2, State::attack, 1},
        {State::attack, false, 3, 3, 3, 2, State::idle, 2},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        ai->Transition(s.state, s.force);
        EXPECT_EQ(ai->curState, s.state);
        EXPECT_EQ(ai->oldState, s.old);
        EXPECT_EQ(enters[State::idle], s.idleEnter);
        EXPECT_EQ(exits[State::idle], s.idleExit);
        EXPECT_EQ(enters[State::attack], s.attackEnter);
        EXPECT_EQ(exits[State::attack], s.attackExit);
        EXPECT_EQ(ActionSounds(), s.sounds);  // only a change into attack from another state
    }
}

TEST_F(TrapAITest, ProcessRunsTheCurrentStateOnlyAndSkipsUnregisteredOnes) {
    ai->Init(trap);
    Register(State::idle);
    ai->Process();  // None: nothing
    ai->Transition(State::idle, false);
    trap->Process();
    trap->Process();
    EXPECT_EQ(processes[State::idle], 2);

    // The idle exit still runs although the new state has no entry, and one warning covers the
    // change and the three frames processed after it.
    ai->Transition(State::reload, false);  // never registered: still the current state
    EXPECT_EQ(ai->curState, State::reload);
    EXPECT_EQ(exits[State::idle], 1);
    for (int frame = 0; frame < 3; ++frame)
        trap->Process();
    EXPECT_EQ(processes[State::idle], 2);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "state reload is not registered"), 1u);
}

TEST_F(TrapAITest, ATransitionStartedInsideAnEnterActionIsOverwrittenByTheOuterOne) {
    ai->Init(trap);
    Register(State::attack);
    // Added by hand because its enter action has to start the second transition. Attack's enter
    // runs inside it, then the outer call stores idle last, so an enter action can't redirect the
    // machine this way.
    ai->AddState(StateMachine::New(
        State::idle, [this] { ai->Transition(State::attack, false); }, nullptr, nullptr));
    ai->Transition(State::idle, true);
    EXPECT_EQ(enters[State::attack], 1);
    EXPECT_EQ(ai->curState, State::idle);
}

TEST_F(TrapAITest, EveryTrapHasIdleStunAndDieAndKeepsTheStatesOfItsKind) {
    // No Init here: the states under test are the ones activation set up.
    EXPECT_EQ(ai->states.size(), 3u);
    for (State state : {State::idle, State::stun, State::die})
        EXPECT_EQ(ai->states.count(state), 1u);
    ai->Transition(State::die, true);  // the stage's end
    trap->Process();
    EXPECT_EQ(ai->curState, State::die);

    trap->SetAIState();  // already set: nothing added or replaced
    EXPECT_EQ(ai->states.size(), 3u);
    const auto before = ai->states.at(State::idle);
    ai->AddState(StateMachine::New(State::idle, nullptr, nullptr, nullptr));
    EXPECT_EQ(ai->states.at(State::idle), before);
}

TEST_F(TrapAITest, TheCounterFillsInOneOverAtkSpdSecondsOfGameTime) {
    struct Case {
        const char* trapId;
        SpeedMode mode;
        int framesToReady;  // frames of 1/16 s; -1 never within 10 s
        float duration;
    };
    // k_wear charges at AtkSpd 2 (0.5 s: 8 frames at x1, 6 at x2's 1.5); k_still has AtkSpd 0.
    const std::vector<Case> cases = {{"k_wear", SpeedMode::x1, 8, 0.5f},
                                     {"k_wear", SpeedMode::x2, 6, 0.5f},
                                     {"k_wear", SpeedMode::x0, -1, 0.5f},
                                     {"k_still", SpeedMode::x1, -1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trapId) + " at " + engine::ToString(c.mode));
        traptest::ProbeTrap* charging = Activated(c.trapId);
        TrapActionCounter* counter = charging->action.Get();
        // The timer is shared between the cases, so the mode is set every time; otherwise k_still
        // would run under the x0 left by the row before and prove nothing about its zero AtkSpd.
        GTimer::In()->SetMode(c.mode, true);
        counter->SetEmpty();
        EXPECT_FLOAT_EQ(counter->GetDuration(), c.duration);
        // At x2 a frame adds 1.5 / 16 s * 2 = 0.1875 of a charge: five frames give 0.9375, the
        // sixth passes 1. The cap of 160 frames is the 10 s after which a case counts as never
        // ready.
        int frames = 0;
        while (!counter->isReady() && frames < 160) {
            harness.StepFrames(1);
            counter->Charge(100.0f);  // the argument is not a speed
            ++frames;
        }
        EXPECT_EQ(counter->isReady() ? frames : -1, c.framesToReady);
    }
}

TEST_F(TrapAITest, TheCounterStopsChargingOnceAboveFull) {
    TrapActionCounter* counter = trap->action.Get();
    // One frame's charge below full, so the next charge lands exactly on 1. That is not yet above
    // full, which is why one more charge is still added.
    counter->SetPercent(0.875f);
    for (int frame = 0; frame < 10; ++frame) {
        harness.StepFrames(1);
        counter->Charge();
    }
    // 0.125 a frame: full after one frame, one frame's charge past full after the next, then no more.
    EXPECT_FLOAT_EQ(counter->delay, 1.125f);
    // Sets the fraction outright, even from above full. It also leaves the counter below full, so
    // the readiness checked last has to come from SetFull.
    counter->SetHalf();
    EXPECT_FLOAT_EQ(counter->delay, 0.5f);
    counter->SetFull();
    EXPECT_TRUE(counter->isReady());
}

}  // namespace
