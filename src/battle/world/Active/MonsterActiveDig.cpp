// MonsterActiveDig: the dig point and the dig itself.
#include "battle/world/Active/MonsterActiveDig.h"

#include <memory>

#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WorldGenerator.h"
#include "foundation/LogEx.h"

void MonsterActiveDig::Activate() {
    MonsterActiveBase::Activate();
    // A reused component may still hold the point of an earlier activation, so it is given up
    // before a new one is chosen. The early exits below then leave trigger null, and no dig point
    // exists for this activation.
    RecycleTrigger();
    Monster* monster = owner();
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    WorldGenerator* world = stage != nullptr ? stage->world.Get() : nullptr;
    TileController* tiles = world != nullptr ? world->tileCon.Get() : nullptr;
    if (monster == nullptr || tiles == nullptr) {
        LogEx::E(Log::Battle, "MonsterActive {0}: no tiles for a dig point", data.activeId);
        return;
    }
    const TreasureRoom* room = stage->treasureRoom.Get();
    // With no treasure room on the stage, -1 is passed on as the floor.
    const int32_t roomFloor = room != nullptr ? room->floor : -1;
    InGame::Tile* tile = tiles->GetRandMovableTile(roomFloor, true, true, true, true, true);
    if (tile == nullptr) {
        LogEx::E(Log::Battle, "MonsterActive {0}: no tile for a dig point", data.activeId);
        return;
    }
    // The callback holds a reference rather than a bare pointer, because the trigger may fire
    // after this component is gone; it then does nothing.
    engine::Ref<MonsterActiveDig> self(this);
    trigger = TriggerObject::Create(
        monster->Owner(),
        [self] {
            if (MonsterActiveDig* dig = self.Get()) dig->OnEnterTrigger();
        },
        tile->GetTrapPos(FigureKind::bottom), glm::vec2(TRIGGER_WIDTH, TRIGGER_HEIGHT));
}

void MonsterActiveDig::Deactivate() {
    RecycleTrigger();
    MonsterActiveBase::Deactivate();
}

// A monster carrying treasure ignores the point but does not use it up. The point is given back
// only when the try succeeds, so after a refusal it stays for a later entry.
void MonsterActiveDig::OnEnterTrigger() {
    Monster* monster = owner();
    if (monster == nullptr || monster->HasTreasure()) return;
    Logic_Battle* rules = Logic_Battle::In();
    if (rules != nullptr && rules->TryMonsterActive(monster, MonsterActiveCondition::Trigger, nullptr))
        RecycleTrigger();
}

void MonsterActiveDig::OnDoAction(Monster* monster, Unit* /*param*/) {
    if (monster == nullptr) return;
    auto dig = std::make_shared<Fsm::DigData>();
    // The length of the dig is the row's activeTime, handed to the Dig state in its own data
    // object.
    dig->digTime = data.tbl.activeTime;
    monster->ChangeState(Fsm::State::Dig, dig, true);
}

void MonsterActiveDig::RecycleTrigger() {
    TriggerObject* point = trigger.Get();
    // The field is cleared before Recycle and whatever the test below decides, so a repeated call
    // finds null and does nothing.
    trigger = nullptr;
    // A point the stage already took back (it then waits for nobody) is not put back twice.
    const Monster* monster = owner();
    // A point now waiting for another monster's object belongs to that monster, and recycling it
    // here would take it away. Without an owner the reference is merely dropped.
    if (point != nullptr && monster != nullptr && point->waitFor() == monster->Owner()) point->Recycle();
}
