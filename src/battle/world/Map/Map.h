// Map::Map: a grid size and its centre cell. Offered for tools; the battle itself never makes one.
#pragma once

#include "battle/world/Map/Coord.h"

namespace Map {

class Map {
public:
    Coord size;

    // (truncate(size.x * 0.5), truncate(size.y * 0.5)).
    Coord center() const {
        return Coord(static_cast<int32_t>(static_cast<float>(size.x) * 0.5f),
                     static_cast<int32_t>(static_cast<float>(size.y) * 0.5f));
    }
};

}  // namespace Map
