// WorldGenerator: the order in which the world of a play is built and taken down.
#include "battle/world/WorldGenerator.h"

#include "battle/world/BackgroundController.h"
#include "battle/world/MantleController.h"
#include "battle/world/MantleCovers.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/TreasureRoomSpawner.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace {

// Reports a part the generator lacks. Init carries on with its next step after this, while
// GenerateTreasureRoom gives up and returns null.
void LogMissing(const char* part) { LogEx::E(Log::Stage, "the world generator has no {0}: that step is skipped", part); }

}  // namespace

// Fills only the references that are still null, so parts wired in the scene are kept. It has to
// run before Init when the defaults are wanted, because Init only logs an absent part.
void WorldGenerator::AddMissingParts() {
    engine::Object* self = Owner();
    if (tileCon.Get() == nullptr) tileCon = self->AddComponent<TileController>();
    if (bgController.Get() == nullptr) bgController = self->AddComponent<BackgroundController>();
    if (mantle.Get() == nullptr) mantle = self->AddComponent<MantleController>();
    if (trSpawner.Get() == nullptr) trSpawner = self->AddComponent<TreasureRoomSpawner>();
}

// The tiles come first: the mantle's covers are laid over them, and the last step marks some of
// them as blocked.
void WorldGenerator::Init(const WorldData& worldData) {
    if (TileController* tiles = tileCon.Get()) {
        const StageMan* stageMan = StageMan::In();
        const StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
        // Null when the scene has no stage manager, no holders or no tile holder. The tiles are
        // still generated then, just without a parent.
        engine::Transform* tileHolder = holders != nullptr ? StageHolder::Tf(holders->tileHolder) : nullptr;
        if (tileHolder == nullptr) LogEx::E(Log::Stage, "the stage has no tile holder: the tiles stand at the top");
        tiles->Init(tileHolder);
        tiles->GenerateTiles();
    } else {
        LogMissing("tile controller");
    }
    if (BackgroundController* background = bgController.Get()) {
        background->Init(worldData.theme);
    } else {
        LogMissing("background controller");
    }
    if (MantleController* cover = mantle.Get()) {
        // A scene that brings no cover pieces gets the stand-in ones, laid over the tiles.
        const StageMan* stageMan = StageMan::In();
        const StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
        engine::Transform* tileHolder = holders != nullptr ? StageHolder::Tf(holders->tileHolder) : nullptr;
        // The covers are put in place before the controller's Init receives the theme and block
        // number.
        MantleCovers::Build(*cover, tileHolder != nullptr ? &tileHolder->Owner() : nullptr);
        cover->Init(worldData.theme, worldData.mantleBlockNo);
    } else {
        LogMissing("mantle controller");
    }
    // GetBlockCoords is static, so the tiles are blocked even when the mantle controller is
    // missing. An empty result leaves them as generated.
    if (TileController* tiles = tileCon.Get()) {
        if (auto coords = MantleController::GetBlockCoords(worldData.mantleBlockNo)) tiles->SetBlockTiles(*coords);
    }
}

// Needs the tiles that Init generated. Pass the same WorldData to both, or the treasure tile is
// chosen for another block number than the one closed.
TreasureRoom* WorldGenerator::GenerateTreasureRoom(const WorldData& worldData) {
    TileController* tiles = tileCon.Get();
    TreasureRoomSpawner* spawner = trSpawner.Get();
    if (tiles == nullptr || spawner == nullptr) {
        // The tile controller is tested first, so it is the one named when both are missing.
        LogMissing(tiles == nullptr ? "tile controller" : "treasure room spawner");
        return nullptr;
    }
    InGame::Tile* tile = tiles->GetTile(MantleController::GetTreasureCoord(worldData.mantleBlockNo));
    TreasureRoom* room = spawner->GenerateTreasureRoom(tile, worldData.maxTrCount);
    if (room == nullptr) return nullptr;  // the spawner logged why
    // A missing stage manager costs only the registration; the caller still gets the room.
    if (StageMan* stageMan = StageMan::In()) {
        stageMan->GenerateUnit(room);
    } else {
        LogEx::E(Log::Stage, "the scene has no stage manager: the treasure room is not registered");
    }
    return room;
}

// An unset part is passed over without a log here, unlike in Init.
void WorldGenerator::Fin() {
    if (TileController* tiles = tileCon.Get()) tiles->Fin();
    if (MantleController* cover = mantle.Get()) cover->Fin();
}
