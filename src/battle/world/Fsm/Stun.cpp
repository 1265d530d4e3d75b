// Fsm::Stun: the stun of the combat rules.
#include "battle/world/Fsm/Stun.h"

#include "battle/world/Controller/FlyController.h"
#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"

namespace Fsm {

void Stun::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    steps::CheckRecord(DataAs<StunData>(), "Stun");
    if (Status* status = steps::StatusOf(owner)) status->isStun = true;
    steps::Play(owner, MonsterAnimKind::stun, true);
    if (FxRenderer* fx = steps::Fx(owner)) fx->ToggleStun(true);
    // A flyer drops; once idle on the ground its behaviour lets it take off again.
    if (FlyController* fly = steps::Fly(owner)) fly->StopFlying();
}

void Stun::DoProcess() {
    steps::CountDownStep(monster(), DataAs<StunData>());
}

void Stun::DoExit() {
    Monster* owner = monster();
    if (Status* status = steps::StatusOf(owner)) status->isStun = false;
    if (FxRenderer* fx = steps::Fx(owner)) fx->ToggleStun(false);
}

}  // namespace Fsm
