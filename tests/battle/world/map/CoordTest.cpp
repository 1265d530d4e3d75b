// Tile coordinates: the packed 64-bit form and the random pick's ranges.
#include <gtest/gtest.h>

#include "battle/world/Map/Coord.h"
#include "engine/testing/Harness.h"

namespace {

// Checks that a coordinate survives packing into 64 bits and unpacking, and that NewRandom
// excludes its maxima.
TEST(CoordTest, PackedFormKeepsYHighAndXLow) {
    // Evaluated while compiling, so ToPacked must stay constexpr; (5, 3) packs to 3 * 2^32 + 5 =
    // 12884901893.
    static_assert(Map::Coord(5, 3).ToPacked() == ((int64_t{3} << 32) | 5));
    // With a negative x, sign extension would overwrite y in the high half unless the low half is
    // masked.
    const Map::Coord cases[] = {{0, 0}, {5, 3}, {-1, 2}, {4, -1}, {INT32_MAX, INT32_MIN}};
    for (const Map::Coord coord : cases) {
        SCOPED_TRACE(coord.ToString());
        EXPECT_EQ(Map::Coord::FromPacked(coord.ToPacked()), coord);
    }
    EXPECT_NE(Map::Coord(1, 2), Map::Coord(2, 1));
}

TEST(CoordTest, RandomCoordinatesStayBelowTheirMaxima) {
    engine::testing::Harness harness;
    bool sawMinX = false;
    bool sawMaxX = false;
    for (int i = 0; i < 500; ++i) {
        const Map::Coord coord = Map::Coord::NewRandom(1, 5, 0, 4);
        ASSERT_GE(coord.x, 1);
        ASSERT_LT(coord.x, 5);
        ASSERT_GE(coord.y, 0);
        ASSERT_LT(coord.y, 4);
        sawMinX = sawMinX || coord.x == 1;
        sawMaxX = sawMaxX || coord.x == 4;
    }
    EXPECT_TRUE(sawMinX && sawMaxX);
}

}  // namespace
