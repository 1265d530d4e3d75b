// TrapAI::TrapAIEntity: a trap's behaviour state machine, filled once per pooled trap by its kind's
// SetAIState. The stage end and the paralysis buff switch it from outside.
#pragma once

#include <map>
#include <memory>

#include "battle/traps/TrapAI/State.h"
#include "battle/traps/TrapAI/StateMachine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

namespace TrapAI {

class TrapAIEntity : public engine::Component {
public:
    State oldState = State::None;
    State curState = State::None;
    std::map<State, std::shared_ptr<StateMachine>> states;

    TrapAIEntity() = default;
    // A copy (a template instance) starts without states: its trap registers them in Init.
    TrapAIEntity(const TrapAIEntity& other) : engine::Component(other), trap_(other.trap_) {}

    Trap* trap() const { return trap_.Get(); }
    bool isSet() const { return !states.empty(); }

    // Binds the trap and forgets every state.
    virtual void Init(Trap* owner);
    virtual void Activate() {}
    virtual void DeActivate() {}
    virtual void Fin() {}

    // Registers the machine under its own state; a state already registered is kept (logged).
    void AddState(const std::shared_ptr<StateMachine>& machine);
    // Exit of the current state, enter of the new one, then the switch and the transition sound.
    // A switch to the current state is ignored unless forced.
    virtual void Transition(State state, bool force);
    // The current state's process action; nothing in None or in a state never registered.
    virtual void Process();

private:
    std::shared_ptr<StateMachine> Find(State state) const;

    engine::Ref<Trap> trap_;
    State unregisteredLogged_ = State::None;
};

}  // namespace TrapAI
