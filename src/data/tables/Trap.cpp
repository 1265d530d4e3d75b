// Trap row look-ups.
#include "data/tables/Trap.h"

#include <stdexcept>
#include <string>

#include "data/tables/Bullet.h"
#include "data/tables/Skill.h"
#include "data/tables/TableLookup.h"
#include "data/tables/TrapAnim.h"
#include "foundation/LogEx.h"

namespace Tables {

const Trap::Data* Trap::Get(std::string_view id, int32_t lv) {
    if (const Datas* levels = Db().data.Find(id)) {
        if (const Data* row = levels->Find(lv)) return row;
    }
    LogEx::E(Log::to, "Wrong Id {0} or {1}", id, lv);
    return nullptr;
}

std::shared_ptr<const engine::SkeletonData> Trap::GetSkeletonData(std::string_view id, int32_t lv) {
    const Data* row = Get(id, lv);
    if (row == nullptr)
        throw std::out_of_range("Tables::Trap has no row \"" + std::string(id) + "\" at level " +
                                std::to_string(lv));
    return TrapAnim::GetSkeletonData(row->animId);
}

std::string TrapData::GetBulletPrefab() const {
    return Lookup::Require(Bullet::Get(bulletId), "Bullet", bulletId).prefabName;
}

std::string TrapData::GetSkillPrefab() const {
    return Lookup::Require(Skill::Get(skillId), "Skill", skillId).prefabName;
}

}  // namespace Tables
