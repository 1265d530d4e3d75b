// Fsm::JumpDown: the drop to the floor below.
#include "battle/world/Fsm/JumpDown.h"

#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "foundation/LogEx.h"

namespace Fsm {

// The drop takes a direction from the side the landing mark lies on, starts the hop, then waits
// for the body to report touchdown. A missing record or destroyed target is only logged: the hop
// still starts, so the landing still ends the state.
void JumpDown::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    steps::Play(owner, Tables::MonsterAnimKind::jump, true);

    const JumpDownData* jumpData = DataAs<JumpDownData>();
    const engine::Object* target = jumpData != nullptr ? jumpData->target.Get() : nullptr;
    if (target == nullptr) LogEx::E(Log::AI, "JumpDown: entered without a landing target");
    // Target x 5 against monster x 3 gives +1; equal x, or no target, gives -1.
    const bool toRight = target != nullptr && owner != nullptr &&
                         target->Tf().Position().x > owner->position().x;
    if (JumpController* jump = steps::Jump(owner)) jump->JumpDown(toRight ? 1 : -1);
    if (Status* status = steps::StatusOf(owner)) status->isJumping = true;
}

void JumpDown::DoProcess() {
    Monster* owner = monster();
    steps::Charge(owner);
    if (steps::Landed(owner)) steps::EndInIdle(owner, true);
}

void JumpDown::DoExit() {
    Monster* owner = monster();
    if (Status* status = steps::StatusOf(owner)) status->isJumping = false;
    // Cleared on exit, not on landing, so a drop cut short does not carry its push into the next
    // state.
    if (MonsterBodyController* body = steps::Body(owner)) body->SetHorizontalForce(0.0f);
}

}  // namespace Fsm
