// ResearchStatCalc: the research bonus formula: a research raises its stat by its option value
// per level.
#pragma once

#include <memory>
#include <vector>

#include "data/save/Research.h"
#include "foundation/DicStat.h"

class ResearchStatCalc {
public:
    // For each saved research in order (null records and empty ids skipped), the stat its
    // Tables::Research row names is set to optionValue x level. Set, not added: of two researches
    // of one stat the later wins, and stats no saved research names keep their value. A research
    // the table lacks, or whose row names no stat, is logged and skipped.
    static void CalcOptions(DicStat& stats,
                            const std::vector<std::shared_ptr<UserData::Research>>& researches);
};
