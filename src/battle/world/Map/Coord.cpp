// Map::Coord's random pick and log text.
#include "battle/world/Map/Coord.h"

#include "foundation/Rands.h"

namespace Map {

// Picks random tiles and formats tiles for logs; separate statements draw x before y, an order
// that constructor arguments would not guarantee.
Coord Coord::NewRandom(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    const int32_t x = Rands::RangeEx(minX, maxX);
    const int32_t y = Rands::RangeEx(minY, maxY);
    return Coord(x, y);
}

std::string Coord::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace Map
