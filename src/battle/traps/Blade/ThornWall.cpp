// ThornWall: the hit back at a melee attacker.
#include "battle/traps/Blade/ThornWall.h"

#include "battle/world/GD/IDamagable.h"
#include "engine/core/Object.h"

bool ThornWall::TakeDamage(GD::DamagableData affect) {
    // A wall already destroyed (back in its pool) strikes nobody back.
    if (affect.rangeType == GD::RangeType::melee && IsActivating()) {
        engine::Object* attacker = affect.attacker.Get();
        if (auto* receiver = attacker != nullptr ? attacker->GetComponent<GD::IDamagable>() : nullptr) {
            receiver->TakeDamage(GD::DamagableData::New(data.damage(), Owner(), GD::FxType::normal,
                                                        GD::DmgType::normal, GD::RangeType::melee, {}));
        }
    }
    return Wall::TakeDamage(affect);
}
