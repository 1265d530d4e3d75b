// MapTemplates: the templates of the battle map (the tile, the treasure room, the treasure) and
// the binding of the treasure pool, registered at start-up with the other subsystems' lists.
#pragma once

#include "app/TemplateRegistry.h"

class MapTemplates {
public:
    static constexpr const char* TILE = "Prefabs/Battle/Tile";
    static constexpr const char* TREASURE_ROOM = "Prefabs/Battle/TreasureRoom";
    static constexpr const char* TREASURE = "Prefabs/Battle/Treasure";
    // Boxes of the room's display; the rules' treasure count of a stage.
    static constexpr int BOX_COUNT = 3;

    static TemplateRegistry::List List();
    // Binds "POOL_OBJ_Treasure" to the treasure.
    static void BindPools();
};
