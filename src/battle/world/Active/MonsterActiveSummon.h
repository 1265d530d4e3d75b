// MonsterActiveSummon: spawns the row's summoning skill at the monster, which brings out the monsters it names.
#pragma once

#include "battle/world/Active/MonsterActiveBase.h"

class MonsterActiveSummon : public MonsterActiveBase {
public:
    MonsterActiveSummon() = default;
    MonsterActiveSummon(const MonsterActiveSummon& other) : MonsterActiveBase(other) {}

protected:
    void OnDoAction(Monster* monster, Unit* param) override;
};
