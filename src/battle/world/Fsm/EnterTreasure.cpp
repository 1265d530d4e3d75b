// Fsm::EnterTreasure: the theft of a treasure from the treasure room.
#include "battle/world/Fsm/EnterTreasure.h"

#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/TreasureRoom.h"
#include "engine/core/Time.h"
#include "foundation/LogEx.h"

namespace Fsm {

void EnterTreasure::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    elapsedDelay = 0;
    steps::Play(owner, MonsterAnimKind::idle, true);
    if (Controller::MovementController* movement = steps::Movement(owner)) movement->SetStop();
}

void EnterTreasure::DoProcess() {
    elapsedDelay += engine::Time::Delta();
    if (elapsedDelay >= stolenDelay) Steal();
}

void EnterTreasure::Steal() {
    Monster* owner = monster();
    if (owner == nullptr || !owner->IsActivating()) return;
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    TreasureRoom* room = stage != nullptr ? stage->treasureRoom.Get() : nullptr;
    // Without a room the monster still leaves, empty-handed, rather than stand in it for good.
    if (room != nullptr) {
        room->PickOutTreasure(owner);
    } else {
        LogEx::E(Log::AI, "EnterTreasure: no treasure room on the stage, {0} leaves empty-handed", owner->id);
    }
    steps::EndInIdle(owner, true);
}

}  // namespace Fsm
