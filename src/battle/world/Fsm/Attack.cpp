// Fsm::Attack: the attack on a trap or another target.
#include "battle/world/Fsm/Attack.h"

#include "battle/world/AIEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/PlatformerCharacter.h"
#include "foundation/LogEx.h"

namespace Fsm {

void Attack::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    if (owner == nullptr) return;
    const AttackData* attack = DataAs<AttackData>();
    // A target that no longer exists only skips the turn; the attack still plays.
    const Unit* target = attack != nullptr ? attack->target.Get() : nullptr;
    if (attack == nullptr) LogEx::E(Log::AI, "Attack: entered without its AttackData");
    if (target != nullptr) {
        // A target level with the monster counts as on its left.
        const bool targetRight = target->position().x > owner->position().x;
        // Flip toggles the facing, so it may run only when the monster looks the wrong way.
        if (targetRight != owner->IsFacingRight()) {
            const ControlEntity* control = steps::Control(owner);
            if (engine::PlatformerCharacter* character =
                    control != nullptr ? control->character.Get() : nullptr)
                character->Flip();
        }
    }
    engine::Ref<AIEntity> alive = steps::AI(owner);
    // The callback holds a raw this, so alive is tested first and nothing is read through this
    // once the AI is gone. The IsCurrent test keeps a late completion from forcing Idle on a state
    // entered since.
    steps::Play(owner, MonsterAnimKind::attack, false, [this, alive] {
        if (alive.Get() != nullptr && steps::IsCurrent(monster(), this)) steps::EndInIdle(monster(), false);
    });
    if (steps::IsCCImmuneGrade(owner)) {
        if (Status* status = steps::StatusOf(owner)) status->isCCImmune = true;
    }
}

void Attack::DoExit() {
    // Clears the flag whatever the grade, so immunity set elsewhere during the attack ends here
    // too.
    if (Status* status = steps::StatusOf(monster())) status->isCCImmune = false;
}

}  // namespace Fsm
