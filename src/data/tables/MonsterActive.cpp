// Monster active look-ups.
#include "data/tables/MonsterActive.h"

#include "data/tables/Skill.h"
#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"

namespace Tables {

std::string MonsterActiveData::GetSkillPrefab() const {
    return Lookup::Require(Skill::Get(skillId), "Skill", skillId).prefabName;
}

const MonsterActive::Data* MonsterActive::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::to, "Wrong Id - " + std::string(id));
    return nullptr;
}

}  // namespace Tables
