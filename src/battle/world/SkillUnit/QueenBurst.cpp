// QueenBurst: the zone sweep, its once-per-object damage and its end with the particles.
#include "battle/world/SkillUnit/QueenBurst.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "battle/world/SkillUnit/SkillUnitFx.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/particles/ParticleSettings.h"
#include "foundation/LogEx.h"

// Sweeps a row of box areas one after another from a routine and damages what they overlap, then
// recycles the unit once its particles stop. Activation finds the monster, mirrors the unit and
// starts the routine; the routine empties the list of struck objects, fixes the damage and passes
// each area to the overlap test, which reads and extends that list. A copy takes the areas, mask
// and particles but starts with no struck objects, no monster and no running routine.
QueenBurst::QueenBurst(const QueenBurst& other)
    : Skill(other), cols(other.cols), layermask(other.layermask), fx(other.fx) {
    hittedObjects.reserve(6);
}

void QueenBurst::Build(engine::Object& root) {
    auto* burst = root.AddComponent<QueenBurst>();
    // Three zones widening ahead of the queen (facing right; the unit is mirrored for a left one).
    struct Zone {
        glm::vec2 centre;
        glm::vec2 size;
    };
    // Neighbours overlap by 0.25 along x: the zones span 0 to 1.5, 1.25 to 2.75 and 2.5 to 4. An
    // object standing in a shared strip is found twice, and hittedObjects keeps it from being
    // damaged twice.
    constexpr Zone kZones[] = {
        {{0.75f, 0.5f}, {1.5f, 1.0f}},
        {{2.0f, 0.5f}, {1.5f, 1.2f}},
        {{3.25f, 0.5f}, {1.5f, 1.4f}},
    };
    for (size_t i = 0; i < std::size(kZones); ++i) {
        engine::Object* zoneObject = engine::Object::Create("zone_" + std::to_string(i), &root);
        zoneObject->Tf().SetLocalPosition(glm::vec3(kZones[i].centre, 0.0f));
        auto* zone = zoneObject->AddComponent<engine::BoxCollider>();
        zone->SetSize(kZones[i].size);
        zone->SetTrigger(true);
        // Only an area to test against: a zone takes no part in contacts or triggers.
        zone->SetEnabled(false);
        // The order of insertion is the order of the sweep, so the nearest zone strikes first.
        burst->cols.emplace_back(zone);
    }
    engine::Object* fxObject = engine::Object::Create("fx", &root);
    auto* particles = fxObject->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings;
    settings.duration = 0.75f;  // as long as the sweep of the three zones
    settings.loop = false;
    // BurstCo starts the particles itself, together with the first zone.
    settings.playOnAwake = false;
    settings.rateOverTime = 24.0f;
    particles->SetSettings(settings);
    burst->fx = particles;
}

void QueenBurst::Activate(glm::vec3 position) {
    Skill::Activate(position);
    if (Monster* monster = SkillUnitFx::MonsterOf(data.owner.Get())) {
        _monster = monster;
        Flip(!monster->IsFacingRight());
    } else {
        // Clears the monster of an earlier use of this pooled unit, so that its attack cannot feed
        // this burst.
        _monster = nullptr;
        LogEx::E(Log::Battle, "QueenBurst {0}: the owner is not a monster, the burst deals no damage",
                 data.id);
    }
    // A second activation must end the earlier routine first, since both would work on the same
    // hittedObjects and hits.
    if (burstCo) StopRoutine(burstCo);
    burstCo = StartRoutine(BurstCo());
}

void QueenBurst::DeActivate() {
    if (burstCo) StopRoutine(burstCo);
    // An empty handle makes the check in the next Activate find nothing to stop.
    burstCo = engine::Routine();
    Skill::DeActivate();
}

void QueenBurst::Flip(bool isFlip) {
    glm::vec3 scale = localScale();
    // Taking the absolute value first makes the call repeatable: a scale of -1 flipped again stays
    // -1 instead of turning back to 1.
    scale.x = isFlip ? -std::abs(scale.x) : std::abs(scale.x);
    SetLocalScale(scale);
}

// Compares by identity against what the Refs still hold. HitZone passes a non-null object, so an
// entry whose Ref has gone null matches nothing.
bool QueenBurst::WasHit(const engine::Object* object) const {
    return std::any_of(hittedObjects.begin(), hittedObjects.end(),
                       [object](const engine::Ref<engine::Object>& hit) { return hit.Get() == object; });
}

void QueenBurst::HitZone(const engine::BoxCollider& zone, float damage) {
    hits = engine::Physics::OverlapColliderAll(zone, layermask, true);
    for (engine::Collider* collider : hits) {
        engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
        // Checked per owning object and not per collider, so a body with several colliders in the
        // zone takes one hit.
        if (object == nullptr || WasHit(object)) continue;
        auto* receiver = object->GetComponent<GD::IDamagable>();
        // Objects without a receiver are skipped without being recorded; only damaged ones enter
        // the list.
        if (receiver == nullptr) continue;
        receiver->TakeDamage(GD::DamagableData::New(damage, Owner(), GD::FxType::none, GD::DmgType::normal,
                                                    GD::RangeType::melee, {}));
        hittedObjects.emplace_back(object);
    }
    hits.clear();  // the colliders are only good for this frame
}

engine::Routine QueenBurst::BurstCo() {
    hittedObjects.clear();
    hits.clear();
    if (engine::ParticleSystem* playing = fx.Get()) playing->Play(true);
    // Fixed at the start: the queen may be hurt, buffed or gone before the last zone.
    const Monster* monster = _monster.Get();
    const bool hasMonster = monster != nullptr;
    // With an attack of 40 and OptInt 150 each struck object takes 40 * 150 / 100 = 60.
    const float damage = hasMonster ? monster->GetDamage() * static_cast<float>(data.OptInt) / 100.0f : 0.0f;
    for (size_t i = 0; i < cols.size(); ++i) {
        const engine::BoxCollider* zone = cols[i].Get();
        // Without a monster the zones are passed over but the waits still run, so the burst keeps
        // its usual length and recycles the normal way.
        if (hasMonster && zone != nullptr) HitZone(*zone, damage);
        // The wait follows the last zone too: three zones take 3 * 0.25 = 0.75 s before the
        // particles are checked.
        co_await engine::wait::Seconds(kZoneInterval);
    }
    engine::Ref<engine::ParticleSystem> particles = fx;
    // A missing or destroyed particle system counts as ended; otherwise the unit would wait
    // forever and not return to its pool.
    const engine::wait::Until ended(
        [particles] { return particles.Get() == nullptr || !particles->IsPlaying(); });
    co_await ended;
    Recycle();
}
