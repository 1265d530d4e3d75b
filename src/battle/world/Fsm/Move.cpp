// Fsm::Move: walking, with the behaviour deciding when to stop or turn.
#include "battle/world/Fsm/Move.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"

namespace Fsm {

void Move::DoEnter(int32_t /*trackIndex*/) {
    steps::Play(monster(), Tables::MonsterAnimKind::move, true);
    if (Controller::MovementController* movement = steps::Movement(monster())) movement->SetMove();
}

void Move::DoProcess() {
    if (AIEntity* ai = steps::AI(monster())) ai->OnFsmMove();
}

void Move::DoExit() {
    if (Controller::MovementController* movement = steps::Movement(monster())) movement->SetStop();
}

}  // namespace Fsm
