// BomberManBullet: the bomb's blast.
#include "battle/traps/Actor/BomberManBullet.h"

#include "battle/traps/TrapKit.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "data/tables/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "foundation/LogEx.h"

// Turns a landed bomb into one blast: Hit lets a flight's first contact through, OnHit plays the
// effects and damages the monsters in the circle, and Recycle ends the flight. The radius is kept
// in the circle collider alone, so the damage query and the size of the burst both follow the last
// SetRange. Without that collider SetRange changes nothing, Range reads 0 and the blast harms no
// one.
void BomberManBullet::SetRange(float range) {
    if (engine::CircleCollider* area = col.Get()) area->SetRadius(range);
}

float BomberManBullet::Range() const {
    const engine::CircleCollider* area = col.Get();
    return area != nullptr ? area->Radius() : 0.0f;
}

void BomberManBullet::Hit(Unit* /*colUnit*/) {
    // The flag stays set after the blast, so a further contact in the same flight neither hurts
    // again nor recycles twice.
    if (isHitted) return;
    OnHit();
    Recycle();
}

void BomberManBullet::OnHit() {
    BurstFx();
    HitSfx();
    engine::CircleCollider* area = col.Get();
    if (area == nullptr) {
        LogEx::E(Log::Battle, "BomberManBullet {0}: the template has no blast circle", _id);
    } else if (!TrapKit::IsStageEnded()) {  // a bomb still falling when the battle is over harms no one
        hits = engine::Physics::OverlapColliderAll(*area, layerMask, true);
        // Asked one by one: a hit may kill, recycle or destroy the units after it.
        for (engine::Collider* collider : hits) {
            engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
            if (object == nullptr || object->IsDestroyed()) continue;
            auto* monster = object->GetComponent<Monster>();
            if (monster == nullptr || !monster->IsActivating()) continue;
            Logic_Battle::In()->AffectDamage(
                monster, GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal,
                                                GD::DmgType::userSkill, GD::RangeType::range, {}));
        }
        // These are raw pointers to colliders that may soon be gone, so none is kept past the
        // blast.
        hits.clear();
    }
    // Set on every path, also when nobody was hurt, so the flight counts as spent.
    isHitted = true;
}

void BomberManBullet::BurstFx() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr || row->burstFx.empty()) return;
    TrapKit::PlayFx(row->burstFx, FxPosition(), Range() + GameConfig::InOrDefault().bomberFxSizeOffset);
}
