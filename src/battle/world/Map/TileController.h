// TileController: the battle's 6 x 4 tile grid. It builds the tiles when the stage's world is made,
// knows the serpentine way path the monsters walk, and answers the tile queries of building,
// merging, the user skills, the tutorial and the monsters' dig.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/world/BuildGuide.h"
#include "battle/world/Map/Coord.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace InGame {
class Tile;
}

class TileController : public engine::Component {
public:
    static constexpr int32_t MAP_X = 6;
    static constexpr int32_t MAP_Y = 4;
    static constexpr int32_t WAY_COUNT = MAP_X * MAP_Y;
    // Local placement of tile (x, y) under the holder: columns 2.1 units apart from -5.24, floors
    // 4 units apart from 8 (ground) down to -4 (B3).
    static constexpr float TILE_X0 = -5.24f;
    static constexpr float TILE_DX = 2.1f;
    static constexpr float TILE_Y0 = 8.0f;
    static constexpr float TILE_DY = 4.0f;

    // The tile template; the scene may point it at another one.
    std::string pfTile = "Prefabs/Battle/Tile";
    // tiles[x][y]; empty until GenerateTiles and again after Fin.
    std::array<std::array<engine::Ref<InGame::Tile>, MAP_Y>, MAP_X> tiles;
    // The way path, 24 tiles in walking order (ground left to right, B1 right to left, ...).
    std::vector<engine::Ref<InGame::Tile>> tileInWays;

    // Stores the parent of the tiles.
    void Init(engine::Transform* tileHolder);
    // Builds the 24 tiles (floor-major, x inner) and the way path. A template that cannot be
    // instantiated is logged and leaves that cell empty.
    void GenerateTiles();
    // Finalises and destroys every tile and forgets the grid.
    void Fin();

    // The tile at the coordinate; null (logged) outside the grid or before generation.
    InGame::Tile* GetTile(Map::Coord coord) const;
    // x is 0 or 5, or the ground floor.
    static bool IsOutLineTile(Map::Coord coord);
    // Every cell has land but the two shafts, (0,1) and (5,2).
    static bool HasLand(Map::Coord coord);
    // Marks the tile of each coordinate blocked; coordinates outside the grid are logged and skipped.
    void SetBlockTiles(const std::vector<Map::Coord>& coords);
    // The tile directly below (same x, one floor deeper); null on B3.
    InGame::Tile* GetUnderTile(const InGame::Tile* tile) const;
    // The tile's place on the way path (0 to 23), or -1.
    int32_t GetWayIndex(const InGame::Tile* tile) const;

    // Passes the card and input state to every tile's build guide.
    void UpdateBuildGuide(const std::string& cardId, BuildGuide::InputState state);
    // Hover input on for that tile and off for every other tile.
    void HoverEnterTile(InGame::Tile* tile);

    // List queries: each walks the way path in way order and refills one shared list, so a caller
    // that keeps the answer across another query sees it overwritten.
    const std::vector<InGame::Tile*>& GetBuildableTiles();
    const std::vector<InGame::Tile*>& GetBuildableEmptyTiles();
    const std::vector<InGame::Tile*>& GetBuildableTiles(const std::string& cardId);
    // Way index 7 to 23 (never the ground floor or the B1 entrance tile), not among ignoreTiles
    // (way indices), where the card can be built.
    const std::vector<InGame::Tile*>& GetBuildableTilesWithOutWay(const std::string& cardId,
                                                                  const std::vector<int32_t>& ignoreTiles);
    // Way index 7 to 23, buildable, not deeper than floor, and still ahead of a carrier at world x
    // posX walking out (at or right of it on floors 1 and 3, at or left of it on floor 2).
    const std::vector<InGame::Tile*>& GetBuildableTilesInWayOut(int32_t floor, float posX);
    // Way index 7 to 23; a tile is listed once for every card that can merge on it.
    const std::vector<InGame::Tile*>& GetMergableTiles(const std::vector<std::string>& cards);

    // The first tile in way order where the card can merge, or null.
    InGame::Tile* GetMergableTile(const std::string& cardId) const;
    // A uniformly chosen way tile that passes every filter and is movable, or null.
    InGame::Tile* GetRandMovableTile(int32_t exceptFloor, bool exceptTreaser, bool exceptTreasureUp,
                                     bool exceptUnderBlock, bool exceptEntranceTile, bool exceptStartPoint);

private:
    void SetWayTiles();
    InGame::Tile* WayTile(int32_t index) const;

    std::vector<InGame::Tile*> _cTiles;
    engine::Ref<engine::Object> _tileHolder;
};
