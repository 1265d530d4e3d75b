// MeteorBullet: the meteor's impact.
#include "battle/traps/Actor/MeteorBullet.h"

#include "battle/traps/TrapKit.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "foundation/LogEx.h"

void MeteorBullet::Hit(Unit* /*colUnit*/) {
    if (!isHitted) OnHit();
    Recycle();
}

void MeteorBullet::OnHit() {
    BurstFx();
    HitSfx();
    engine::BoxCollider* area = burstCol.Get();
    if (area == nullptr) {
        LogEx::E(Log::Battle, "MeteorBullet {0}: the template has no impact box", _id);
    } else if (!TrapKit::IsStageEnded()) {  // a meteor still falling when the battle is over harms no one
        hits = engine::Physics::OverlapColliderAll(*area, layerMask, true);
        // Asked one by one: a hit may kill, recycle or destroy the units after it.
        for (engine::Collider* collider : hits) {
            engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
            if (object == nullptr || object->IsDestroyed()) continue;
            auto* monster = object->GetComponent<Monster>();
            if (monster == nullptr || !monster->IsActivating()) continue;
            monster->TakeDamage(GD::DamagableData::New(data.damage, Owner(), GD::FxType::none,
                                                       GD::DmgType::userSkill, GD::RangeType::range, {}));
        }
        hits.clear();
    }
    isHitted = true;
}
