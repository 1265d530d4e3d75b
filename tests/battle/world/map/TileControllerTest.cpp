// The tile grid: generation and the way path, and the tile queries with their filters and their
// shared result list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "battle/world/Hover.h"
#include "battle/world/MantleController.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/map/MapTestWorld.h"

namespace maptest {
namespace {

using Cell = std::pair<int32_t, int32_t>;

// Checks the grid that MapWorld generates, 24 tiles in four rows of six, which can be reached by
// coordinate or by index along the way. Tests change single tiles by building traps, blocking them
// or placing a room, then compare what the build, merge and random queries let through. The list
// queries hand out a reference to one shared vector that the next query refills, so a result
// needed later has to be copied first.
Cell CellOf(const InGame::Tile* tile) {
    return {tile->coord.x, tile->coord.y};
}

// Copies the coordinates out of the shared list, so the cells stay valid after the next query and
// can be compared with literal pairs.
std::vector<Cell> CellsOf(const std::vector<InGame::Tile*>& tiles) {
    std::vector<Cell> cells;
    for (const InGame::Tile* tile : tiles)
        cells.push_back(CellOf(tile));
    return cells;
}

class TileControllerTest : public MapWorld {
protected:
    // Puts a room object on the tile's socket, the way the spawner marks it.
    void PlaceRoom(InGame::Tile* tile) {
        // The socket's link alone marks the tile as the room's; the object itself is not moved
        // there.
        auto* room = engine::Object::Create("room")->AddComponent<TreasureRoom>();
        tile->socket.trRoom = room;
    }
};

TEST_F(TileControllerTest, WayPathRunsSerpentineFromTheGroundDown) {
    ASSERT_EQ(controller->tileInWays.size(), 24u);
    // Even rows run left to right and odd rows right to left. For index 7 the row is 7 / 6 = 1 and
    // the step 7 % 6 = 1, so x = 5 - 1 = 4; index 13 would be step 1 of the even row 2, so (1, 2).
    // GetWayIndex must give the inverse.
    const struct {
        int index;
        Cell cell;
    } cases[] = {{0, {0, 0}},  {5, {5, 0}},  {6, {5, 1}},  {7, {4, 1}}, {11, {0, 1}},
                 {12, {0, 2}}, {17, {5, 2}}, {18, {5, 3}}, {23, {0, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const InGame::Tile* tile = controller->tileInWays[static_cast<size_t>(c.index)].Get();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(CellOf(tile), c.cell);
        EXPECT_EQ(controller->GetWayIndex(tile), c.index);
    }
}

TEST_F(TileControllerTest, TilesSitOnTheGridAndOnlyTheShaftsLackLand) {
    for (int32_t y = 0; y < TileController::MAP_Y; ++y) {
        for (int32_t x = 0; x < TileController::MAP_X; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
            const InGame::Tile* tile = At(x, y);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->coord, Map::Coord(x, y));
            const glm::vec3 local = tile->localPosition();
            // Columns stand 2.1 apart from -5.24 and rows go down by 4 from 8, so tile (2, 1) sits
            // at (-1.04, 4).
            EXPECT_FLOAT_EQ(local.x, 2.1f * static_cast<float>(x) - 5.24f);
            EXPECT_FLOAT_EQ(local.y, 8.0f - 4.0f * static_cast<float>(y));
            // Each shaft is the last tile of its row along the way, at indices 11 and 17.
            const bool shaft = (x == 0 && y == 1) || (x == 5 && y == 2);
            EXPECT_EQ(tile->hasLand, !shaft);
            EXPECT_EQ(tile->isMovable(), !shaft);
            ASSERT_NE(tile->buildGuide.Get(), nullptr);
            EXPECT_EQ(tile->buildGuide->tile(), tile);
        }
    }
    EXPECT_EQ(controller->GetUnderTile(At(2, 1)), At(2, 2));
    EXPECT_EQ(controller->GetUnderTile(At(2, 3)), nullptr);
}

TEST_F(TileControllerTest, OutlineIsTheSideColumnsAndTheGround) {
    // A tile is on the outline when x is 0 or 5, or when y is 0. The bottom row alone does not
    // count, so (4, 3) is inside.
    const struct {
        Map::Coord coord;
        bool outline;
    } cases[] = {{{0, 2}, true}, {{5, 3}, true}, {{3, 0}, true}, {{1, 1}, false}, {{4, 3}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coord.ToString());
        EXPECT_EQ(TileController::IsOutLineTile(c.coord), c.outline);
    }
}

TEST_F(TileControllerTest, AQueryOutsideTheGridLogsAndGivesNoTile) {
    EXPECT_EQ(controller->GetTile(Map::Coord(6, 0)), nullptr);
    EXPECT_EQ(controller->GetTile(Map::Coord(0, -1)), nullptr);
    // The bad coordinate comes first, so the block on (1, 1) shows that the loop carries on past
    // it.
    controller->SetBlockTiles({Map::Coord(9, 9), Map::Coord(1, 1)});
    EXPECT_TRUE(At(1, 1)->isBlocked);
    // Two errors come from the GetTile calls and one from (9, 9) in the block list.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "no tile at"), 3u);
}

TEST_F(TileControllerTest, EveryListQueryRefillsTheOneSharedList) {
    BuildOn(At(1, 1), "t002");  // both: no longer buildable, not empty
    BuildOn(At(2, 1), "t001");  // top: still buildable, not empty
    const std::vector<InGame::Tile*>& buildable = controller->GetBuildableTiles();
    EXPECT_EQ(buildable.size(), 11u);  // 12 inner tiles, one full
    // This call refills the vector that the first reference still points to, which is why its size
    // drops from 11 to 10 without a new assignment.
    const std::vector<InGame::Tile*>& empty = controller->GetBuildableEmptyTiles();
    EXPECT_EQ(&buildable, &empty);
    EXPECT_EQ(buildable.size(), 10u);
    EXPECT_TRUE(std::none_of(buildable.begin(), buildable.end(),
                             [&](InGame::Tile* tile) { return tile == At(2, 1) || tile == At(1, 1); }));
    // Way order: B1 right to left first.
    EXPECT_EQ(CellOf(buildable.front()), Cell(4, 1));
}

TEST_F(TileControllerTest, BuildableForACardFollowsTheFreeFigure) {
    BuildOn(At(3, 1), "t001");  // top taken
    BuildOn(At(3, 2), "t003");  // bottom taken
    // c001 needs the top free, c003 the bottom and c002 both. Each of the first two loses one of
    // the 12 inner tiles, while c002 loses both altered ones: 12 - 2 = 10. The flags say whether
    // the card is still listed on (3, 1) and (3, 2).
    const struct {
        const char* card;
        bool onTopTaken;
        bool onBottomTaken;
        size_t count;
    } cases[] = {{"c001", false, true, 11}, {"c003", true, false, 11}, {"c002", false, false, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        const std::vector<Cell> cells = CellsOf(controller->GetBuildableTiles(c.card));
        EXPECT_EQ(cells.size(), c.count);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), Cell(3, 1)) == 1, c.onTopTaken);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), Cell(3, 2)) == 1, c.onBottomTaken);
    }
}

TEST_F(TileControllerTest, BuildableWithoutWaySkipsTheGroundTheEntranceAndIgnoredIndices) {
    // Nothing is built yet, so c001 fits all 12 inner tiles and only the fixed exclusions apply.
    const std::vector<Cell> all = CellsOf(controller->GetBuildableTilesWithOutWay("c001", {}));
    EXPECT_EQ(all.size(), 12u);
    for (const Cell& cell : all) {
        EXPECT_NE(cell.second, 0);
        EXPECT_NE(cell, Cell(5, 1));
    }
    // Way indices 7 = (4,1) and 13 = (1,2) ignored.
    const std::vector<Cell> some = CellsOf(controller->GetBuildableTilesWithOutWay("c001", {7, 13}));
    EXPECT_EQ(some.size(), 10u);
    EXPECT_EQ(std::count(some.begin(), some.end(), Cell(4, 1)), 0);
    EXPECT_EQ(std::count(some.begin(), some.end(), Cell(1, 2)), 0);
}

TEST_F(TileControllerTest, WayOutKeepsTheTilesStillAheadOfACarrier) {
    // A carrier on B2 at the world x of column 3 walks out right to left there, and left to right
    // on B1; nothing of B3 (deeper) is listed.
    const float posX = At(3, 2)->position().x;
    const std::vector<Cell> cells = CellsOf(controller->GetBuildableTilesInWayOut(2, posX));
    // The carrier's own column still counts as ahead, so (3, 2) at exactly posX is listed. The
    // result is in way order, indices 7, 8, 13, 14 and 15, not in the order the carrier walks.
    const std::vector<Cell> expected = {{4, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
    EXPECT_EQ(cells, expected);
}

TEST_F(TileControllerTest, MergeQueriesFindTheTrapOfTheCard) {
    // The deeper tile is built first on purpose: the merge queries must answer in way order, not
    // in build order.
    BuildOn(At(2, 2), "t001");
    BuildOn(At(3, 1), "t001");
    // c001 and c005 both build t001.
    EXPECT_EQ(controller->GetMergableTile("c005"), At(3, 1));  // B1 comes first on the way
    EXPECT_EQ(controller->GetMergableTile("c003"), nullptr);
    const std::vector<Cell> listed = CellsOf(controller->GetMergableTiles({"c001", "c003", "c005"}));
    // Each tile is listed once per matching card. c001 and c005 both match t001, so each tile
    // appears twice in a row, and c003 adds nothing because no t003 stands.
    const std::vector<Cell> expected = {{3, 1}, {3, 1}, {2, 2}, {2, 2}};
    EXPECT_EQ(listed, expected);
}

TEST_F(TileControllerTest, RandomMovableTileHonoursEveryFilter) {
    // The room on B3 at (1,3) and one blocked tile on B3 at (3,3).
    PlaceRoom(At(1, 3));
    controller->SetBlockTiles({Map::Coord(3, 3)});
    std::set<Cell> seen;
    // Eleven tiles pass the filters, so with even draws 3000 rounds practically cannot miss one,
    // and the set seen can be compared with the full allowed set.
    for (int i = 0; i < 3000; ++i) {
        // With 3 as the first argument the picks stay on rows 0 to 2.
        InGame::Tile* tile = controller->GetRandMovableTile(3, true, true, true, true, true);
        ASSERT_NE(tile, nullptr);
        seen.insert(CellOf(tile));
    }
    std::set<Cell> expected;
    for (int32_t x = 1; x <= 4; ++x)
        expected.insert({x, 0});  // not the start point (0,0) nor the entrance (5,0)
    for (int32_t x = 1; x <= 4; ++x)
        expected.insert({x, 1});  // not the entrance (5,1) nor the shaft (0,1)
    for (int32_t x : {0, 2, 4})
        expected.insert({x, 2});  // not above the room (1,2), the block (3,2), nor the shaft (5,2)
    EXPECT_EQ(seen, expected);
}

TEST_F(TileControllerTest, RandomMovableTileGivesNothingWhenNoTilePasses) {
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x)
            At(x, y)->isBlocked = true;
    }
    // A block excludes a tile even with all five flags off, and an empty set of candidates gives
    // null instead of a pick.
    EXPECT_EQ(controller->GetRandMovableTile(-1, false, false, false, false, false), nullptr);
}

TEST_F(TileControllerTest, BuildGuidesHearTheCardAndTheHoveredTile) {
    controller->UpdateBuildGuide("c001", BuildGuide::InputState::hoverOn);
    EXPECT_EQ(At(4, 3)->buildGuide->lastCardId(), "c001");
    EXPECT_EQ(At(4, 3)->buildGuide->lastState(), BuildGuide::InputState::hoverOn);

    // Without a dragged card the hover changes nothing; with one, only the hovered tile enters.
    controller->HoverEnterTile(At(2, 2));
    EXPECT_EQ(At(2, 2)->buildGuide->lastState(), BuildGuide::InputState::hoverOn);
    // The dragged card is shared state read by HoverEnterTile, so this assignment alone makes the
    // same call behave differently.
    Hover::In()->cardId = "c003";
    controller->HoverEnterTile(At(2, 2));
    EXPECT_EQ(At(2, 2)->buildGuide->lastState(), BuildGuide::InputState::enter);
    EXPECT_EQ(At(2, 2)->buildGuide->lastCardId(), "c003");
    EXPECT_EQ(At(3, 2)->buildGuide->lastState(), BuildGuide::InputState::exit);
}

TEST_F(TileControllerTest, FinDestroysTheTiles) {
    // The Ref turns false once its tile is destroyed, which a raw pointer could not show.
    engine::Ref<InGame::Tile> kept = At(2, 2);
    controller->Fin();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(controller->tileInWays.empty());
    EXPECT_EQ(controller->GetTile(Map::Coord(2, 2)), nullptr);
}

TEST_F(TileControllerTest, MantleBlocksCloseTheirTiles) {
    controller->SetBlockTiles(*MantleController::GetBlockCoords(4));
    for (int32_t x = 0; x < 6; ++x) {
        EXPECT_TRUE(At(x, 3)->isBlocked);
        EXPECT_FALSE(At(x, 2)->isBlocked);
    }
    // Four of the six closed tiles are inner ones, which leaves 12 - 4 = 8.
    EXPECT_TRUE(controller->GetBuildableTiles().size() == 8u);
}

}  // namespace
}  // namespace maptest
