// TreasureRoom: the room at the bottom of the way path that the player defends. It holds a count
// of treasures shown as a row of boxes; a monster that reaches it enters and takes one out.
#pragma once

#include <cstdint>
#include <string>

#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine
namespace InGame {
class Tile;
}
class Monster;
class TrRoomBoxController;

class TreasureRoom : public Unit, public engine::TriggerListener {
public:
    static constexpr const char* SFX_LOSE = "20035";
    static constexpr const char* MONSTER_TAG = "Monster";

    engine::Ref<engine::Object> bomberManHolder;  // parent of the bomber skill unit
    engine::Ref<TrRoomBoxController> boxCon;      // the box display
    engine::Ref<InGame::Tile> tile;               // the tile the room stands on
    int32_t maxTrCount = 0;                       // treasures at the start
    int32_t trCount = 0;                          // treasures still in the room, 0..maxTrCount
    bool isFacingRight = true;

    TreasureRoom() { kind = Kind::treasureRoom; }
    TreasureRoom(const TreasureRoom& other);

    void OnCreate() override;

    bool hasTreasure() const { return trCount > 0; }

    void Init(const std::string& unitId) override { id = unitId; }
    bool IsActivating() const override;
    bool IsFacingRight() const override { return isFacingRight; }
    void DeActivate() {}

    // Fills the room with maxTreasureCount treasures and stands it on the tile.
    void Activate(InGame::Tile* standTile, int32_t maxTreasureCount);
    // Stands the room at the tile's treasure holder.
    void Move(InGame::Tile* standTile);
    // On floor 2 the room is mirrored (the way runs the other way there).
    void FlipWithFloor(int32_t tileFloor);

    // A monster touching the room: marks that it has been here; one that may decide either turns
    // to its way (carrying) or is asked in to take a treasure.
    void OnTriggerEnter(engine::Collider& other) override;

    // Takes one treasure out for the monster: a pooled treasure is handed to it and registered
    // with the stage. Nothing when the room is empty.
    void PickOutTreasure(Monster* monster);
    // One treasure fewer: a box empties and the loss sound plays.
    void LoseTr();
    // One treasure back (a retrieval's completion); never above maxTrCount.
    void AbsorbTr();
};
