// Fsm::JumpUp: the jump to the floor above.
#include "battle/world/Fsm/JumpUp.h"

#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "foundation/LogEx.h"

namespace Fsm {

// Entry halts the walk, turns the monster and starts the climb; process steps then charge the
// cool-down until the body touches down and Idle is requested. The jump itself runs in the jump
// controller, so this state only starts it and watches for its end.
void JumpUp::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    Controller::MovementController* movement = steps::Movement(owner);
    // Comes before the record check, so the walk is halted even when the entry falls back to Idle.
    if (movement != nullptr) movement->SetStop();

    if (const JumpUpData* jumpData = DataAs<JumpUpData>()) {
        // Facing and jump take the same dir, so the monster looks the way it travels.
        if (movement != nullptr) movement->SetDir(jumpData->dir);
        if (JumpController* jump = steps::Jump(owner)) jump->JumpUpSmooth(jumpData->dir);
    } else {
        // Nothing would ever land it: back to Idle.
        LogEx::E(Log::AI, "JumpUp: entered without its JumpUpData");
        steps::EndInIdle(owner, false);
        return;
    }
    steps::Play(owner, Tables::MonsterAnimKind::jump, true);
    if (Status* status = steps::StatusOf(owner)) status->isJumping = true;
}

void JumpUp::DoProcess() {
    Monster* owner = monster();
    steps::Charge(owner);
    if (steps::Landed(owner)) steps::EndInIdle(owner, true);
}

void JumpUp::DoExit() {
    if (Status* status = steps::StatusOf(monster())) status->isJumping = false;
}

}  // namespace Fsm
