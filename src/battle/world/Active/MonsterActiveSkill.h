// MonsterActiveSkill: plays the row's skill animation once; its skill event spawns the skill.
#pragma once

#include "battle/world/Active/MonsterActiveBase.h"

class MonsterActiveSkill : public MonsterActiveBase {
public:
    MonsterActiveSkill() = default;
    MonsterActiveSkill(const MonsterActiveSkill& other) : MonsterActiveBase(other) {}

protected:
    void OnDoAction(Monster* monster, Unit* param) override;
};
