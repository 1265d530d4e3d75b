// UserSkillMan: the battle's perks (user skills) of one battle scene. The condition bus hands it
// every counted condition while a stage plays; the treasure hands it the monster that took a piece.
#pragma once

#include <cstdint>

#include "data/rules/CondiKey.h"
#include "data/tables/UserSkillEnums.h"
#include "foundation/SingletonMonoD.h"

class Monster;
class StageWorld;
class Trap;
class Treasure;
namespace Buff {
class BuffBase;
}

class UserSkillMan : public SingletonMonoD<UserSkillMan> {
public:
    // The battle's start and end: the perks bound to that stage, then dropped. Nothing while the
    // perks are not built.
    virtual void Init(StageWorld* /*stage*/) {}
    virtual void Fin() {}

    // Adds the value to the battle's own progress under the key; a kill may trigger the
    // kill-count auto-install perk.
    virtual void OnConditionChanged(const CondiKey& key, uint64_t val) = 0;

    // The treasure-damage perk on a monster that took the treasure: the buff it gave, or null
    // when the perk is not held.
    virtual Buff::BuffBase* DoTrDamage(Monster* monster, Treasure* treasure) = 0;
    // The treasure-slow perk, the same way.
    virtual Buff::BuffBase* DoTrSlow(Monster* monster, Treasure* treasure) = 0;
    // Plays the perk row's etcSfx when it has one.
    virtual void PlayEtcSfx(UserSkillKind kind) = 0;
    // The reaper perk's check on a monster that took a hit and lives on (it may finish it off);
    // nothing while the perk is not built.
    virtual void DoReaper(Monster* /*monster*/) {}
    // The wave-start mana perk, at every wave start; nothing while the perk is not built.
    virtual void GetWaveStartMana() {}
    // The treasure-retrieval perk after a cleared wave: true when it acted (the waves then pause
    // 1 s); false while the perk is not built.
    virtual bool DoTreasureRetrieve() { return false; }
    // The current value of a perk stat (percents for the bonuses); 0 while no perk sets it.
    virtual float GetStat(USStat /*stat*/) const { return 0.0f; }

    // Card-play perks; each does nothing (or never rolls) while the perk is not built.
    // The install-level-2 roll for a new trap.
    virtual bool IsLv2Use() { return false; }
    // The attack and attack-speed perks on one new trap.
    virtual void BuffAtkUp(Trap* /*trap*/) {}
    virtual void BuffAtkSpdUp(Trap* /*trap*/) {}
    // The double-merge roll of a merge.
    virtual bool DoubleMergeCheck() { return false; }
    // The merge-mana perk on the trap being merged.
    virtual void DoMergeManaBonus(Trap* /*trap*/) {}
    // The random-transform perk: the trap that stands after it (the same one when it did nothing).
    virtual Trap* DoTransformRandMergeTrap(Trap* trap) { return trap; }
    // The merge-shot perk on the merged trap.
    virtual void DoMergeShot(Trap* /*trap*/) {}

protected:
    UserSkillMan() = default;
};
