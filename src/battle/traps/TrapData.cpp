// TrapData: the record's maker and the values derived from its stats and rows.
#include "battle/traps/TrapData.h"

#include <stdexcept>
#include <utility>

#include "foundation/LogEx.h"

// Builds a trap's record and derives its values from a stats object held by shared pointer. Copies
// of a record share those stats, which is why const methods can still change Hp and Ap. New runs
// CalcStat before Recovery, because Recovery fills Hp and Ap from the maximums.
TrapData TrapData::New(const std::string& cardId, const std::string& trapId, InGame::Tile* tile,
                       int32_t cardLv, int32_t mgLv, std::shared_ptr<const StatResearch> research) {
    TrapData data;
    data.tile = tile;
    data.trapId = trapId;
    data.cardId = cardId;
    data.lv = cardLv;
    data.mgLv = mgLv;
    data.stats = std::make_shared<TrapStat>(TrapStat::CollectStats(), std::move(research));
    data.CalcStat();
    data.Recovery();
    return data;
}

// An Atk of exactly 0 selects RngAtk: Atk 0 with RngAtk 15 gives 15, while Atk 10 gives 10
// whatever RngAtk holds.
float TrapData::damage() const {
    const float atk = Get(STAT::Atk);
    return atk == 0.0f ? Get(STAT::RngAtk) : atk;
}

float TrapData::HpRatio() const {
    // A maximum of 0 gives an empty bar instead of a division by zero; Hp 30 of 120 gives 0.25.
    const float maxHp = Get(STAT::MaxHp);
    return maxHp != 0.0f ? Get(STAT::Hp) / maxHp : 0.0f;
}

float TrapData::ApRatio() const {
    const float maxAp = Get(STAT::MaxAp);
    return maxAp != 0.0f ? Get(STAT::Ap) / maxAp : 0.0f;
}

void TrapData::Recovery() const {
    Set(STAT::Hp, Get(STAT::MaxHp));
    Set(STAT::Ap, Get(STAT::MaxAp));
}

bool TrapData::CalcStat() const {
    if (!stats) return false;
    try {
        stats->CalcStat(cardId, trapId, lv, mgLv);
        return true;
    } catch (const std::out_of_range& error) {
        LogEx::E(Log::Battle, "TrapData: no stats for card {0}, trap {1} at level {2}: {3}", cardId, trapId,
                 mgLv, error.what());
        return false;
    }
}

const Tables::TrapAnim::Data* TrapData::tblAnim() const {
    const Tables::Trap::Data* row = tblTrap();
    return row != nullptr ? Tables::TrapAnim::Get(row->animId) : nullptr;
}
