// Map::Coord: a tile of the battle grid, x 0 to 5 from the left and y the floor 0 to 3 from the
// top; where one travels as a single 64-bit value it is packed y << 32 | x.
#pragma once

#include <cstdint>
#include <string>

namespace Map {

struct Coord {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Coord() = default;
    constexpr Coord(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    // x uniform in minX to maxX - 1, then y uniform in minY to maxY - 1 (the engine's random).
    static Coord NewRandom(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);

    // y in the high half, x in the low half.
    constexpr int64_t ToPacked() const {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) |
                                    static_cast<uint64_t>(static_cast<uint32_t>(x)));
    }
    static constexpr Coord FromPacked(int64_t packed) {
        const auto bits = static_cast<uint64_t>(packed);
        return Coord(static_cast<int32_t>(static_cast<uint32_t>(bits & 0xffffffffu)),
                     static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
    }

    // "(x,y)", for log lines.
    std::string ToString() const;

    friend constexpr bool operator==(Coord a, Coord b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Coord a, Coord b) { return !(a == b); }
};

}  // namespace Map
