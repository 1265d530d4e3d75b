// Fsm::Idle: standing, with the behaviour deciding what comes next.
#include "battle/world/Fsm/Idle.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"

namespace Fsm {

void Idle::DoEnter(int32_t /*trackIndex*/) {
    steps::Play(monster(), Tables::MonsterAnimKind::idle, true);
}

void Idle::DoProcess() {
    if (AIEntity* ai = steps::AI(monster())) ai->OnFsmIdle();
}

}  // namespace Fsm
