// DamageBurster: the overlap test of a damaging box and the hits it deals.
#include "battle/traps/DamageBurster.h"

#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Unit.h"
#include "engine/physics/Physics.h"

DamageBurster::DamageBurster(const DamageBurster& other)
    : engine::Component(other), layerMask(other.layerMask), burstCol(other.burstCol) {}

void DamageBurster::Burst(float damage, engine::Object* attacker) {
    hits.clear();
    const engine::BoxCollider* area = burstCol.Get();
    if (area == nullptr) return;
    hits = engine::Physics::OverlapColliderAll(*area, layerMask, true);
    // The hits are taken one by one: a hit may deactivate or destroy later units (ask again each time).
    for (engine::Collider* collider : hits) {
        engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
        Unit* unit = object != nullptr ? object->GetComponent<Unit>() : nullptr;
        if (unit == nullptr || !unit->IsActivating()) continue;
        auto* receiver = dynamic_cast<GD::IDamagable*>(unit);
        if (receiver == nullptr) continue;
        receiver->TakeDamage(GD::DamagableData::New(damage, attacker, GD::FxType::none, GD::DmgType::normal,
                                                    GD::RangeType::melee, {}));
    }
}
