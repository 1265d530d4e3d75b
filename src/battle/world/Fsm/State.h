// Fsm::State: the behaviours a monster's state machine can be in, and the base of the records
// handed to a state with a transition.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/EnumNames.h"

namespace Fsm {

enum class State : int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    Attack = 3,
    Die = 4,
    Transport = 5,
    Jump = 6,
    JumpDown = 7,
    JumpUp = 8,
    VerticalMove = 9,
    Stun = 10,
    Knockback = 11,
    Explode = 12,
    Flight = 13,
    EnterTreasure = 14,
    Frozen = 15,
    PickTreasure = 16,
    Teleport = 17,
    Dig = 18,
    Disappear = 19,
    Skill = 20,
    GameOver = 21,
};
DEEPVAULT_ENUM_NAMES(State, None, Idle, Move, Attack, Die, Transport, Jump, JumpDown, JumpUp, VerticalMove,
                     Stun, Knockback, Explode, Flight, EnterTreasure, Frozen, PickTreasure, Teleport, Dig,
                     Disappear, Skill, GameOver)

// A record made new by whoever requests a transition; each state reads the record of its own type.
class StateData {
public:
    virtual ~StateData() = default;
};
using StateDataPtr = std::shared_ptr<StateData>;

}  // namespace Fsm
