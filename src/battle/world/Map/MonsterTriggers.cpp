// The flip, exit and entrance triggers of the map.
#include "battle/world/Map/MonsterTriggers.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "engine/physics/Collider.h"
#include "foundation/GTools.h"
#include "foundation/LogEx.h"

namespace {

// Looks for the monster on the very object that owns the collider. Null means that the collider is
// of no interest, so each handler tests the result first.
Monster* MonsterOf(engine::Collider& other) {
    if (!GTools::IsCol(&other, "Monster")) return nullptr;
    return other.Owner()->GetComponent<Monster>();
}

}  // namespace

void TriggerMonsterFlip::OnTriggerEnter(engine::Collider& other) {
    Monster* monster = MonsterOf(other);
    // A monster already facing right passes untouched, so one that was turned here is not turned
    // back when it enters again.
    if (monster == nullptr || monster->IsFacingRight()) return;
    if (Controller::MovementController* movement = Fsm::steps::Movement(monster)) movement->FlipDirWithMove();
}

void TriggerMonsterExit::OnTriggerEnter(engine::Collider& other) {
    Monster* monster = MonsterOf(other);
    if (monster == nullptr || !monster->HasTreasure()) return;
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    // Without a stage the theft can't be booked: the handler logs it and leaves the monster as it
    // is.
    if (stage == nullptr) {
        LogEx::E(Log::Stage, "a carrier left the map but the scene has no stage to book it");
        return;
    }
    stage->OnStolenTreasure(monster);
}

void EntranceTrigger::OnTriggerEnter(engine::Collider& other) {
    Monster* monster = MonsterOf(other);
    // A monster that is not activating keeps its flag.
    if (monster == nullptr || !monster->IsActivating()) return;
    if (AIEntity* ai = monster->ai.Get()) ai->everBeenTreasureRoom = false;
}
