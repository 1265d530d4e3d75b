// TreasureRoomSpawner: builds the stage's treasure room on its tile. Registering the room with the
// stage is the caller's step.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
namespace InGame {
class Tile;
}
class TreasureRoom;

class TreasureRoomSpawner : public engine::Component {
public:
    std::string pfTreasureRoom = "Prefabs/Battle/TreasureRoom";
    // Where the room is parented; when unset, the stage's treasure holder, else the scene root.
    engine::Ref<engine::Object> holder;

    // Instantiates the room, fills it with maxTrCount treasures on the tile and marks the tile's
    // socket (so nothing is built there). Null (logged) for a missing tile or template.
    TreasureRoom* GenerateTreasureRoom(InGame::Tile* tile, int32_t maxTrCount);
};
