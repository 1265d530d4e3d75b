// Tables::MonsterActive: the triggered special actions ("actives") a monster can have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/MonsterEnums.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct MonsterActiveData {
    std::string id;
    MonsterActiveCondition condition = MonsterActiveCondition::None;
    // LowHp: health % below which it fires; NearHpLow: health % of a monster within atkRng that
    // triggers it; AroundUnit: active monsters within atkRng needed.
    float condiValue = 0;
    std::vector<float> conditionDelays;  // seconds: one element fixed, two a random range
    MonsterActiveKind kind = MonsterActiveKind::None;
    int32_t usageCount = 0;
    float activeTime = 0;  // seconds the action lasts (digging time of Dig)
    int32_t skillIdx = 0;  // skill animation used by Skill
    std::string skillId;   // Tables::Skill row
    std::string skill_opt_str;
    int32_t skill_opt_int = 0;  // Bomb and Fire: % of the monster's attack dealt
    float skill_opt_float_1 = 0;
    float skill_opt_float_2 = 0;

    // The template of the active's skill; throws std::out_of_range when the skill table lacks it.
    std::string GetSkillPrefab() const;
    // GetSkillPrefab without the throw: none too for a skill without a row (logged) or while the
    // skill table is not loaded, with *error (when given) set to what would be thrown.
    std::optional<std::string> TryGetSkillPrefab(std::string* error = nullptr) const;

    DEEPVAULT_JSON_FIELDS(id, condition, condiValue, conditionDelays, kind, usageCount, activeTime, skillIdx,
                          skillId, skill_opt_str, skill_opt_int, skill_opt_float_1, skill_opt_float_2)
};

struct MonsterActiveDataSet : DataBase {
    engine::Dictionary<std::string, MonsterActiveData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class MonsterActive : public TableBase<MonsterActive, MonsterActiveDataSet> {
public:
    static constexpr TableKind kKind = TableKind::MonsterActive;
    using Data = MonsterActiveData;

    // The row; null after "Wrong Id - <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
