// TreasureRoomSpawner: the treasure room's construction.
#include "battle/world/TreasureRoomSpawner.h"

#include "battle/world/InGame/Tile.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/TreasureRoom.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/LogEx.h"

// Builds a treasure room from its template, fills and places it through Activate, and records it
// in the tile's socket. A parent is looked for first in the spawner's own holder and then in the
// stage's. Failures are logged and return null before the socket is touched.
TreasureRoom* TreasureRoomSpawner::GenerateTreasureRoom(InGame::Tile* tile, int32_t maxTrCount) {
    if (tile == nullptr) {
        LogEx::E(Log::Battle, "TreasureRoomSpawner: no tile for the treasure room");
        return nullptr;
    }
    engine::Object* parent = holder.Get();
    if (parent == nullptr) {
        StageMan* stageMan = StageMan::In();
        StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
        if (holders != nullptr) parent = holders->treasureHolder.Get();
    }
    engine::Object* object = engine::Templates::Get().Instantiate(pfTreasureRoom, parent);
    TreasureRoom* room = object != nullptr ? object->GetComponent<TreasureRoom>() : nullptr;
    if (room == nullptr) {
        LogEx::E(Log::Battle, "TreasureRoomSpawner: the template {0} gives no treasure room", pfTreasureRoom);
        // The template may yield an object without a TreasureRoom; it is destroyed so that it does
        // not stay behind in the scene.
        if (object != nullptr) engine::Object::Destroy(object);
        return nullptr;
    }
    room->Activate(tile, maxTrCount);
    tile->socket.trRoom = room;
    return room;
}
