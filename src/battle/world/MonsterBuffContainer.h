// MonsterBuffContainer: a monster's buffs, with its slow resistance applied to every slow it takes.
#pragma once

#include "battle/world/BuffContainer.h"

class MonsterBuffContainer : public BuffContainer {
public:
    MonsterBuffContainer() = default;
    MonsterBuffContainer(const MonsterBuffContainer& other) = default;

    // A Slow on a monster target is first weakened by the monster's STAT SlowResist (percent):
    // power x (1 - resist x 0.01), so a resistance of 100 leaves a buff of power 0.
    Buff::BuffBase* TakeBuff(Buff::Data data) override;
};
