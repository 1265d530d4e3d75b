// TreasureRoom: the room's count, its placement and the monsters that come in.
#include "battle/world/TreasureRoom.h"

#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/world/AIEntity.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/TrRoomBoxController.h"
#include "battle/world/Treasure.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "foundation/ExtentionMethod.h"

namespace {

// Keeps the count of treasures in the room and mirrors each change in the box row. Activate fills
// and places the room, and OnTriggerEnter sends a fit, empty-handed monster into its entering
// state. PickOutTreasure then lowers the count and hands over a pooled treasure, while AbsorbTr
// raises the count again.
engine::Object* TreasureHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->treasureHolder.Get() : nullptr;
}

}  // namespace

TreasureRoom::TreasureRoom(const TreasureRoom& other)
    : Unit(other),
      engine::TriggerListener(other),
      bomberManHolder(other.bomberManHolder),
      boxCon(other.boxCon),
      tile(other.tile),
      maxTrCount(other.maxTrCount),
      trCount(other.trCount),
      isFacingRight(other.isFacingRight) {}

void TreasureRoom::OnCreate() {
    Unit::OnCreate();
    if (!boxCon) boxCon = GetComponentInChildren<TrRoomBoxController>(true);
}

bool TreasureRoom::IsActivating() const {
    return IsActiveAndEnabled();
}

void TreasureRoom::Activate(InGame::Tile* standTile, int32_t maxTreasureCount) {
    maxTrCount = maxTreasureCount;
    trCount = maxTreasureCount;
    if (TrRoomBoxController* boxes = boxCon.Get()) boxes->Init(this);
    // The count and boxes are already filled here, so without a tile the room is full but stays
    // where it was.
    if (standTile == nullptr) return;
    Move(standTile);
    FlipWithFloor(standTile->floor());
}

void TreasureRoom::Move(InGame::Tile* standTile) {
    if (standTile == nullptr) return;
    const engine::Object* holder = standTile->treasureHolder.Get();
    // A tile without a holder object of its own lends its own position instead.
    SetPosition(holder != nullptr ? holder->Tf().Position() : standTile->position());
    tile = standTile;
}

void TreasureRoom::FlipWithFloor(int32_t tileFloor) {
    if (tileFloor != 2) return;
    ExtentionMethod::FlipRotation(*cTrf());
    // This toggles rather than sets, so a second call for floor 2 turns the room back.
    isFacingRight = !isFacingRight;
}

void TreasureRoom::OnTriggerEnter(engine::Collider& other) {
    engine::Object* object = other.Owner();
    if (object == nullptr || !object->CompareTag(MONSTER_TAG)) return;
    Monster* monster = object->GetComponent<Monster>();
    if (monster == nullptr || !monster->IsActivating()) return;
    AIEntity* ai = monster->ai.Get();
    if (ai == nullptr) return;
    // Marked before the status check, so a stunned or frozen monster counts as having been here
    // too.
    ai->everBeenTreasureRoom = true;
    const Status* status = monster->status();
    if (status == nullptr || !status->IsAIJudgePossible()) return;
    if (ai->HasTreasure()) {
        ai->LookAtDirForCurState();
    } else if (trCount > 0) {
        // The count is not lowered here. Two monsters may both pass this test for the last
        // treasure, which is why PickOutTreasure checks the count again.
        monster->ChangeState(Fsm::State::EnterTreasure, nullptr, false);
    }
}

void TreasureRoom::PickOutTreasure(Monster* monster) {
    if (trCount <= 0 || monster == nullptr) return;
    LoseTr();
    Treasure* treasure = PoolFactory::GenerateTreasure<Treasure>(Treasure::TEMPLATE, TreasureHolder());
    if (treasure == nullptr) return;  // the pool logged it
    // Must precede SetOwner: Activate resets the scale to 1, which would wipe out the 1.2 of a
    // slowed carrier.
    treasure->Activate();
    treasure->SetOwner(monster);
    if (AIEntity* ai = monster->ai.Get()) ai->GetTreasure(treasure);
    if (StageMan* stageMan = StageMan::In()) {
        stageMan->GenerateUnit(treasure);
        stageMan->PickOutTreasure();
    }
}

void TreasureRoom::LoseTr() {
    // There is no lower bound here; PickOutTreasure's check keeps the count from going below zero.
    --trCount;
    if (TrRoomBoxController* boxes = boxCon.Get()) boxes->LoseTreasure();
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(SFX_LOSE, 0, false);
}

void TreasureRoom::AbsorbTr() {
    // A room never holds more than it started with, whatever retrieves into it.
    if (trCount >= maxTrCount) return;
    // With a maximum of 3, a count of 2 becomes 3 and one box refills; a further call returns
    // above.
    ++trCount;
    if (TrRoomBoxController* boxes = boxCon.Get()) boxes->GetTreasure();
}
