// The stage difficulty measure, through MonsterStat.
#include "data/check/DifficultyMeasure.h"

#include <exception>

#include "battle/world/StageMode.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/Stage.h"
#include "data/tables/Wave.h"

namespace Tables::Check {

// Follows the stage's ids through the wave, group and monster tables and sums MaxHp, leaving with
// nullopt at the first id that has no row, so a partial sum is not mistaken for an easy stage.
std::optional<double> DifficultyMeasure::StageHp(const std::string& stageId) {
    const StageData* stage = Stage::Db().data.Find(stageId);
    if (stage == nullptr) return std::nullopt;
    double total = 0;
    for (const std::string& waveId : stage->waves) {
        const WaveData* wave = Wave::Db().data.Find(waveId);
        if (wave == nullptr || wave->monsterGroups.empty()) return std::nullopt;
        double groups = 0;
        for (const std::string& groupId : wave->monsterGroups) {
            const MonsterGroupData* group = MonsterGroup::Db().data.Find(groupId);
            if (group == nullptr) return std::nullopt;
            for (const MonsterGroupParty& party : group->parties) {
                for (const std::string& monsterId : party.monsters) {
                    if (!Monster::Db().data.Contains(monsterId)) return std::nullopt;
                    MonsterStat stat;
                    try {
                        // A throw from the stat rules counts like a missing row: the stage gets no
                        // measure.
                        stat.CalcStat(nullptr, monsterId, stage->stageLv, StageMode::Chapter, waveId, true);
                    } catch (const std::exception&) {
                        return std::nullopt;
                    }
                    groups += stat.stats.Get(STAT::MaxHp);
                }
            }
        }
        // Groups of 100 and 300 average 200, so a count of 3 adds 600. The divisor is above 0
        // because a wave without groups has already returned.
        total += wave->count() * groups / static_cast<double>(wave->monsterGroups.size());
    }
    return total;
}

}  // namespace Tables::Check
