// TileController: grid generation, the way path and the tile queries.
#include "battle/world/Map/TileController.h"

#include <algorithm>

#include "battle/world/InGame/Tile.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"

namespace {

// The scans that skip the ground floor and the B1 entrance tile (5,1) start at (4,1).
constexpr int32_t kFirstInnerWayIndex = 7;

// Guards each index into the tiles array: (5,3) is the last cell inside, while (6,0) and (0,4) are
// out.
bool InGrid(Map::Coord coord) {
    return coord.x >= 0 && coord.x < TileController::MAP_X && coord.y >= 0 && coord.y < TileController::MAP_Y;
}

// The two shaft tiles, the last of B1 and of B2 on the way path, have no land.
bool HasLand(Map::Coord coord) {
    // On the way path these are index 11, the end of B1, and index 17, the end of B2.
    return coord != Map::Coord(0, 1) && coord != Map::Coord(5, 2);
}

// The right end of the ground floor and the B1 tile right below it, which follow each other on the
// way path as index 5 and 6.
bool IsEntranceTile(Map::Coord coord) {
    return coord == Map::Coord(5, 0) || coord == Map::Coord(5, 1);
}

}  // namespace

bool TileController::HasLand(Map::Coord coord) {
    // The leading colons pick the file's own function; without them the member would call itself
    // without end.
    return ::HasLand(coord);
}

void TileController::Init(engine::Transform* tileHolder) {
    // Keeps the owning object rather than the transform, since that is what the template copies
    // are parented to. A null transform clears the holder.
    _tileHolder = tileHolder != nullptr ? &tileHolder->Owner() : nullptr;
}

// Needs Init first for the parent. It overwrites the cells without destroying tiles already there,
// so Fin has to come before a second call.
void TileController::GenerateTiles() {
    engine::Object* holder = _tileHolder.Get();
    for (int32_t y = 0; y < MAP_Y; ++y) {
        for (int32_t x = 0; x < MAP_X; ++x) {
            engine::Object* object = engine::Templates::Get().Instantiate(pfTile, holder);
            InGame::Tile* tile = object != nullptr ? object->GetComponent<InGame::Tile>() : nullptr;
            if (tile == nullptr) {
                LogEx::E(Log::Battle, "TileController: the template {0} gives no tile for ({1},{2})", pfTile,
                         x, y);
                // A copy that carries no tile component is destroyed at once, so no stray object
                // stays under the holder. The cell is emptied and the loop goes on with the next
                // one.
                if (object != nullptr) engine::Object::Destroy(object);
                tiles[x][y] = nullptr;
                continue;
            }
            // Local to the holder: tile (5,3) lands at x = 2.1 * 5 - 5.24 = 5.26 and y = 8 - 4 * 3
            // = -4.
            object->Tf().SetLocalPosition(glm::vec3(TILE_DX * static_cast<float>(x) + TILE_X0,
                                                    TILE_Y0 - TILE_DY * static_cast<float>(y), 0.0f));
            // The coordinate is set before Init runs, and the land flag after it, so the flag from
            // the grid stands whatever Init does.
            tile->coord = Map::Coord(x, y);
            tiles[x][y] = tile;
            tile->Init();
            tile->hasLand = HasLand(tile->coord);
        }
    }
    // Copies the references out of the grid, so it has to run after the last cell is filled.
    SetWayTiles();
}

// Empty cells are entered too. That keeps the path at 24 entries and each index tied to its cell,
// so code walking the path must expect null tiles.
void TileController::SetWayTiles() {
    tileInWays.clear();
    tileInWays.reserve(WAY_COUNT);
    // Ground left to right, B1 right to left, B2 left to right, B3 right to left.
    for (int32_t y = 0; y < MAP_Y; ++y) {
        const bool leftToRight = y % 2 == 0;
        for (int32_t i = 0; i < MAP_X; ++i) {
            // The way index is y * 6 + i. On B1 (y = 1), i = 0 gives x = 5 at index 6, and i = 5
            // gives x = 0 at index 11.
            const int32_t x = leftToRight ? i : MAP_X - 1 - i;
            tileInWays.push_back(tiles[x][y]);
        }
    }
}

void TileController::Fin() {
    for (int32_t y = 0; y < MAP_Y; ++y) {
        for (int32_t x = 0; x < MAP_X; ++x) {
            if (InGame::Tile* tile = tiles[x][y].Get()) {
                // The tile finalises itself while its object still exists; only then is the object
                // destroyed.
                tile->Fin();
                engine::Object::Destroy(tile->Owner());
            }
            tiles[x][y] = nullptr;
        }
    }
    tileInWays.clear();
    // The shared list holds plain pointers, which would dangle once the tiles are gone. A caller
    // still holding the list by reference sees it empty.
    _cTiles.clear();
}

InGame::Tile* TileController::GetTile(Map::Coord coord) const {
    // Only a coordinate outside the grid is logged; an empty cell inside it gives null silently.
    if (!InGrid(coord)) {
        LogEx::E(Log::Battle, "TileController: no tile at {0}", coord.ToString());
        return nullptr;
    }
    return tiles[coord.x][coord.y].Get();
}

bool TileController::IsOutLineTile(Map::Coord coord) {
    return coord.x == 0 || coord.x == MAP_X - 1 || coord.y == 0;
}

void TileController::SetBlockTiles(const std::vector<Map::Coord>& coords) {
    for (Map::Coord coord : coords) {
        // Only sets the flag, so a coordinate listed twice changes nothing more and tiles not
        // listed keep their state.
        if (InGame::Tile* tile = GetTile(coord)) tile->isBlocked = true;
    }
}

InGame::Tile* TileController::GetUnderTile(const InGame::Tile* tile) const {
    if (tile == nullptr) return nullptr;
    const Map::Coord under(tile->coord.x, tile->coord.y + 1);
    // Tests the bounds itself instead of calling GetTile, because having nothing below the lowest
    // floor is an ordinary answer and should not be logged.
    if (!InGrid(under)) return nullptr;
    return tiles[under.x][under.y].Get();
}

int32_t TileController::GetWayIndex(const InGame::Tile* tile) const {
    // Null is turned away first, as it would otherwise match the first empty cell on the path.
    if (tile == nullptr) return -1;
    for (size_t i = 0; i < tileInWays.size(); ++i) {
        if (tileInWays[i].Get() == tile) return static_cast<int32_t>(i);
    }
    return -1;
}

InGame::Tile* TileController::WayTile(int32_t index) const {
    // Also covers the time before generation and after Fin, when the path is empty and no index is
    // valid.
    if (index < 0 || static_cast<size_t>(index) >= tileInWays.size()) return nullptr;
    return tileInWays[static_cast<size_t>(index)].Get();
}

void TileController::UpdateBuildGuide(const std::string& cardId, BuildGuide::InputState state) {
    for (int32_t y = 0; y < MAP_Y; ++y) {
        for (int32_t x = 0; x < MAP_X; ++x) {
            InGame::Tile* tile = tiles[x][y].Get();
            if (tile == nullptr) continue;
            if (BuildGuide* guide = tile->buildGuide.Get()) guide->UpdateBuildGuide(state, cardId);
        }
    }
}

void TileController::HoverEnterTile(InGame::Tile* tile) {
    for (int32_t y = 0; y < MAP_Y; ++y) {
        for (int32_t x = 0; x < MAP_X; ++x) {
            // One pass switches the old tile off and the new one on, so the last hovered tile need
            // not be remembered. Passing null turns hover off everywhere.
            if (InGame::Tile* each = tiles[x][y].Get()) each->ToggleMouseInput(each == tile);
        }
    }
}

// The returned pointers are good until the next list query refills the list or Fin destroys the
// tiles.
const std::vector<InGame::Tile*>& TileController::GetBuildableTiles() {
    _cTiles.clear();
    for (const engine::Ref<InGame::Tile>& entry : tileInWays) {
        InGame::Tile* tile = entry.Get();
        if (tile != nullptr && tile->IsBuildable()) _cTiles.push_back(tile);
    }
    return _cTiles;
}

const std::vector<InGame::Tile*>& TileController::GetBuildableEmptyTiles() {
    _cTiles.clear();
    for (const engine::Ref<InGame::Tile>& entry : tileInWays) {
        InGame::Tile* tile = entry.Get();
        if (tile != nullptr && tile->IsBuildableEmpty()) _cTiles.push_back(tile);
    }
    return _cTiles;
}

const std::vector<InGame::Tile*>& TileController::GetBuildableTiles(const std::string& cardId) {
    _cTiles.clear();
    for (const engine::Ref<InGame::Tile>& entry : tileInWays) {
        InGame::Tile* tile = entry.Get();
        if (tile != nullptr && tile->IsBuildPossible(cardId)) _cTiles.push_back(tile);
    }
    return _cTiles;
}

const std::vector<InGame::Tile*>& TileController::GetBuildableTilesWithOutWay(
    const std::string& cardId, const std::vector<int32_t>& ignoreTiles) {
    _cTiles.clear();
    for (int32_t i = kFirstInnerWayIndex; i < static_cast<int32_t>(tileInWays.size()); ++i) {
        // The position on the path is compared, not the coordinate: 7 in the ignore list leaves
        // out tile (4,1).
        if (std::find(ignoreTiles.begin(), ignoreTiles.end(), i) != ignoreTiles.end()) continue;
        InGame::Tile* tile = WayTile(i);
        if (tile != nullptr && tile->IsBuildPossible(cardId)) _cTiles.push_back(tile);
    }
    return _cTiles;
}

const std::vector<InGame::Tile*>& TileController::GetBuildableTilesInWayOut(int32_t floor, float posX) {
    _cTiles.clear();
    for (int32_t i = kFirstInnerWayIndex; i < static_cast<int32_t>(tileInWays.size()); ++i) {
        InGame::Tile* tile = WayTile(i);
        if (tile == nullptr || !tile->IsBuildable() || tile->floor() > floor) continue;
        // A carrier walks out right to left on B2 and left to right on B1 and B3.
        const float x = tile->position().x;
        // With the holder at the world's origin and a carrier at posX 0 on B2, the tile in column
        // 2 (x = -1.04) is still ahead, while column 3 (x = 1.06) is already behind.
        const bool ahead = tile->floor() == 2 ? x <= posX : x >= posX;
        if (ahead) _cTiles.push_back(tile);
    }
    return _cTiles;
}

const std::vector<InGame::Tile*>& TileController::GetMergableTiles(const std::vector<std::string>& cards) {
    _cTiles.clear();
    for (int32_t i = kFirstInnerWayIndex; i < static_cast<int32_t>(tileInWays.size()); ++i) {
        InGame::Tile* tile = WayTile(i);
        if (tile == nullptr) continue;
        for (const std::string& card : cards) {
            // The loop goes on after a match, so a card named twice in the list also enters the
            // tile twice.
            if (tile->IsMergePossible(card)) _cTiles.push_back(tile);
        }
    }
    return _cTiles;
}

InGame::Tile* TileController::GetMergableTile(const std::string& cardId) const {
    // Starts at index 0, unlike GetMergableTiles, so the ground floor and the B1 entrance tile can
    // be the answer.
    for (const engine::Ref<InGame::Tile>& entry : tileInWays) {
        InGame::Tile* tile = entry.Get();
        if (tile != nullptr && tile->IsMergePossible(cardId)) return tile;
    }
    return nullptr;
}

InGame::Tile* TileController::GetRandMovableTile(int32_t exceptFloor, bool exceptTreaser,
                                                 bool exceptTreasureUp, bool exceptUnderBlock,
                                                 bool exceptEntranceTile, bool exceptStartPoint) {
    std::vector<InGame::Tile*> candidates;
    for (const engine::Ref<InGame::Tile>& entry : tileInWays) {
        InGame::Tile* tile = entry.Get();
        // One floor is left out by number; a number that no tile's floor has leaves out none.
        if (tile == nullptr || tile->floor() == exceptFloor) continue;
        if (exceptTreaser && tile->socket.trRoom) continue;
        // Null on the lowest floor and above an empty cell. Both tests of the tile below then let
        // the candidate through.
        const InGame::Tile* under = GetUnderTile(tile);
        if (exceptTreasureUp && under != nullptr && under->socket.trRoom) continue;
        if (exceptUnderBlock && under != nullptr && under->isBlocked) continue;
        if (exceptEntranceTile && IsEntranceTile(tile->coord)) continue;
        if (exceptStartPoint && tile->coord == Map::Coord(0, 0)) continue;
        if (!tile->isMovable()) continue;
        candidates.push_back(tile);
    }
    // Every candidate is listed once, so each has the same chance.
    return ExtentionMethod::GetRandomValue(candidates);
}
