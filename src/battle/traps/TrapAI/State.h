// TrapAI::State: the behaviour states every trap kind shares; the animation names of the trap's
// animation row use the same words.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace TrapAI {

enum class State : int32_t {
    None = 0,  // nothing is processed
    idle = 1,
    attackWait = 2,
    attack = 3,  // entering it from another state plays the trap row's action sound
    reload = 4,
    stop = 5,
    stun = 6,
    die = 7,  // stage over
    action_01 = 8,
    action_02 = 9,
};
DEEPVAULT_ENUM_NAMES(State, None, idle, attackWait, attack, reload, stop, stun, die, action_01, action_02)

}  // namespace TrapAI
