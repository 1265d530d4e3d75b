// GD::IDamagable: what a hit lands on (monsters and traps).
#pragma once

#include "battle/world/GD/DamagableData.h"

namespace GD {

class IDamagable {
public:
    virtual ~IDamagable() = default;
    // Applies one hit; true when the target died of it or was already gone.
    virtual bool TakeDamage(DamagableData data) = 0;
};

}  // namespace GD
