// Fsm::Skill: the animation of a skill or crouch active.
#include "battle/world/Fsm/Skill.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Fsm/CombatSteps.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "engine/core/Ref.h"

namespace Fsm {

void Skill::DoEnter(int32_t /*trackIndex*/) {
    Monster* owner = monster();
    if (owner == nullptr) return;
    const SkillData* skill = DataAs<SkillData>();
    const MonsterAnimKind kind =
        skill != nullptr && skill->skillIdx != 0 ? MonsterAnimKind::skill_B : MonsterAnimKind::skill_A;
    const bool isLoop = skill != nullptr && skill->isLoop;
    // The skeleton reports the end of every pass, so a looped skill also ends after its first one
    // unless another request comes first.
    engine::Ref<AIEntity> alive = steps::AI(owner);
    steps::Play(owner, kind, isLoop, [this, alive] {
        if (alive.Get() != nullptr && steps::IsCurrent(monster(), this)) steps::EndInIdle(monster(), false);
    });
    if (steps::IsCCImmuneGrade(owner)) {
        if (Status* status = steps::StatusOf(owner)) status->isCCImmune = true;
    }
}

void Skill::DoExit() {
    if (Status* status = steps::StatusOf(monster())) status->isCCImmune = false;
}

}  // namespace Fsm
