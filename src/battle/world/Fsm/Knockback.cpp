// Fsm::Knockback: the push of the combat rules.
#include "battle/world/Fsm/Knockback.h"

#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"

namespace Fsm {

// The body controller carries out the push while this state times it: entry starts both, process
// steps run down the record's duration, and exit undoes the mark and the push. Without a record no
// push starts, though the mark and the animation still apply.
void Knockback::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    const KnockbackData* knockback = DataAs<KnockbackData>();
    steps::CheckRecord(knockback, "Knockback");
    if (Status* status = steps::StatusOf(owner)) status->isKnockback = true;
    if (Controller::MovementController* movement = steps::Movement(owner)) movement->SetStop();
    if (knockback != nullptr) {
        // A duration of 0.6 seconds over 30 steps makes each step 0.02 seconds.
        if (MonsterBodyController* body = steps::Body(owner))
            body->KnockbackSmooth(knockback->power, knockback->duration, kDivCount);
    }
    steps::Play(owner, MonsterAnimKind::knockback, true);
}

void Knockback::DoProcess() {
    steps::CountDownStep(monster(), DataAs<KnockbackData>());
}

void Knockback::DoExit() {
    Monster* owner = monster();
    if (Status* status = steps::StatusOf(owner)) status->isKnockback = false;
    // Needed when another state cuts in early, as the push could otherwise still be running.
    if (MonsterBodyController* body = steps::Body(owner)) body->StopKnockBack();
}

}  // namespace Fsm
