// Fsm::Explode: the blast of a mine, a mimic or a summoning.
#include "battle/world/Fsm/Explode.h"

#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"

namespace Fsm {

// Throws the monster once on entry and then only waits: the blast's power goes to the body
// controller, and each step lowers the duration in the same record until Idle is requested.
void Explode::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    const ExplodeData* blast = DataAs<ExplodeData>();
    steps::CheckRecord(blast, "Explode");
    if (blast != nullptr) {
        if (MonsterBodyController* body = steps::Body(owner)) body->SetForce(blast->power);
    }
    steps::Play(owner, MonsterAnimKind::jump, true);
    if (Status* status = steps::StatusOf(owner)) status->isFlyaway = true;
}

void Explode::DoProcess() {
    // A duration of 0.5 with frames of 0.1 seconds lasts about five steps; without a record the
    // first step ends the state.
    steps::CountDownStep(monster(), DataAs<ExplodeData>());
}

void Explode::DoExit() {
    if (Status* status = steps::StatusOf(monster())) status->isFlyaway = false;
}

}  // namespace Fsm
