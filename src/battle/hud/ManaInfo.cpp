// ManaInfo: the mana rules of each stage mode.
#include "battle/hud/ManaInfo.h"

#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "data/tables/UserLv.h"
#include "foundation/LogEx.h"

namespace {

// Fills a stage's mana rules from the data tables. New reads the cap first, then the mode decides
// the source of the start mana: the current stage row or the player level row, the latter together
// with the regeneration rules. Values that cannot be read stay 0, so the caller gets a ManaInfo in
// every case.
int32_t ChapterStartMana() {
    UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    // A missing cache and an unloaded table both become null here, so the one test below covers
    // them along with an absent row.
    const Tables::Stage::Data* stage =
        cache != nullptr && Tables::Stage::isLoaded() ? Tables::Stage::Get(cache->stageId) : nullptr;
    if (stage == nullptr) {
        LogEx::E(Log::Stage, "no current stage row to read the start mana from: the stage starts with 0");
        return 0;
    }
    return stage->startMana;
}

int32_t PvpStartMana(int32_t userLv) {
    if (!Tables::UserLv::isLoaded()) {
        LogEx::E(Log::Stage, "the player level table is not loaded: the PVP match starts with 0 mana");
        return 0;
    }
    const Tables::UserLv::Data* row = Tables::UserLv::TryGet(userLv);
    return row != nullptr ? row->pvpStartMana : 0;  // a level without a row is logged by the table
}

}  // namespace

ManaInfo ManaInfo::New(StageMode mode, int32_t userLv) {
    ManaInfo info;
    const bool hasRules = Tables::Rules::isLoaded();
    if (hasRules) {
        info.maxMana = Tables::Rules::Db().data.maxMana;
    } else {
        LogEx::E(Log::Stage, "the rules table is not loaded: the mana cap is 0");
    }
    switch (mode) {
        case StageMode::Tutorial:
        case StageMode::Chapter:
            info.startMana = ChapterStartMana();
            break;
        case StageMode::Invasion:
        case StageMode::Defense:
            info.startMana = PvpStartMana(userLv);
            // Without the rules, tick and term stay 0, and ManaController::StartManaRegen then
            // does nothing.
            if (hasRules) {
                info.tickMana = Tables::Rules::Db().data.pvpManaRegenTick;
                info.tickTerm = static_cast<float>(Tables::Rules::Db().data.pvpManaRegenTerm);
            }
            break;
        case StageMode::Infinite:
            LogEx::E(Log::Stage, "무한모드 시작마나 규칙 작성해주세요");
            break;
        default:
            LogEx::E(Log::Stage, "잘못된 StageMode {0}", static_cast<int32_t>(mode));
            break;
    }
    return info;
}
