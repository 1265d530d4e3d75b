// The state objects of each state value.
#include "battle/world/Fsm/FSMFactory.h"

#include "battle/world/Fsm/Attack.h"
#include "battle/world/Fsm/Die.h"
#include "battle/world/Fsm/Dig.h"
#include "battle/world/Fsm/Disappear.h"
#include "battle/world/Fsm/EnterTreasure.h"
#include "battle/world/Fsm/Explode.h"
#include "battle/world/Fsm/Flight.h"
#include "battle/world/Fsm/Frozen.h"
#include "battle/world/Fsm/GameOver.h"
#include "battle/world/Fsm/Idle.h"
#include "battle/world/Fsm/Jump.h"
#include "battle/world/Fsm/JumpDown.h"
#include "battle/world/Fsm/JumpUp.h"
#include "battle/world/Fsm/Knockback.h"
#include "battle/world/Fsm/Move.h"
#include "battle/world/Fsm/PickTreasure.h"
#include "battle/world/Fsm/Skill.h"
#include "battle/world/Fsm/Stun.h"
#include "battle/world/Fsm/Teleport.h"
#include "battle/world/Fsm/Transport.h"
#include "battle/world/Fsm/VerticalMove.h"

namespace Fsm {

// Maps a state value to a newly allocated object of its class and hands ownership to the caller.
// FSM::BindStates calls it for each value missing from its table and skips a null result. The
// object comes back without owner or id, so FSMState::Init has to run before it is used. A new
// state needs its own case here, or BindStates leaves it out of the table and a transition to it
// falls back to the old state.
std::unique_ptr<FSMState> FSMFactory::New(State state) {
    switch (state) {
        case State::Idle:
            return std::make_unique<Idle>();
        case State::Move:
            return std::make_unique<Move>();
        case State::Attack:
            return std::make_unique<Attack>();
        case State::Die:
            return std::make_unique<Die>();
        case State::Transport:
            return std::make_unique<Transport>();
        case State::Jump:
            return std::make_unique<Jump>();
        case State::JumpDown:
            return std::make_unique<JumpDown>();
        case State::JumpUp:
            return std::make_unique<JumpUp>();
        case State::VerticalMove:
            return std::make_unique<VerticalMove>();
        case State::Stun:
            return std::make_unique<Stun>();
        case State::Knockback:
            return std::make_unique<Knockback>();
        case State::Explode:
            return std::make_unique<Explode>();
        case State::Flight:
            return std::make_unique<Flight>();
        case State::Frozen:
            return std::make_unique<Frozen>();
        case State::PickTreasure:
            return std::make_unique<PickTreasure>();
        case State::Disappear:
            return std::make_unique<Disappear>();
        case State::Skill:
            return std::make_unique<Skill>();
        case State::GameOver:
            return std::make_unique<GameOver>();
        case State::EnterTreasure: {
            auto made = std::make_unique<EnterTreasure>();
            // Equal to the member's own initialiser, so a change to the delay has to be made in
            // both places to take effect here.
            made->stolenDelay = 0.5f;
            return made;
        }
        case State::Teleport: {
            auto made = std::make_unique<Teleport>();
            made->delayCallbackId = -1;
            return made;
        }
        case State::Dig: {
            auto made = std::make_unique<Dig>();
            // Dig reads -1 as no pending call. Its entry step cancels whatever id is stored, so a
            // new object must start with this value.
            made->delayCallbackId = -1;
            return made;
        }
        // Listed by name instead of through a default label, so compilers that check enum switches
        // can report a state added without a case.
        case State::None:
            break;
    }
    // Reached for None and for a number cast to State that matches no case.
    return nullptr;
}

}  // namespace Fsm
