// MonsterActiveFire: has the monster's behaviour fire the row's skill bullet at its current target.
#pragma once

#include "battle/world/Active/MonsterActiveBase.h"

class MonsterActiveFire : public MonsterActiveBase {
public:
    MonsterActiveFire() = default;
    MonsterActiveFire(const MonsterActiveFire& other) : MonsterActiveBase(other) {}

protected:
    void OnDoAction(Monster* monster, Unit* param) override;
};
