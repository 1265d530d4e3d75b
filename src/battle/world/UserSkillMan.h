// UserSkillMan: the battle's perks (user skills) of one battle scene. The condition bus hands it
// every counted condition while a stage plays.
#pragma once

#include <cstdint>

#include "data/rules/CondiKey.h"
#include "foundation/SingletonMonoD.h"

class UserSkillMan : public SingletonMonoD<UserSkillMan> {
public:
    // Adds the value to the battle's own progress under the key; a kill may trigger the
    // kill-count auto-install perk.
    virtual void OnConditionChanged(const CondiKey& key, uint64_t val) = 0;

protected:
    UserSkillMan() = default;
};
