// Monster active look-ups.
#include "data/tables/MonsterActive.h"

#include "data/tables/Skill.h"
#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"

namespace Tables {

// Finds monster active rows and follows skillId into the Skill table for the template name, either
// throwing or returning an empty optional when the row is missing.
std::string MonsterActiveData::GetSkillPrefab() const {
    return Lookup::Require(Skill::Get(skillId), "Skill", skillId).prefabName;
}

std::optional<std::string> MonsterActiveData::TryGetSkillPrefab(std::string* error) const {
    const Skill::Data* row = Lookup::TryRequire<Skill>(skillId, error);
    // An empty prefabName still counts as found.
    return row != nullptr ? std::optional<std::string>(row->prefabName) : std::nullopt;
}

const MonsterActive::Data* MonsterActive::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::to, "Wrong Id - " + std::string(id));
    return nullptr;
}

}  // namespace Tables
