// WorldGenerator: builds the battle world of a play: the tiles, the themed backdrop, the mantle
// over the closed deep tiles, and the treasure room on the tile the mantle leaves it.
#pragma once

#include "battle/world/BackgroundController.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/MantleController.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/TreasureRoomSpawner.h"
#include "battle/world/WorldData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TreasureRoom;

class WorldGenerator : public engine::Component {
public:
    engine::Ref<TileController> tileCon;
    engine::Ref<BackgroundController> bgController;
    engine::Ref<MantleController> mantle;
    engine::Ref<TreasureRoomSpawner> trSpawner;

    // Tiles under the stage's tile holder, the backdrop, the mantle, and the blocked tiles of the
    // block number. A missing part is logged and its step skipped.
    void Init(const WorldData& worldData);
    // The room on the mantle's treasure tile with maxTrCount treasures, registered with the
    // stage; null (logged) when it cannot be built.
    TreasureRoom* GenerateTreasureRoom(const WorldData& worldData);
    void Fin();

    // Each part the scene left unset is added to this object.
    void AddMissingParts();
};
