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

namespace {

std::string NoLevelRowText(std::string_view id, int32_t lv) {
    return "Tables::Trap has no row \"" + std::string(id) + "\" at level " + std::to_string(lv);
}

}  // namespace

const Trap::Data* Trap::Get(std::string_view id, int32_t lv) {
    // The outer key finds the trap's levels and the inner key the row; a miss at either step falls
    // through to the same log, which therefore names both keys.
    if (const Datas* levels = Db().data.Find(id)) {
        if (const Data* row = levels->Find(lv)) return row;
    }
    LogEx::E(Log::to, "Wrong Id {0} or {1}", id, lv);
    return nullptr;
}

std::shared_ptr<const engine::SkeletonData> Trap::GetSkeletonData(std::string_view id, int32_t lv) {
    const Data* row = Get(id, lv);
    // Get has already logged the miss. The throw must come before row->animId is read, since row
    // is null here.
    if (row == nullptr) throw std::out_of_range(NoLevelRowText(id, lv));
    return TrapAnim::GetSkeletonData(row->animId);
}

std::shared_ptr<const engine::SkeletonData> Trap::TryGetSkeletonData(std::string_view id, int32_t lv,
                                                                     std::string* error) {
    // The load check comes before Get, because Get goes through Db(), which throws while the table
    // is not loaded. TryDb fills in the error itself.
    if (TryDb(error) == nullptr) return nullptr;
    const Data* row = Get(id, lv);
    if (row == nullptr) {
        // This is the same text GetSkeletonData throws, so both paths report a missing level
        // alike.
        if (error != nullptr) *error = NoLevelRowText(id, lv);
        return nullptr;
    }
    // The trap row was found, but its animId may still have no TrapAnim row; that call reports
    // this through the same error pointer.
    return TrapAnim::TryGetSkeletonData(row->animId, error);
}

std::string TrapData::GetBulletPrefab() const {
    // Require turns the null of a failed look-up into the exception, so prefabName is only read
    // from a row that exists.
    return Lookup::Require(Bullet::Get(bulletId), "Bullet", bulletId).prefabName;
}

std::string TrapData::GetSkillPrefab() const {
    return Lookup::Require(Skill::Get(skillId), "Skill", skillId).prefabName;
}

}  // namespace Tables
