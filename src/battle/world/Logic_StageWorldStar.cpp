// Part of Logic_StageWorld (battle/world/Logic_StageWorld.h): the stars a chapter stage's end is worth.
#include "battle/world/Logic_StageWorld.h"

#include <algorithm>

#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"

int32_t Logic_StageWorld::CalcStar() {
    StageBase* stage = stage_.Get();
    if (stage == nullptr || stage->curWinState != StageBase::WinState::Win) return 0;
    if (LocalData::HasInstance()) {
        const UserData::GameCache* cache = UserDataMan::cacheData();
        if (cache != nullptr && cache->stageId == Tables::Stage::GenTutorialStageId()) return 0;
    }
    const TreasureRoom* room = stage->treasureRoom.Get();
    const int32_t inRoom = room != nullptr ? room->trCount : 0;
    // Carried or dropped, a treasure still on the map was not stolen.
    const int32_t onMap = stage->cUnit.GetLeftAliveUnit(Unit::Kind::treasure);
    const int32_t left = std::max(0, inRoom + onMap);
    return room != nullptr ? std::min(left, room->maxTrCount) : left;
}
