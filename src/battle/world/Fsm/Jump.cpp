// Fsm::Jump: the spring jump.
#include "battle/world/Fsm/Jump.h"

#include "battle/world/Controller/JumpController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "foundation/LogEx.h"

namespace Fsm {

// Entry hands the record's power to the jump controller, each process step charges the cool-down
// and polls for touchdown, and touchdown requests Idle. The isJumping mark is raised at entry and
// dropped in DoExit, not in the landing branch, so leaving early for another state clears it too.
void Jump::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    if (const JumpData* jumpData = DataAs<JumpData>()) {
        if (JumpController* jump = steps::Jump(owner)) jump->JumpSpring(jumpData->power);
    } else {
        // Nothing would ever land it: back to Idle.
        LogEx::E(Log::AI, "Jump: entered without its JumpData");
        steps::EndInIdle(owner, false);
        // Without this return the jump animation and mark would be applied after Idle was
        // requested.
        return;
    }
    steps::Play(owner, Tables::MonsterAnimKind::jump, true);
    if (Status* status = steps::StatusOf(owner)) status->isJumping = true;
}

void Jump::DoProcess() {
    Monster* owner = monster();
    steps::Charge(owner);
    if (steps::Landed(owner)) steps::EndInIdle(owner, false);
}

void Jump::DoExit() {
    if (Status* status = steps::StatusOf(monster())) status->isJumping = false;
}

}  // namespace Fsm
