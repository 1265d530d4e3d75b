// Bomb: the one-shot circular blast of a monster's bomb active.
#include "battle/traps/Skill/Bomb.h"

#include <string>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Skill.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "foundation/LogEx.h"

namespace {

// Deals a whole blast inside one Activate call: the skill is placed, the circle is sized and used
// as a physics query, the receivers found are damaged, the effect is shown and the bomb is
// recycled. The record must be filled by Init beforehand, since range and damage are read during
// that call.
engine::Object* EffectHolder() {
    return TrapKit::Holder(&StageHolder::fxHolder);
}

}  // namespace

Bomb* Bomb::Build(engine::Object& root) {
    auto* bomb = root.AddComponent<Bomb>();
    auto* circle = root.AddComponent<engine::CircleCollider>();
    circle->SetTrigger(true);
    circle->SetEnabled(false);
    bomb->col2D = circle;
    return bomb;
}

void Bomb::Activate(glm::vec3 pos) {
    // Placing comes first because the effect, and the circle on the same object, take their
    // position from the bomb.
    Skill::Activate(pos);
    Burst();
}

void Bomb::Burst() {
    engine::CircleCollider* area = col2D.Get();
    if (area == nullptr) {
        LogEx::E(Log::Battle, "Bomb {0}: the template has no blast circle", data.id);
    } else {
        // Set on every burst, as a reused bomb still has the radius of its last record.
        area->SetRadius(data.range);
        hits = engine::Physics::OverlapColliderAll(*area, layermask, true);
        // One by one, asking each object afresh: a hit may kill, recycle or destroy later units.
        for (engine::Collider* collider : hits) {
            engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
            if (object == nullptr || object->IsDestroyed()) continue;
            auto* receiver = object->GetComponent<GD::IDamagable>();
            if (receiver == nullptr) continue;
            receiver->TakeDamage(GD::DamagableData::New(data.damage, Owner(), GD::FxType::none,
                                                        GD::DmgType::normal, GD::RangeType::melee, {}));
        }
        hits.clear();
    }
    // Also reached when the circle is missing, so such a bomb still shows its effect and leaves
    // the stage.
    BurstFx();
    // Runs before Activate returns, so a caller must not treat the bomb as still placed
    // afterwards.
    Recycle();
}

void Bomb::BurstFx() {
    const Tables::SkillData* row = data.tbl();
    if (row == nullptr || row->burstFx.empty()) return;
    if (ParticleFx* fx = PoolFactory::GenerateFx(row->burstFx, EffectHolder(), true))
        fx->Activate(position(), 0.0f);
}
