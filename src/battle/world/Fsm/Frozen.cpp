// Fsm::Frozen: the freeze of the combat rules and the ice traps.
#include "battle/world/Fsm/Frozen.h"

#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/RenderEntity.h"

namespace Fsm {

void Frozen::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    steps::CheckRecord(DataAs<FrozenData>(), "Frozen");
    if (Status* status = steps::StatusOf(owner)) status->isFrozen = true;
    if (FxRenderer* fx = steps::Fx(owner)) fx->ToggleFrozen(true);
    // No new animation: the pose the monster had is the one that holds.
    if (RenderEntity* render = steps::Render(owner)) render->ChangeAnimationSpeed(0.0f);
}

void Frozen::DoProcess() {
    steps::CountDownStep(monster(), DataAs<FrozenData>());
}

void Frozen::DoExit() {
    Monster* owner = monster();
    if (Status* status = steps::StatusOf(owner)) status->isFrozen = false;
    if (FxRenderer* fx = steps::Fx(owner)) fx->ToggleFrozen(false);
    if (RenderEntity* render = steps::Render(owner)) render->ChangeAnimationSpeed(1.0f);
}

}  // namespace Fsm
