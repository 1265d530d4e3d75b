// The simple state machine: forced and unforced transitions, automatic registration, the states
// seen from inside the actions, and duplicate registration.
#include "foundation/SimpleStateMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Journals what a SimpleStateMachine does on each transition and compares the whole sequence. The
// fixture registers Idle and DragOut with actions that write to the journal, and the change
// callback writes there too; Selected stays unregistered for the automatic case. Idle has the
// value 0, the state a fresh machine already stands in.
enum class Hand { Idle = 0, DragOut = 1, Selected = 2 };

std::string Name(Hand h) {
    switch (h) {
        case Hand::Idle:
            return "Idle";
        case Hand::DragOut:
            return "DragOut";
        case Hand::Selected:
            return "Selected";
    }
    return "?";
}

class SimpleStateMachineTest : public ::testing::Test {
protected:
    SimpleStateMachineTest() {
        for (Hand h : {Hand::Idle, Hand::DragOut}) {
            machine.AddNewState(
                h,
                [this, h] {
                    // The machine's fields are read when the action runs, so the entry shows what
                    // an enter action sees in the middle of a transition.
                    journal.push_back("enter " + Name(h) + " cur=" + Name(machine.curState) +
                                      " old=" + Name(machine.oldState));
                },
                [this, h] { journal.push_back("process " + Name(h)); },
                [this, h] { journal.push_back("exit " + Name(h)); });
        }
        machine.onStateChanged = [this](Hand h) { journal.push_back("changed " + Name(h)); };
    }
    SimpleStateMachine<Hand> machine;
    std::vector<std::string> journal;
};

TEST_F(SimpleStateMachineTest, AFreshMachineEntersItsZeroStateOnlyWhenForced) {
    machine.Transition(Hand::Idle, false);
    EXPECT_TRUE(journal.empty());
    // Forcing runs Idle's exit action too, although Idle was never entered.
    machine.Transition(Hand::Idle, true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"exit Idle", "enter Idle cur=Idle old=Idle", "changed Idle"}));
    EXPECT_EQ(machine.oldState, Hand::Idle);
    EXPECT_EQ(machine.curState, Hand::Idle);
}

TEST_F(SimpleStateMachineTest, TransitionsRunExitEnterThenReport) {
    machine.Transition(Hand::Idle, true);
    journal.clear();
    machine.Transition(Hand::DragOut);
    machine.Transition(Hand::DragOut);  // unforced to the current state: nothing
    machine.GetState(machine.curState)->Process();
    machine.Transition(Hand::DragOut, true);
    // Both fields move only after the enter action. Entering DragOut from Idle still shows
    // cur=Idle; the forced re-entry shows cur=DragOut but old=Idle, and oldState becomes DragOut
    // only afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle", "enter DragOut cur=Idle old=Idle",
                                                 "changed DragOut", "process DragOut", "exit DragOut",
                                                 "enter DragOut cur=DragOut old=Idle", "changed DragOut"}));
    EXPECT_EQ(machine.oldState, Hand::DragOut);
}

TEST_F(SimpleStateMachineTest, AnUnregisteredStateIsRegisteredWithoutActions) {
    EXPECT_EQ(machine.GetState(Hand::Selected), nullptr);
    machine.Transition(Hand::Selected);
    ASSERT_NE(machine.GetState(Hand::Selected), nullptr);
    EXPECT_FALSE(machine.GetState(Hand::Selected)->enter);
    // Selected has no enter action to run, yet the old state's exit and the change callback still
    // happen.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle", "changed Selected"}));
    EXPECT_EQ(machine.curState, Hand::Selected);
    EXPECT_EQ(machine.oldState, Hand::Idle);
    // It is registered now, so registering it again is a duplicate.
    EXPECT_THROW(machine.AddNewState(Hand::Selected), std::invalid_argument);
    // Idle was registered by the fixture, so this is a duplicate as well.
    EXPECT_THROW(machine.AddNewState(Hand::Idle), std::invalid_argument);
}

}  // namespace
