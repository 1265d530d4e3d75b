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

protected:
    UserSkillMan() = default;
};
