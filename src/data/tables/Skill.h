// Tables::Skill: the skill objects (area effects, debuffs) that traps, projectiles and monsters release.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct SkillData {
    std::string id;
    std::string prefabName;
    std::string burstFx;
    std::string hitFx;  // on each unit hit
    std::string loopSfx;

    DEEPVAULT_JSON_FIELDS(id, prefabName, burstFx, hitFx, loopSfx)
};

struct SkillDataSet : DataBase {
    engine::Dictionary<std::string, SkillData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Skill : public TableBase<Skill, SkillDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Skill;
    using Data = SkillData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
