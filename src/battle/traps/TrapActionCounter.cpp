// TrapActionCounter: the charge at the trap's attack speed.
#include "battle/traps/TrapActionCounter.h"

#include "battle/traps/Trap.h"
#include "battle/world/GTimer.h"

namespace {

// Fills the attack charge in proportion to AtkSpd, read afresh on each call so that a changed stat
// counts at once.
float AtkSpdOf(const Trap* trap) {
    return trap != nullptr ? trap->data.Get(STAT::AtkSpd) : 0.0f;
}

}  // namespace

float TrapActionCounter::GetDuration() const {
    const float atkSpd = AtkSpdOf(trap_.Get());
    return atkSpd > 0.0f ? 1.0f / atkSpd : 0.0f;
}

void TrapActionCounter::Charge(float /*speed*/) {
    if (delay > maxDelay) return;
    const float atkSpd = AtkSpdOf(trap_.Get());
    if (atkSpd <= 0.0f) return;
    // At AtkSpd 2 a frame of 0.1 seconds adds 0.2, so a maxDelay of 1 is reached after 0.5
    // seconds.
    delay += GTimer::dt() * atkSpd;
}
