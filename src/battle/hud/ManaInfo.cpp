// ManaInfo: the mana rules of chapter and tutorial stages.
#include "battle/hud/ManaInfo.h"

#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "foundation/LogEx.h"

ManaInfo ManaInfo::New(StageMode mode, int32_t userLv) {
    ManaInfo info;
    if (Tables::Rules::isLoaded()) {
        info.maxMana = Tables::Rules::Db().data.maxMana;
    } else {
        LogEx::E(Log::Stage, "the rules table is not loaded: the mana cap is 0");
    }
    switch (mode) {
        case StageMode::Tutorial:
        case StageMode::Chapter: {
            UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
            const Tables::Stage::Data* stage =
                cache != nullptr && Tables::Stage::isLoaded() ? Tables::Stage::Get(cache->stageId) : nullptr;
            if (stage != nullptr) {
                info.startMana = stage->startMana;
            } else {
                LogEx::E(Log::Stage, "no current stage row to read the start mana from: the stage starts with 0");
            }
            break;
        }
        default:
            LogEx::E(Log::Stage, "the mana rules of the {0} mode are not there yet (player level {1}): no mana",
                     engine::ToString(mode), userLv);
            break;
    }
    return info;
}
