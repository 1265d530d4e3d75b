// MonsterBuffContainer: the slow resistance read from the target monster's stat block.
#include "battle/world/MonsterBuffContainer.h"

#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "foundation/STAT.h"

Buff::BuffBase* MonsterBuffContainer::TakeBuff(Buff::Data data) {
    if (data.kind == Buff::Kind::Slow) {
        Actor* target = data.target.Get();
        Monster* monster = target != nullptr ? target->GetComponent<Monster>() : nullptr;
        BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
        // Without a monster target or stat block, the slow passes on at full power.
        if (battle != nullptr && battle->stats) {
            const float resist = (*battle->stats)[STAT::SlowResist];
            // A resistance of 30 turns a power of 50 into 35. data is this method's own copy, so
            // the caller's buff data keeps its power.
            data.power *= 1.0f - resist * 0.01f;
        }
    }
    return BuffContainer::TakeBuff(data);
}
