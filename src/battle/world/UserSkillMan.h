// UserSkillMan: the battle's perks (user skills) of one battle scene. The condition bus hands it
// every counted condition while a stage plays; the treasure hands it the monster that took a piece.
// The scene's real manager is BattleUserSkillMan (battle/world/UserSkill/); tests may stand in
// their own. The battle's skill levels and stats are in `data` whichever one the scene has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/world/UserSkill/UserSkillData.h"
#include "data/rules/CondiKey.h"
#include "data/tables/UserSkillEnums.h"
#include "foundation/SingletonMonoD.h"

class Monster;
class StageBase;
class Trap;
class Treasure;
namespace InGame {
class Tile;
}
namespace Buff {
class BuffBase;
}

class UserSkillMan : public SingletonMonoD<UserSkillMan> {
public:
    // This battle's skills. The popups that grant a skill call data.AddSkill(id); the skill slots
    // read data.GetLv / data.IsMaxLv and data.skillLvs (in the order the skills were first taken).
    UserSkillData data;

    // --- lifecycle ---
    // The battle's start and end: the perks bound to that stage, then dropped.
    virtual void Init(StageBase* /*stage*/) {}
    virtual void Fin() {}
    // Forgets the skills and removes the summoned units.
    virtual void ClearAll() {}
    // Adds the value to the battle's own progress under the key; a kill may trigger the
    // kill-count auto-install perk.
    virtual void OnConditionChanged(const CondiKey& key, uint64_t val) = 0;

    // --- summons: each creates its unit once and only updates it on later levels ---
    virtual void AddSniper(const std::string& /*skillId*/) {}
    virtual void AddReaper(const std::string& /*skillId*/) {}
    virtual void AddMetheo(const std::string& /*skillId*/) {}
    virtual void AddBomberMan(const std::string& /*skillId*/) {}

    // --- trap buffs ---
    // Every trap on the map takes the attack (attack-speed) buff of the current stat.
    virtual void SetAtkUpAllTraps() {}
    virtual void SetAtkSpdUpAllTraps() {}
    // The attack and attack-speed perks on one new trap.
    virtual void BuffAtkUp(Trap* /*trap*/) {}
    virtual void BuffAtkSpdUp(Trap* /*trap*/) {}

    // --- the rules' moments; each does nothing (or never rolls) while no perk acts ---
    // The wave-start mana perk, at every wave start.
    virtual void GetWaveStartMana() {}
    // The double-merge roll of a merge.
    virtual bool DoubleMergeCheck() { return false; }
    // The install-level-2 roll for a new trap.
    virtual bool IsLv2Use() { return false; }
    // The merge-mana perk on the trap being merged.
    virtual void DoMergeManaBonus(Trap* /*trap*/) {}
    // The random-transform perk: the trap that stands after it (the same one when it did nothing).
    virtual Trap* DoTransformRandMergeTrap(Trap* trap) { return trap; }
    // The merge-shot perk on the merged trap.
    virtual void DoMergeShot(Trap* /*trap*/) {}
    // The random-card perk for a tile: a trap card the tile can take, or none.
    virtual std::optional<std::string> DoTransformCard(InGame::Tile* /*tile*/) { return std::nullopt; }
    // The treasure-retrieval perk after a cleared wave: true when it acted (the waves then pause
    // 1 s).
    virtual bool DoTreasureRetrieve() { return false; }
    // The treasure-damage perk on a monster that took the treasure: the buff it gave, or null
    // when the perk is not held.
    virtual Buff::BuffBase* DoTrDamage(Monster* monster, Treasure* treasure) = 0;
    // The treasure-slow perk, the same way.
    virtual Buff::BuffBase* DoTrSlow(Monster* monster, Treasure* treasure) = 0;
    // The reaper perk's check on a monster that took a hit and lives on (it may finish it off).
    virtual void DoReaper(Monster* /*monster*/) {}
    // The kill-count auto-install perk after a kill counted under key.
    virtual void KillAutoInstall(const CondiKey& /*key*/) {}
    // The current value of a perk stat (percents for the bonuses); 0 while no perk sets it.
    virtual float GetStat(USStat stat) const { return data.GetStat(stat); }

    // --- sounds: the skill row's getSfx, actionSfx or etcSfx, only when the row sets one ---
    virtual void PlayGetSfx(const std::string& /*skillId*/) {}
    virtual void PlayGetSfx(UserSkillKind /*kind*/) {}
    virtual void PlayActionSfx(UserSkillKind /*kind*/) {}
    virtual void PlayActionSfx(const std::string& /*skillId*/) {}
    virtual void PlayEtcSfx(const std::string& /*skillId*/) {}
    virtual void PlayEtcSfx(UserSkillKind kind) = 0;

    // Developer cheat: one level more of every skill of the table.
    virtual void GetAllSkill() {}

protected:
    UserSkillMan() = default;
};
