// ShotKit: the shooting traps' shot, animations and state check.
#include "battle/traps/Shooter/ShotKit.h"

#include <utility>

#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"

namespace ShotKit {

// Stateless helpers over TrapKit, GunFire and the trap's own references; the direction Ahead
// derives from the trap's facing fits Shoot's dir parameter.
Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv, Bullet::Dir dir) {
    return TrapKit::Shoot(trap, target, muzzle, lv, dir);
}

Bullet::Dir Ahead(const Trap& trap) {
    return trap.isFacingRight ? Bullet::Dir::right : Bullet::Dir::left;
}

void PlayAnim(Trap& trap, TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete) {
    // With no drawing the callback is dropped uncalled, so nothing that waits for it will follow.
    if (TrapRenderEntity* drawing = trap.render.Get())
        drawing->PlayAnim(GunFire::AnimName(trap, state), isLoop, std::move(onComplete));
}

bool IsIn(const Trap& trap, TrapAI::State state) {
    const TrapAI::TrapAIEntity* brain = trap.ai.Get();
    // A trap without an AI counts as being in no state.
    return brain != nullptr && brain->curState == state;
}

}  // namespace ShotKit
