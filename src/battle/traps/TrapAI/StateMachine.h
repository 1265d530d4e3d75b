// TrapAI::StateMachine: one state of a trap's behaviour with its optional enter, process and exit
// actions (the shared one-state record, keyed by the trap state vocabulary).
#pragma once

#include <memory>
#include <utility>

#include "battle/traps/TrapAI/State.h"
#include "foundation/SimpleState.h"

namespace TrapAI {

class StateMachine : public SimpleState<State> {
public:
    StateMachine() : SimpleState<State>(State::None, nullptr, nullptr, nullptr) {}

    static std::shared_ptr<StateMachine> New(State state, Action enter, Action process, Action exit) {
        auto machine = std::make_shared<StateMachine>();
        machine->Init(state, std::move(enter), std::move(process), std::move(exit));
        return machine;
    }
};

}  // namespace TrapAI
