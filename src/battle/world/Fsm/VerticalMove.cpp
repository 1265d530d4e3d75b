// Fsm::VerticalMove: the flight from one floor to another.
#include "battle/world/Fsm/VerticalMove.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"
#include "foundation/LogEx.h"

namespace Fsm {

// Carries a monster straight up or down to the height of another floor and then sends it to Idle.
// Entry fixes the direction and target height and starts the flight; each process step charges and
// tests the height against that target; exit stops the vertical input and restores collisions,
// which entry had loosened for the one-way floors.
void VerticalMove::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    const VerticalMoveData* moveData = DataAs<VerticalMoveData>();
    if (moveData == nullptr) LogEx::E(Log::AI, "VerticalMove: entered without its VerticalMoveData");
    // Without its record the monster stays where it is: it reaches its target at once.
    dir_ = moveData != nullptr ? moveData->dir : 0;

    const FloorFinder* floors = steps::Floors();
    if (moveData != nullptr && floors != nullptr) {
        exitHeightY = floors->GetFloorY(moveData->exitFloor);
    } else {
        exitHeightY = owner != nullptr ? owner->position().y : 0.0f;
    }
    const AIEntity* ai = steps::AI(owner);
    // A floor at y 3 with a fly height of 1.5 gives a target of 4.5.
    targetY = exitHeightY + (ai != nullptr && moveData != nullptr ? ai->flyHeight : 0.0f);

    if (FlyController* fly = steps::Fly(owner)) {
        fly->SetVerticalInput(static_cast<float>(dir_));
        fly->SetHorizontalInput(0.0f);
    }
    if (MonsterBodyController* body = steps::Body(owner)) body->SetOneWayCollisions(false);
    steps::Play(owner, Tables::MonsterAnimKind::move, true);
}

void VerticalMove::DoProcess() {
    Monster* owner = monster();
    if (owner == nullptr) return;
    steps::Charge(owner);
    const float y = owner->position().y;
    // The test follows the direction of travel, because a frame's step can jump past the exact
    // height: falling from 4.6 to 4.4 still reaches 4.5.
    const bool arrived = dir_ == -1 ? y <= targetY : y >= targetY;
    if (arrived) steps::EndInIdle(owner, true);
}

void VerticalMove::DoExit() {
    Monster* owner = monster();
    if (FlyController* fly = steps::Fly(owner)) fly->SetVerticalInput(0.0f);
    if (MonsterBodyController* body = steps::Body(owner)) body->CollisionsOn();
}

}  // namespace Fsm
