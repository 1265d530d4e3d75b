// ElementalKit: the battle's end for a trap, the shared hit record, effects and holders.
#include "battle/traps/Elemental/ElementalKit.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Trap.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"

namespace ElementalKit {

bool IsOver(const Trap& trap) {
    const TrapAI::TrapAIEntity* brain = trap.ai.Get();
    if (brain != nullptr && brain->curState == TrapAI::State::die) return true;
    return IsStageOver();
}

bool IsStageOver() {
    StageMan* stageMan = StageMan::In();
    const StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    return stage != nullptr && stage->state == StageBase::State::End;
}

GD::DamagableData MeleeHit(float damage, engine::Object* attacker, GD::FxType fxType) {
    return GD::DamagableData::New(damage, attacker, fxType, GD::DmgType::normal, GD::RangeType::melee, "");
}

void PlayFx(const std::string& fxId, glm::vec3 pos) {
    if (fxId.empty()) return;
    if (ParticleFx* fx = PoolFactory::GenerateFx(fxId, AreaKit::EffectHolder(), true))
        fx->Activate(pos, 0.0f);
}

engine::Object* SkillHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->skillHoler.Get() : nullptr;
}

}  // namespace ElementalKit
