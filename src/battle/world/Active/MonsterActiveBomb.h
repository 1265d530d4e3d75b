// MonsterActiveBomb: throws a bomb skill at the monster's body, dealing a share of its attack over the row's range.
#pragma once

#include "battle/world/Active/MonsterActiveBase.h"

class MonsterActiveBomb : public MonsterActiveBase {
public:
    MonsterActiveBomb() = default;
    MonsterActiveBomb(const MonsterActiveBomb& other) : MonsterActiveBase(other) {}

protected:
    void OnDoAction(Monster* monster, Unit* param) override;
};
