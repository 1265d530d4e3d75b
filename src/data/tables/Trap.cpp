// Trap row look-ups.
#include "data/tables/Trap.h"

#include "data/tables/Bullet.h"
#include "data/tables/Skill.h"
#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"

namespace Tables {

const Trap::Data* Trap::Get(std::string_view id, int32_t lv) {
    if (const Datas* levels = Db().data.Find(id)) {
        if (const Data* row = levels->Find(lv)) return row;
    }
    LogEx::E(Log::to, "Wrong Id {0} or {1}", id, lv);
    return nullptr;
}

std::string TrapData::GetBulletPrefab() const {
    return Lookup::Require(Bullet::Get(bulletId), "Bullet", bulletId).prefabName;
}

std::string TrapData::GetSkillPrefab() const {
    return Lookup::Require(Skill::Get(skillId), "Skill", skillId).prefabName;
}

}  // namespace Tables
