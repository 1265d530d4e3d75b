// Controller::MovementController: facing, walk on and off, and the speed taken from the stats.
#include "battle/world/Controller/MovementController.h"

#include "battle/world/BattleEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/physics/PlatformerCharacter.h"
#include "foundation/LogEx.h"

namespace Controller {

// Turns facing into walking input and sends it either to this walk or to the flight. Init binds
// the control entity and lets the flight decide whether the monster flies; that flag then picks
// the receiver in SetMove, SetStop and ChangeSpeed. Facing is not stored here but read from the
// platformer character, so a turn alone doesn't alter the input already given. Activate applies
// the initial facing, so Init has to come before it.
MovementController::MovementController(const MovementController& other) = default;

void MovementController::Init(ControlEntity* control, int initDir) {
    _control = control;
    _initDir = initDir;
    if (FlyController* flight = Fly()) {
        flight->Init(control);
    } else {
        LogEx::E(Log::Battle, "{0}: the movement controller has no flight", Owner()->Name());
    }
}

void MovementController::Fin() {
    if (FlyController* flight = Fly()) flight->Fin();
}

FlyController* MovementController::Fly() {
    // The look-up is repeated on each call until a flight is found, and then the reference is
    // kept.
    if (fly.Get() == nullptr) fly = GetComponent<FlyController>();
    return fly.Get();
}

bool MovementController::IsFacingRight() const {
    const ControlEntity* control = _control.Get();
    const engine::PlatformerCharacter* character = control != nullptr ? control->character.Get() : nullptr;
    return character == nullptr || character->IsFacingRight();
}

void MovementController::SetDir(int dir) {
    const bool right = IsFacingRight();
    // Flip only reverses the facing, so it must run just when the wanted side differs; a call for
    // the current side would otherwise turn the monster away.
    if ((dir == -1 && right) || (dir == 1 && !right)) Turn();
}

void MovementController::Turn() {
    ControlEntity* control = _control.Get();
    engine::PlatformerCharacter* character = control != nullptr ? control->character.Get() : nullptr;
    if (character != nullptr) character->Flip();
}

void MovementController::SetMove() {
    const float input = IsFacingRight() ? 1.0f : -1.0f;
    FlyController* flight = Fly();
    // Only the ability in use gets the input; a flying monster's walk input is left untouched.
    if (flight != nullptr && flight->isFly) {
        flight->SetHorizontalInput(input);
    } else {
        SetHorizontalInput(input);
    }
}

void MovementController::SetStop() {
    FlyController* flight = Fly();
    if (flight != nullptr && flight->isFly) {
        flight->SetHorizontalInput(0.0f);
    } else {
        SetHorizontalInput(0.0f);
    }
}

void MovementController::ToggleMoveStop(bool isStop) {
    if (isStop) {
        SetStop();
    } else {
        SetMove();
    }
}

// The order matters, as SetMove reads the facing: a monster walking right has input 1, Turn makes
// it face left, and SetMove then sends -1. In any other state the input stays as it was.
void MovementController::FlipDirWithMove() {
    Turn();
    const ControlEntity* control = _control.Get();
    const Monster* monster = control != nullptr ? control->monster() : nullptr;
    const AIEntity* behaviour = monster != nullptr ? monster->ai.Get() : nullptr;
    if (behaviour != nullptr && behaviour->IsCurrentState(Fsm::State::Move)) SetMove();
}

void MovementController::FlipDirWithoutMove() {
    Turn();
}

void MovementController::ChangeSpeed() {
    const ControlEntity* control = _control.Get();
    const Monster* monster = control != nullptr ? control->monster() : nullptr;
    BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    // Without stats the previous speed stays in force, and the warning is the only effect.
    if (battle == nullptr || battle->stats == nullptr) {
        LogEx::W(Log::Battle, "{0}: no stats to take the speed from", Owner()->Name());
        return;
    }
    const float speed = battle->stats->stats.Get(STAT::MovSpd);
    FlyController* flight = Fly();
    if (flight != nullptr && flight->isFly) {
        // Replaces the starting speed of 4 that FlyController::Init gave.
        flight->SetFlySpeed(speed);
    } else {
        SetWalkSpeed(speed);
    }
    ResetHorizontalSpeed();
}

}  // namespace Controller
