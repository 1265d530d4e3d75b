// StunHit: the strike on the owner's target.
#include "battle/world/SkillUnit/StunHit.h"

#include "battle/traps/Trap.h"
#include "battle/world/AIEntity.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "battle/world/SkillUnit/SkillUnitFx.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Strikes the trap that the owner's monster is after, entirely within activation: base placement,
// target lookup, damage, stun, burst effect, recycle. The target is kept in a Ref throughout
// because the damage can remove it midway.
void StunHit::Build(engine::Object& root) {
    root.AddComponent<StunHit>();
}

void StunHit::Activate(glm::vec3 position) {
    Skill::Activate(position);
    Hit();
}

// A monster without an AI entity has no target, and Hit then goes straight to the recycle.
Trap* StunHit::TargetOf(const Monster& monster) const {
    const AIEntity* ai = monster.ai.Get();
    return ai != nullptr ? ai->GetTarget() : nullptr;
}

void StunHit::Hit() {
    Monster* monster = SkillUnitFx::MonsterOf(data.owner.Get());
    // Held by Ref: the hit may destroy the trap.
    engine::Ref<Trap> target = monster != nullptr ? TargetOf(*monster) : nullptr;
    if (target.Get() != nullptr && target->IsActivating()) {
        // A non-null target implies a monster, so it needs no check here. An attack of 80 with
        // OptInt 50 deals 40.
        const float damage = monster->GetDamage() * static_cast<float>(data.OptInt) / 100.0f;
        Logic_Battle::In()->AffectDamage(
            target.Get(), GD::DamagableData::New(damage, Owner(), GD::FxType::normal, GD::DmgType::normal,
                                                 GD::RangeType::range, {}));
        Logic_Battle::In()->AffectStunToTrap(this, target.Get(), data.Opt_1);
        // Read from the Ref again, since the trap may be gone by now; no burst is shown then.
        if (Trap* trap = target.Get()) {
            engine::Transform* body = trap->body();
            SkillUnitFx::ShowBurst(data.tbl(), body != nullptr ? body->Position() : trap->position());
        }
    }
    Recycle();
}
