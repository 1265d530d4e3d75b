// UserSkillMan: the battle's perks (user skills) of one battle scene. The condition bus hands it
// every counted condition while a stage plays; the treasure hands it the monster that took a piece.
#pragma once

#include <cstdint>

#include "data/rules/CondiKey.h"
#include "data/tables/UserSkillEnums.h"
#include "foundation/SingletonMonoD.h"

class Monster;
class Treasure;
namespace Buff {
class BuffBase;
}

class UserSkillMan : public SingletonMonoD<UserSkillMan> {
public:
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

protected:
    UserSkillMan() = default;
};
