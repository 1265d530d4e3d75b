// Wave look-ups, group draws and the grade check of wave rows.
#include "data/tables/Wave.h"

#include <algorithm>

#include "data/tables/MonsterGroup.h"
#include "data/tables/TableLookup.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"

namespace Tables {

// Draws monster groups for waves and checks the wave table against the grades of its groups. The
// draw leaves out the groups the caller passes in and changes nothing, so remembering used groups
// is up to the caller. The check, in contrast, writes: it may replace a row's type in the loaded
// table, and readers after it see the new value.
std::optional<std::string> WaveData::GetRandGroup(const std::vector<std::string>& groups) const {
    // Drawing among the groups left is the same uniform pick as drawing again until one is left,
    // and it ends even when none is.
    std::vector<std::string> left;
    // A group listed twice in the row is kept twice, which doubles its chance in the draw.
    for (const std::string& group : monsterGroups) {
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) left.push_back(group);
    }
    if (left.empty()) {
        LogEx::E(Log::Table,
                 "Wave {0}: every one of its {1} monster groups is already used; no group to draw", id,
                 monsterGroups.size());
        return std::nullopt;
    }
    return ExtentionMethod::GetRandomValue(left);
}

const Wave::Data* Wave::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

bool Wave::CheckMonsterWaveGrade() {
    Db();  // the check needs the loaded table
    bool clean = true;
    // Rows are taken by non-const reference because the type may be corrected in place.
    for (auto& [key, row] : In()->_db->data) {
        // One group is wanted per wave number covered: min 3 and max 7 make 5 waves, so a row with
        // 4 groups is reported.
        if (static_cast<int32_t>(row.monsterGroups.size()) < row.count()) {
            clean = false;
            LogEx::E(Log::to, "몬스터 그룹수가 웨이브 수보다 적습니다. 이러면 중복이 발생합니다");
        }
        int32_t highest = 0;
        int32_t first = 0;
        for (size_t i = 0; i < row.monsterGroups.size(); ++i) {
            const std::string& groupId = row.monsterGroups[i];
            const int32_t grade = MonsterGroup::GetHeighstGradeMonster(groupId);
            if (i == 0) {
                first = grade;
            } else if (grade != MonsterGroup::GetHeighstGradeMonster(row.monsterGroups[i - 1])) {
                clean = false;
                LogEx::E(Log::to,
                         "등급이 섞여있습니다. 같은 웨이브엔 최대등급이 같은 그룹으로만 적혀야합니다. {0} "
                         "그룹 {1} "
                         "적힌타입 {2}",
                         row.id, groupId, row.type);
            }
            highest = std::max(highest, grade);
        }
        if (!row.monsterGroups.empty() && static_cast<int32_t>(row.type) != first) {
            clean = false;
            LogEx::W(Log::to,
                     "그룹등급이 잘못 측정되었습니다. {0} 테이블값:{1} 측정값:{2} -> 측정값으로 변경해서 "
                     "적용됩니다.",
                     row.id, row.type, highest);
            row.type = static_cast<WaveType>(highest);
        }
    }
    return clean;
}

}  // namespace Tables
