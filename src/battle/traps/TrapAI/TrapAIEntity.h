// TrapAI::TrapAIEntity: a trap's behaviour state machine. The stage end and the paralysis buff
// switch it from outside.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/text/EnumNames.h"

namespace TrapAI {

enum class State : int32_t {
    None = 0,
    idle = 1,
    attackWait = 2,
    attack = 3,
    reload = 4,
    stop = 5,
    stun = 6,
    die = 7,
    action_01 = 8,
    action_02 = 9,
};
DEEPVAULT_ENUM_NAMES(State, None, idle, attackWait, attack, reload, stop, stun, die, action_01, action_02)

class TrapAIEntity : public engine::Component {
public:
    // Switches the behaviour state; a switch to the current state is ignored unless forced.
    virtual void Transition(State state, bool force) = 0;

protected:
    TrapAIEntity() = default;
    TrapAIEntity(const TrapAIEntity& other) : engine::Component(other) {}
};

}  // namespace TrapAI
