// UserSkillData: one battle's user skills: the level of every skill taken (in the order first
// taken), the perk stats those levels set, and the battle's own condition counters.
#pragma once

#include <cstdint>
#include <string>

#include "data/rules/CondiKey.h"
#include "data/save/Progress.h"
#include "data/tables/UserSkillEnums.h"
#include "foundation/DicInt.h"
#include "foundation/DicStatFloat.h"

class UserSkillData {
public:
    static constexpr int32_t STAT_CAPACITY = static_cast<int32_t>(USStat::Max);

    DicInt skillLvs;                            // skill id -> level; absent is level 0
    DicStatFloat<USStat> stats{STAT_CAPACITY};  // current value of each perk stat; absent is 0
    Progress progress;                          // this battle's condition counts

    // Init and Fin both forget everything (levels, stats, progress), as does Reset.
    void Init() { Reset(); }
    void Fin() { Reset(); }
    void Reset();

    // One level more of the skill: its stats take the new level's values, a summoning skill
    // summons (or updates) its unit, a trap-buff skill buffs every trap, and its pick-up sound
    // plays. Nothing at all at its maximum level, or for an id without a row (logged).
    void AddSkill(const std::string& skillId);

    int32_t GetLv(const std::string& id) const { return skillLvs.Get(id); }
    bool HasSkill(const std::string& id) const { return GetLv(id) > 0; }
    // The kind's first row (a kind without one logs "Wrong Kind Id" and reads as not held).
    bool HasSkill(UserSkillKind kind) const;
    // Level at or above the row's maxLv; false for an id without a row.
    bool IsMaxLv(const std::string& id) const;
    bool HasStat(USStat stat) const { return GetStat(stat) > 0.0f; }
    // The stat's value; 0 for one no skill has set (without adding an entry).
    float GetStat(USStat stat) const;

    // Each stat slot of the row that is not None takes the entry (level - 1) of its effects list.
    void SetStat(const std::string& skillId);
    // The four summoning kinds create (once) or update their unit through the scene's manager.
    void Summon(const std::string& skillId);
    // The attack and attack-speed kinds buff every trap through the scene's manager.
    void UserBuff(const std::string& skillId);
    // Adds adder to the battle's count under the key.
    void OnChangedCondi(const CondiKey& key, uint64_t adder);
};
