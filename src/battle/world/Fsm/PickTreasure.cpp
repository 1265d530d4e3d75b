// Fsm::PickTreasure: the descent of a flyer onto a treasure or into the treasure room.
#include "battle/world/Fsm/PickTreasure.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"

namespace Fsm {

// Entry steers the flyer down and notes which goals the record named; each process step then tests
// whether a goal is still worth reaching and requests Idle when it is not. The two flags pair with
// the record's references, so both must come from the same entry.
void PickTreasure::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    const PickTreasureData* pick = DataAs<PickTreasureData>();
    steps::CheckRecord(pick, "PickTreasure");
    // Noted now because a reference reads null both when never set and after its object is
    // destroyed; the flag tells these apart later.
    namedTreasure_ = pick != nullptr && pick->treasure.Get() != nullptr;
    namedRoom_ = pick != nullptr && pick->trRoom.Get() != nullptr;
    if (FlyController* fly = steps::Fly(owner)) {
        fly->SetVerticalInput(-1.0f);
        fly->SetHorizontalInput(0.0f);
    }
    steps::Play(owner, MonsterAnimKind::move, true);
}

void PickTreasure::DoProcess() {
    Monster* owner = monster();
    if (owner == nullptr) return;
    steps::Charge(owner);
    const PickTreasureData* pick = DataAs<PickTreasureData>();
    AIEntity* ai = steps::AI(owner);
    if (pick == nullptr) {
        steps::EndInIdle(owner, false);
        return;
    }
    if (namedTreasure_) {
        const Treasure* treasure = pick->treasure.Get();
        // Tested before the room, so with both named, a lost treasure ends the descent without
        // marking the room as visited.
        if (treasure == nullptr || treasure->HasOwner()) {
            steps::EndInIdle(owner, false);
            return;
        }
    }
    if (namedRoom_) {
        const TreasureRoom* room = pick->trRoom.Get();
        if (room == nullptr || !room->hasTreasure()) {
            // Set before Idle is requested, so the behaviour already knows it at its next idle
            // decision.
            if (ai != nullptr) ai->everBeenTreasureRoom = true;
            steps::EndInIdle(owner, false);
            return;
        }
    }
    if (ai != nullptr && ai->HasTreasure()) steps::EndInIdle(owner, false);
}

void PickTreasure::DoExit() {
    // Only the vertical input is reset, since entry already left the horizontal one at zero.
    if (FlyController* fly = steps::Fly(monster())) fly->SetVerticalInput(0.0f);
}

}  // namespace Fsm
