// MonsterActiveTeleport: sends the monster past the unit of the try (a wall trap), 1.2 units beyond it.
#pragma once

#include "battle/world/Active/MonsterActiveBase.h"

class MonsterActiveTeleport : public MonsterActiveBase {
public:
    MonsterActiveTeleport() = default;
    MonsterActiveTeleport(const MonsterActiveTeleport& other) : MonsterActiveBase(other) {}

protected:
    void OnDoAction(Monster* monster, Unit* param) override;
};
