// One battle's skill levels and the stats, summons and buffs a new level brings.
#include "battle/world/UserSkill/UserSkillData.h"

#include "battle/world/UserSkillMan.h"
#include "data/tables/UserSkill.h"

// Clears the levels, stats and progress together, so no stat outlives the level that set it. Units
// already summoned and buffs already on traps are not touched here.
void UserSkillData::Reset() {
    skillLvs.Clear();
    stats.Clear();
    progress.ClearAll();
}

void UserSkillData::AddSkill(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(skillId);  // logs a missing row
    // The level is compared before it rises. With a maxLv of 3, a skill at level 2 still goes to
    // 3, while one at level 3 returns here with no stat, summon, buff or sound.
    if (row == nullptr || GetLv(skillId) >= row->maxLv) return;
    // The level goes up first because SetStat reads GetLv to choose the effects. The stats in turn
    // must be set before Summon and UserBuff, whose manager calls work from the current values.
    skillLvs.AddVal(skillId, 1);
    SetStat(skillId);
    Summon(skillId);
    UserBuff(skillId);
    // Without a manager the level and stats are still kept. Just the sound is skipped.
    if (UserSkillMan* perks = UserSkillMan::In()) perks->PlayGetSfx(skillId);
}

bool UserSkillData::HasSkill(UserSkillKind kind) const {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(kind);
    return row != nullptr && HasSkill(row->id);
}

bool UserSkillData::IsMaxLv(const std::string& id) const {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(id);
    return row != nullptr && GetLv(id) >= row->maxLv;
}

float UserSkillData::GetStat(USStat stat) const {
    const float* value = stats.Find(stat);
    return value != nullptr ? *value : 0.0f;
}

// Call it after the level has changed. If level 1 gives a stat 10 and level 2 gives it 20, the
// stat ends at 20, not 30. A stat the new level doesn't list keeps its earlier value.
void UserSkillData::SetStat(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(skillId);
    if (row == nullptr) return;
    // A level's value replaces the last one: the design rows hold totals per level, not steps.
    for (const Tables::UserSkillEffect& effect : row->GetEffects(GetLv(skillId)))
        stats.Set(effect.stat, effect.value);
}

void UserSkillData::Summon(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(skillId);
    UserSkillMan* perks = UserSkillMan::In();
    if (row == nullptr || perks == nullptr) return;
    // This runs at every level gained, so the manager's Add methods must cope with a unit that
    // already exists.
    switch (row->enId) {
        case UserSkillKind::Sniper:
            return perks->AddSniper(skillId);
        case UserSkillKind::Reaper:
            return perks->AddReaper(skillId);
        case UserSkillKind::Meteor:
            return perks->AddMetheo(skillId);
        case UserSkillKind::BomberMan:
            return perks->AddBomberMan(skillId);
        default:
            return;
    }
}

void UserSkillData::UserBuff(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(skillId);
    UserSkillMan* perks = UserSkillMan::In();
    if (row == nullptr || perks == nullptr) return;
    if (row->enId == UserSkillKind::AtkSpd) perks->SetAtkSpdUpAllTraps();
    if (row->enId == UserSkillKind::Atk) perks->SetAtkUpAllTraps();
}

void UserSkillData::OnChangedCondi(const CondiKey& key, uint64_t adder) {
    progress.Add(key, adder);
}
