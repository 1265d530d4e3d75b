// Tables::UserSkill: the user skills a chapter battle offers, each with the values its effects take
// at every skill level, its targets, sounds and field effect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules/ConditionKind.h"
#include "data/tables/CardEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "data/tables/TrapEnums.h"
#include "data/tables/UserSkillEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

// One effect value a skill level sets.
struct UserSkillEffect {
    USStat stat = USStat::None;
    float value = 0;

    friend bool operator==(const UserSkillEffect&, const UserSkillEffect&) = default;
};

struct UserSkillData {
    std::string id;
    UserSkillKind enId = UserSkillKind::KillManaBonus;
    std::string name;  // text ids: name, desc
    std::string desc;
    std::string iconName;  // in the user-skill icon atlas
    int32_t grade = 0;
    int32_t maxLv = 0;
    int32_t pickRate = 0;  // weight when skills are offered; 0 is never offered
    ConditionKind condition = ConditionKind::None;
    int32_t eventNo = 0;
    // Up to three effects; element lv - 1 of effects_n is stat_n's value at skill level lv.
    USStat stat_1 = USStat::None;
    std::vector<float> effects_1;
    USStat stat_2 = USStat::None;
    std::vector<float> effects_2;
    USStat stat_3 = USStat::None;
    std::vector<float> effects_3;
    LocateType targetableLocate{};                      // a target's locate must share a bit
    MonsterGrade targetableGrade = MonsterGrade::None;  // ... and its grade
    int32_t targetableWeightLimit = 0;                  // ... and its weight be at most this
    std::string getSfx;                                 // sound ids; empty plays nothing
    std::string actionSfx;
    std::string etcSfx;
    std::string hudFxId;  // Tables::Fx row shown where the skill acts

    engine::SpritePtr GetSprite() const;
    std::string GetName() const;  // localized
    std::string GetDesc() const;
    // The values the skill sets at level lv, in slot order, skipping the slots whose stat is None.
    // A slot whose list has no element for lv is left out after an error naming the row.
    std::vector<UserSkillEffect> GetEffects(int32_t lv) const;

    DEEPVAULT_JSON_FIELDS(id, enId, name, desc, iconName, grade, maxLv, pickRate, condition, eventNo, stat_1,
                          effects_1, stat_2, effects_2, stat_3, effects_3, targetableLocate, targetableGrade,
                          targetableWeightLimit, getSfx, actionSfx, etcSfx, hudFxId)
};

struct UserSkillDataSet : DataBase {
    engine::Dictionary<std::string, UserSkillData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class UserSkill : public TableBase<UserSkill, UserSkillDataSet> {
public:
    static constexpr TableKind kKind = TableKind::UserSkill;
    using Data = UserSkillData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The first row, in table order, of that skill; null after "Wrong Kind Id <member name>".
    static const Data* Get(UserSkillKind kind);
    // The id of Get(kind); throws std::out_of_range when the kind has no row (after its log).
    static std::string GetID(UserSkillKind kind);
    // The first row, in table order, whose stat_1 and condition are these; null (no log) when none.
    static const Data* GetIdFromStatAndCondition(USStat stat, ConditionKind con);
    // Clears lists, then appends count ids drawn uniformly from the table's ids, each drawn again
    // while it equals except (repeats allowed); returns lists. A table with no id but except leaves
    // lists empty after an error, where the redraw would never end.
    static std::vector<std::string>& GetSkillsWithoutKey(std::vector<std::string>& lists,
                                                         std::string_view except, int32_t count);
    // Get(id).GetSprite(); throws std::out_of_range for an id without a row (after its log).
    static engine::SpritePtr GetSprite(std::string_view id);
};

}  // namespace Tables
