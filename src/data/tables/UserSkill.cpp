// User-skill look-ups, effect values by level and the draws of skills to offer.
#include "data/tables/UserSkill.h"

#include <algorithm>

#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace Tables {

// Reads user-skill rows and turns them into what a battle needs: icon, localized texts, the effect
// values of one level, and random ids to offer. Row look-ups by id, kind or stat return pointers
// into the loaded table, null when nothing matches. GetID and the static GetSprite pass that
// pointer through a check that throws, so they never dereference null.
engine::SpritePtr UserSkillData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::skillIcons, iconName);
}

std::string UserSkillData::GetName() const {
    return StringEx::ToLang(name);
}

std::string UserSkillData::GetDesc() const {
    return StringEx::ToLang(desc);
}

std::vector<UserSkillEffect> UserSkillData::GetEffects(int32_t lv) const {
    struct Slot {
        USStat stat;
        // Refers to the row's own list, so building the slots copies no values.
        const std::vector<float>& effects;
        const char* column;
    };
    const Slot slots[] = {
        {stat_1, effects_1, "effects_1"}, {stat_2, effects_2, "effects_2"}, {stat_3, effects_3, "effects_3"}};
    std::vector<UserSkillEffect> effects;
    for (const Slot& slot : slots) {
        if (slot.stat == USStat::None) continue;
        // Testing lv < 1 first keeps zero and negative levels from becoming huge unsigned numbers
        // in the cast. With values 5, 10, 15, level 3 reads index 2 and gives 15, while level 4 is
        // logged and only this slot is dropped.
        if (lv < 1 || static_cast<size_t>(lv) > slot.effects.size()) {
            LogEx::E(Log::Table, "UserSkill {0}: {1} holds {2} levels, none for level {3}", id, slot.column,
                     static_cast<uint64_t>(slot.effects.size()), lv);
            continue;
        }
        effects.push_back({slot.stat, slot.effects[static_cast<size_t>(lv - 1)]});
    }
    return effects;
}

const UserSkill::Data* UserSkill::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

const UserSkill::Data* UserSkill::Get(UserSkillKind kind) {
    for (const auto& [key, row] : Db().data) {
        if (row.enId == kind) return &row;
    }
    LogEx::E(Log::to, "Wrong Kind Id {0}", kind);
    return nullptr;
}

std::string UserSkill::GetID(UserSkillKind kind) {
    return Lookup::Require(Get(kind), "UserSkill", engine::ToString(kind)).id;
}

const UserSkill::Data* UserSkill::GetIdFromStatAndCondition(USStat stat, ConditionKind con) {
    for (const auto& [key, row] : Db().data) {
        // Only the first slot is compared; a row carrying the stat in its second or third slot is
        // not found.
        if (row.stat_1 == stat && row.condition == con) return &row;
    }
    return nullptr;
}

std::vector<std::string>& UserSkill::GetSkillsWithoutKey(std::vector<std::string>& lists,
                                                         std::string_view except, int32_t count) {
    // Clearing comes before the check, so the error path cannot hand back ids from an earlier
    // call.
    lists.clear();
    const std::vector<std::string> ids = Db().data.Keys();
    // any_of is false for an empty table, so that case takes the error path too.
    const bool anyOther =
        std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return id != except; });
    if (!anyOther) {
        LogEx::E(Log::Table, "UserSkill: no id but {0} among the {1} rows; no skill drawn", except,
                 static_cast<uint64_t>(ids.size()));
        return lists;
    }
    const std::string exception(except);
    // A count of zero or less adds nothing.
    for (int32_t i = 0; i < count; ++i)
        lists.push_back(ExtentionMethod::GetRandomValue(ids, exception));
    return lists;
}

engine::SpritePtr UserSkill::GetSprite(std::string_view id) {
    return Lookup::Require(Get(id), "UserSkill", id).GetSprite();
}

}  // namespace Tables
