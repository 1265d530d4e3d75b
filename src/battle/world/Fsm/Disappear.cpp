// Fsm::Disappear: out of sight inside whatever swallowed the monster.
#include "battle/world/Fsm/Disappear.h"

#include "battle/hud/HPBarController.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"

namespace Fsm {

// Takes a monster out of play while it is swallowed and brings it back on exit, switching its
// treasure, its mark and its whole object together.
void Disappear::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    if (owner == nullptr) return;
    if (AIEntity* ai = steps::AI(owner)) ai->ToggleTreasure(false);
    if (Status* status = steps::StatusOf(owner)) status->isDisappear = true;
    // While the object is inactive, FSM::Transition swaps states without calling Exit, so the
    // object must be active again before the next request for DoExit to run.
    owner->Owner()->SetActive(false);
    if (BattleEntity* battle = owner->battle.Get()) {
        if (UI::HPBarController* hpBar = battle->hpBar.Get()) hpBar->HideHpBar();
    }
}

void Disappear::DoExit() {
    Monster* owner = monster();
    if (owner == nullptr) return;
    if (AIEntity* ai = steps::AI(owner)) ai->ToggleTreasure(true);
    if (Status* status = steps::StatusOf(owner)) status->isDisappear = false;
    owner->Owner()->SetActive(true);
}

}  // namespace Fsm
