// ElementalKit: the battle's end for a trap, the shared hit record, effects and holders.
#include "battle/traps/Elemental/ElementalKit.h"

#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/StageHolder.h"
#include "engine/core/Object.h"

namespace ElementalKit {

// The die test reads the brain's current state and latches nothing, so that part of the answer
// holds only while the trap stays in die. A trap without a brain is judged by the stage alone.
bool IsOver(const Trap& trap) {
    const TrapAI::TrapAIEntity* brain = trap.ai.Get();
    if (brain != nullptr && brain->curState == TrapAI::State::die) return true;
    return IsStageOver();
}

bool IsStageOver() {
    return TrapKit::IsStageEnded();
}

GD::DamagableData MeleeHit(float damage, engine::Object* attacker, GD::FxType fxType) {
    return TrapKit::MeleeHit(damage, attacker, fxType);
}

void PlayFx(const std::string& fxId, glm::vec3 pos) {
    TrapKit::PlayFx(fxId, pos);
}

// Passes a pointer to member, so the holder is picked from whichever stage is current at the call.
engine::Object* SkillHolder() {
    return TrapKit::Holder(&StageHolder::skillHoler);
}

}  // namespace ElementalKit
