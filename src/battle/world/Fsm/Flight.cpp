// Fsm::Flight: the climb to cruising height.
#include "battle/world/Fsm/Flight.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"

namespace Fsm {

void Flight::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    steps::Play(owner, Tables::MonsterAnimKind::move, true);
    if (FlyController* fly = steps::Fly(owner)) {
        fly->StartFlying();
        fly->SetHorizontalInput(0.0f);
        fly->SetVerticalInput(1.0f);
    }
    const FloorFinder* floors = steps::Floors();
    exitHeightY = floors != nullptr && owner != nullptr ? floors->GetFloorY(owner->floor) : 0.0f;
    const AIEntity* ai = steps::AI(owner);
    targetY = exitHeightY + (ai != nullptr ? ai->flyHeight : 0.0f);
}

void Flight::DoProcess() {
    Monster* owner = monster();
    if (owner == nullptr) return;
    steps::Charge(owner);
    const AIEntity* ai = steps::AI(owner);
    const float flyHeight = ai != nullptr ? ai->flyHeight : 0.0f;
    // Each end asks for Idle without forcing; once one has, the others find Idle current.
    if (const MonsterBodyController* body = steps::Body(owner)) {
        // The physics step of the last frame ran after the previous state step, so its ceiling
        // flag is the touch of the last frame.
        if (body->State().distanceToGround > flyHeight) steps::EndInIdle(owner, false);
        if (body->State().collidingAbove) steps::EndInIdle(owner, false);
    }
    if (owner->position().y >= targetY) steps::EndInIdle(owner, false);
}

void Flight::DoExit() {
    if (FlyController* fly = steps::Fly(monster())) fly->SetVerticalInput(0.0f);
}

}  // namespace Fsm
