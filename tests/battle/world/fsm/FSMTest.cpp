// The monster state machine's transition rule: same-state requests, None and unknown values, the
// inactive-object swap, transitions made from inside an exit or an enter step, records, the start
// stamp, the delayed transition, and the state table the factory fills.
#include "battle/world/Fsm/FSM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/world/Fsm/Dig.h"
#include "battle/world/Fsm/EnterTreasure.h"
#include "battle/world/Fsm/FSMFactory.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/Teleport.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

using Fsm::FSM;
using Fsm::FSMState;
using Fsm::State;
using Journal = std::vector<std::string>;

// Checks the order in which a transition runs its parts by writing them to a journal and comparing
// the whole list. The fixture fills a machine with five recording states that share one journal
// with the state-changed event. Hooks inside those states call the machine again in the middle of
// a transition, which shows what is current at that moment. The target becomes current before the
// old state's exit runs, and whatever is current after the exit is entered. The last tests leave
// the fixture and use the real states made by the factory.
std::string Name(State state) {
    return std::string(engine::EnumName(state));
}

// Writes "enter X", "exit X", "step X" to the journal and runs the test's hooks inside its steps.
class RecordingState : public FSMState {
public:
    // The journal is borrowed, not owned: the states write into the fixture's list, so their
    // entries and the event's keep one common order.
    RecordingState(State id, Journal* journal) : journal_(journal) { stateID = id; }

    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    void DoEnter(int32_t trackIndex) override {
        // A track index other than 0 would add " track" to the entry, so the expected journals
        // also check that these transitions pass 0.
        journal_->push_back("enter " + Name(stateID) + (trackIndex != 0 ? " track" : ""));
        // Runs after the entry is written, so whatever a nested transition records comes after the
        // step that asked for it.
        if (onEnter) onEnter();
    }
    void DoProcess() override { journal_->push_back("step " + Name(stateID)); }
    void DoExit() override {
        journal_->push_back("exit " + Name(stateID));
        if (onExit) onExit();
    }

private:
    Journal* journal_;
};

class FSMTest : public ::testing::Test {
protected:
    FSMTest() : object(engine::Object::Create("monster")), fsm(State::None, object) {
        // The constructor body runs once all members exist, so the states can take the journal's
        // address although it is declared last.
        for (State id : {State::Idle, State::Move, State::Attack, State::Stun, State::Transport})
            Add(id);
        // Records the state handed to the event, which need not be the one that was requested when
        // transitions are nested.
        fsm.eventStateChanged += [this](FSMState* state) {
            journal.push_back("event " + (state != nullptr ? Name(state->stateID) : std::string("none")));
        };
    }

    RecordingState* Add(State id) {
        // The machine takes ownership and returns a plain pointer to the state. The cast is valid
        // because the fixture adds nothing but recording states.
        return static_cast<RecordingState*>(fsm.AddState(std::make_unique<RecordingState>(id, &journal)));
    }
    RecordingState* Get(State id) { return static_cast<RecordingState*>(fsm.GetState(id)); }
    // Idle current, the journal emptied.
    void StartIn(State id) {
        // Not forced, so when the state is already current this runs nothing and keeps its old
        // start time.
        fsm.Transition(id, nullptr, false);
        journal.clear();
    }

    // Members are built in the order they are declared: the harness before the object that lives
    // in it, and the object before the machine that is given it.
    engine::testing::Harness harness;
    engine::Object* object;
    FSM fsm;
    Journal journal;
};

TEST_F(FSMTest, FirstTransitionEntersWithoutExitAndStampsTheGameTime) {
    // Moves the clock well away from 0, so a start time that was never set cannot pass for the
    // right one.
    harness.StepSeconds(2.0);
    const float now = FSMState::Now();
    ASSERT_GT(now, 1.5f);
    EXPECT_EQ(fsm.curState, nullptr);

    FSMState* result = fsm.Transition(State::Idle, nullptr, false);

    EXPECT_EQ(result, Get(State::Idle));
    EXPECT_EQ(journal, (Journal{"enter Idle", "event Idle"}));
    EXPECT_FLOAT_EQ(Get(State::Idle)->startTime, now);
    harness.StepSeconds(0.5);
    EXPECT_NEAR(Get(State::Idle)->elapsedTime(), 0.5f, 1e-3f);
}

TEST_F(FSMTest, SameStateIsIgnoredUnlessForced) {
    StartIn(State::Idle);
    const float firstStamp = Get(State::Idle)->startTime;
    // Lets a second go by, so that a new stamp would differ from the first: the unforced request
    // must keep the old time, the forced one must take the new.
    harness.StepSeconds(1.0);

    EXPECT_EQ(fsm.Transition(State::Idle, nullptr, false), Get(State::Idle));
    EXPECT_TRUE(journal.empty())
        << "an unforced request for the current state runs nothing, not even the event";
    EXPECT_FLOAT_EQ(Get(State::Idle)->startTime, firstStamp);

    fsm.Transition(State::Idle, nullptr, true);
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Idle", "event Idle"}));
    EXPECT_FLOAT_EQ(Get(State::Idle)->startTime, FSMState::Now());
    EXPECT_GT(Get(State::Idle)->startTime, firstStamp);
}

TEST_F(FSMTest, AnotherStateExitsTheOldAndEntersTheNewWithItsRecord) {
    StartIn(State::Idle);
    // The record travels with the request and is handed to the state being entered, which reads it
    // back by type.
    auto stun = std::make_shared<Fsm::StunData>();
    stun->duration = 2.5f;

    EXPECT_EQ(fsm.Transition(State::Stun, stun, false), Get(State::Stun));

    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Stun", "event Stun"}));
    ASSERT_NE(Get(State::Stun)->DataAs<Fsm::StunData>(), nullptr);
    EXPECT_FLOAT_EQ(Get(State::Stun)->DataAs<Fsm::StunData>()->duration, 2.5f);
    EXPECT_EQ(Get(State::Stun)->DataAs<Fsm::FrozenData>(), nullptr)
        << "a record of another type reads as none";
    EXPECT_TRUE(fsm.IsCurrentState(State::Stun));
    EXPECT_FALSE(fsm.IsCurrentState(State::Idle));

    // Process is the public way in to the state's own step, which the journal shows as "step
    // Stun".
    fsm.curState->Process();
    EXPECT_EQ(journal.back(), "step Stun");
}

TEST_F(FSMTest, NoneOrAValueWithoutAStateRunsTheExitAndKeepsTheOldState) {
    // Three ways to have no state: None, a real value the fixture added no state for, and a number
    // outside the enum.
    const State missing[] = {State::None, State::GameOver, static_cast<State>(99)};
    for (State request : missing) {
        SCOPED_TRACE(static_cast<int>(request));
        StartIn(State::Move);
        const float stamp = Get(State::Move)->startTime;
        // Time passes before the request, so a fresh stamp on the kept state would be noticed.
        harness.StepFrames(3);

        // Forced and with a record, the strongest request there is, and still no state is entered.
        EXPECT_EQ(fsm.Transition(request, std::make_shared<Fsm::StunData>(), true), Get(State::Move));

        EXPECT_EQ(journal, (Journal{"exit Move", "event Move"})) << "exited, not entered again";
        EXPECT_EQ(fsm.curState, Get(State::Move));
        EXPECT_FLOAT_EQ(Get(State::Move)->startTime, stamp);
        EXPECT_EQ(Get(State::Move)->data, nullptr) << "the record was not handed to the kept state";
    }
}

TEST_F(FSMTest, InactiveObjectSwapsTheStateWithoutExitEnterOrEvent) {
    StartIn(State::Idle);
    // From here the machine just swaps its current state. The return values show the swaps and the
    // journal, checked once at the end, shows that nothing ran.
    object->SetActive(false);

    EXPECT_EQ(fsm.Transition(State::Stun, nullptr, false), Get(State::Stun));
    EXPECT_EQ(fsm.curState, Get(State::Stun));
    EXPECT_EQ(fsm.Transition(State::Stun, nullptr, false), Get(State::Stun));
    // Differs from an active object, where a request for None keeps the old state as current.
    EXPECT_EQ(fsm.Transition(State::None, nullptr, false), nullptr) << "None leaves no current state";
    EXPECT_EQ(fsm.Transition(State::GameOver, nullptr, false), nullptr);
    // Leaves from no current state at all, which must work as well.
    EXPECT_EQ(fsm.Transition(State::Move, nullptr, false), Get(State::Move));
    EXPECT_TRUE(journal.empty());

    // Once active again, the swapped-in state is the one that exits.
    object->SetActive(true);
    fsm.Transition(State::Idle, nullptr, false);
    EXPECT_EQ(journal, (Journal{"exit Move", "enter Idle", "event Idle"}));
}

TEST_F(FSMTest, InactiveParentAndDestroyedObjectCountAsInactive) {
    StartIn(State::Idle);
    engine::Object* holder = engine::Object::Create("holder");
    object->SetParent(holder);
    // The object's own switch stays on; being under an inactive parent is enough to count as
    // inactive.
    holder->SetActive(false);
    fsm.Transition(State::Move, nullptr, false);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.curState, Get(State::Move));

    // Switched on again first, so that the empty journal below can be put down to the destruction
    // alone.
    holder->SetActive(true);
    engine::Object::Destroy(object);
    fsm.Transition(State::Stun, nullptr, false);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.curState, Get(State::Stun));
}

// A transition requested from inside the exit step of the state being left: the outer transition
// goes on with whatever is current, so it enters the state the exit asked for.
TEST_F(FSMTest, TransitionFromAnExitStepRedirectsTheOuterTransition) {
    struct Case {
        const char* name;
        // What the exit hook asks for while the outer transition to Stun is under way.
        State requestedFromExit;
        bool forced;
        Journal expected;
        State finalState;
    };
    const std::vector<Case> cases = {
        // Another state: the outer target is made current first, so it is the one the inner
        // transition exits (without ever having been entered); the redirected state is entered by
        // the inner transition and again by the outer one, with the outer record.
        {"other state",
         State::Idle,
         false,
         {"exit Transport", "exit Stun", "enter Idle", "event Idle", "enter Idle", "event Idle"},
         State::Idle},
        // The outer target itself, unforced: the inner request is ignored, the target entered once.
        {"outer target", State::Stun, false, {"exit Transport", "enter Stun", "event Stun"}, State::Stun},
        // The outer target itself, forced: exited and entered inside, then entered again.
        {"outer target forced",
         State::Stun,
         true,
         {"exit Transport", "exit Stun", "enter Stun", "event Stun", "enter Stun", "event Stun"},
         State::Stun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartIn(State::Transport);
        auto inner = std::make_shared<Fsm::StunData>();
        auto outer = std::make_shared<Fsm::StunData>();
        // Lets the hook ask a single time, so a further exit of Transport could not start the
        // nesting again.
        bool once = true;
        Get(State::Transport)->onExit = [&] {
            if (!once) return;
            once = false;
            fsm.Transition(c.requestedFromExit, inner, c.forced);
        };

        // The result is the state that is current at the end. In the first case Stun is requested
        // but Idle comes back.
        EXPECT_EQ(fsm.Transition(State::Stun, outer, true), Get(c.finalState));

        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(fsm.curState, Get(c.finalState));
        // Two separate records make this visible: the inner one is handed over first in the cases
        // where the inner transition enters a state, and the outer one then replaces it.
        EXPECT_EQ(fsm.curState->data, outer) << "the outer record is the last one handed over";
        // The hook refers to locals of this round, such as once and inner, so it must be gone
        // before they are.
        Get(State::Transport)->onExit = nullptr;
    }
}

TEST_F(FSMTest, TransitionFromAnEnterStepIsStampedAndKept) {
    StartIn(State::Idle);
    harness.StepSeconds(1.0);
    // Attack is left again from within its own enter step, before the outer transition has sent
    // its event.
    Get(State::Attack)->onEnter = [this] { fsm.Transition(State::Idle, nullptr, false); };

    EXPECT_EQ(fsm.Transition(State::Attack, nullptr, false), Get(State::Idle));

    // The inner transition runs completely, from "exit Attack" to its event, and then the outer
    // one sends its own. That one reports the current state too, so Idle is announced twice and
    // Attack never.
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Attack", "exit Attack", "enter Idle", "event Idle",
                                "event Idle"}));
    EXPECT_FLOAT_EQ(Get(State::Idle)->startTime, FSMState::Now());
}

TEST_F(FSMTest, IsCurrentStateWithoutACurrentStateLogsAndAnswersFalse) {
    // The fixture's machine starts with None, so there is no current state until a first
    // transition.
    EXPECT_FALSE(fsm.IsCurrentState(State::Attack));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "Attack is null"), 1u);
}

TEST_F(FSMTest, DelayedTransitionIsForcedAfterTheScaledDelay) {
    StartIn(State::Idle);
    // The machine supplies the delay as a routine but needs a component to run it; an empty one on
    // the same object will do.
    struct Host : engine::Component {};
    auto* host = object->AddComponent<Host>();
    auto record = std::make_shared<Fsm::StunData>();
    host->StartRoutine(fsm.TransitionDelayCo(State::Idle, 1.0f, record));

    // Three seconds are stepped at scale 0, three times the delay, and none of it counts.
    engine::Time::SetScale(0.0f);
    harness.StepSeconds(3.0);
    EXPECT_TRUE(journal.empty()) << "scaled time stands still at scale 0";

    engine::Time::SetScale(1.0f);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(journal.empty());
    // Together 1.1 seconds of game time against a delay of 1, which leaves room for the frame in
    // which the routine wakes.
    harness.StepSeconds(0.6);
    EXPECT_EQ(journal, (Journal{"exit Idle", "enter Idle", "event Idle"}))
        << "forced: the same state re-entered";
    EXPECT_EQ(Get(State::Idle)->data, record);
}

TEST(FSMFactoryTest, MakesOneObjectPerStateAndNoneForNone) {
    EXPECT_EQ(Fsm::FSMFactory::New(State::None), nullptr);
    // 22 and -1 lie just outside the range 1 to 21 that the loop below walks through, on either
    // side of it and None.
    EXPECT_EQ(Fsm::FSMFactory::New(static_cast<State>(22)), nullptr);
    EXPECT_EQ(Fsm::FSMFactory::New(static_cast<State>(-1)), nullptr);

    std::vector<std::string> classes;
    for (int value = 1; value <= 21; ++value) {
        const auto id = static_cast<State>(value);
        SCOPED_TRACE(Name(id));
        std::unique_ptr<FSMState> state = Fsm::FSMFactory::New(id);
        ASSERT_NE(state, nullptr);
        // The text of a type name depends on the compiler, but the common ones keep the class name
        // in it. The test therefore searches for the state's name instead of comparing the whole
        // text.
        const std::string cls = typeid(*state).name();
        EXPECT_NE(cls.find(Name(id)), std::string::npos) << cls;
        classes.push_back(cls);
    }
    // Sorting comes first because std::unique finds just neighbouring duplicates; if it returns
    // the old end, no class was used twice.
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(std::unique(classes.begin(), classes.end()), classes.end()) << "one class per state";

    auto enter = Fsm::FSMFactory::New(State::EnterTreasure);
    EXPECT_FLOAT_EQ(static_cast<Fsm::EnterTreasure&>(*enter).stolenDelay, 0.5f);
    // The temporary state lives until the end of the whole statement, so reading a field through
    // the reference is valid here.
    EXPECT_EQ(static_cast<Fsm::Teleport&>(*Fsm::FSMFactory::New(State::Teleport)).delayCallbackId, -1);
    EXPECT_EQ(static_cast<Fsm::Dig&>(*Fsm::FSMFactory::New(State::Dig)).delayCallbackId, -1);
}

TEST(FSMBindTest, BindsEveryStateButNoneAndStartsWithNoCurrentState) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("monster");
    // The start state is Idle, yet it is looked up before any state has been bound, so the machine
    // begins without one.
    FSM fsm(State::Idle, object);
    EXPECT_EQ(fsm.curState, nullptr) << "the table is empty when the start state is looked up";

    fsm.BindStates(nullptr);

    // One for each value from 1 to 21; None has no entry.
    EXPECT_EQ(fsm.states.size(), 21u);
    EXPECT_EQ(fsm.GetState(State::None), nullptr);
    for (int value = 1; value <= 21; ++value) {
        const auto id = static_cast<State>(value);
        ASSERT_NE(fsm.GetState(id), nullptr) << Name(id);
        EXPECT_EQ(fsm.GetState(id)->stateID, id);
    }
    // Binding again keeps the objects (their own fields survive).
    FSMState* idle = fsm.GetState(State::Idle);
    fsm.BindStates(nullptr);
    EXPECT_EQ(fsm.GetState(State::Idle), idle);
    // Binding makes no state current, so even the start state needs a first transition to be
    // entered.
    EXPECT_EQ(fsm.Transition(State::Idle, nullptr, false), idle);
}

}  // namespace
