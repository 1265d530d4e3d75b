// Punch: the fist's overlap test, its hits and its knockbacks.
#include "battle/traps/Push/Punch.h"

#include <string>

#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Push/PunchMachine.h"
#include "battle/traps/TrapAudioController.h"
#include "battle/world/CCKind.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

Monster* MonsterOf(const engine::Collider* collider) {
    engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
    // Only the collider's own object is searched, so a collider on a child object of a monster
    // yields null and is skipped.
    return object != nullptr ? object->GetComponent<Monster>() : nullptr;
}

}  // namespace

void Punch::PunchShot(bool isRight) {
    PunchMachine* owner = machine.Get();
    const engine::BoxCollider* area = col2D.Get();
    if (owner == nullptr || area == nullptr) return;
    const Tables::Trap::Data* row = owner->data.tblTrap();
    if (row == nullptr) return;
    const float damage = owner->data.damage();
    const float knockback = owner->data.Get(STAT::Knockback);
    // The sign carries the direction: a Knockback stat of 5 pushes with 5 to the right and -5 to
    // the left.
    const float power = isRight ? knockback : -knockback;

    hits = engine::Physics::OverlapColliderAll(*area, layermask, false);
    // The list is ours for the punch: a hit may move or disable colliders, not change this copy.
    const std::vector<engine::Collider*> punched = hits;
    for (engine::Collider* hit : punched) {
        Monster* monster = MonsterOf(hit);
        // Flying monsters are left out completely: no damage, no knockback and no sound.
        if (monster == nullptr || monster->GetLocate() == LocateType::sky) continue;
        if (auto* target = dynamic_cast<GD::IDamagable*>(monster)) {
            target->TakeDamage(GD::DamagableData::New(damage, Owner(), GD::FxType::none, GD::DmgType::normal,
                                                      GD::RangeType::melee, {}));
            BladeHits::PlayFx(row->actionFx, BladeHits::BodyPosition(*monster), 1.0f);
        }
        // Knockback and sound lie outside the damage branch, so they do not depend on the monster
        // being damagable. The push comes after the damage, and names the machine as its source,
        // while the damage names the fist's object.
        if (Logic_Battle* rules = Logic_Battle::In())
            rules->AffectCC(CCKind::Knockback, owner, monster, row->skill_opt1, power);
        if (TrapAudioController* audio = owner->trapAudioController.Get())
            audio->PlaySfx(row->sfxHit);
        else
            TrapAudioController::Play(row->sfxHit);
    }
    // These are plain pointers that may not outlive the punch, so none are kept until the next
    // one.
    hits.clear();
}
