// QueenBurst: the skill unit of a queen monster that sweeps its zones one after another (0.25 s
// apart) and damages what lies in them, each object at most once per burst. From the record:
// OptInt = damage in percent of the owner's attack. Pooled in "Skill"; it recycles itself once
// its particles have ended.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "battle/world/Monster.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

class QueenBurst : public Skill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Skill/QueenBurst";
    // The physics layer of what the burst strikes: the traps' bodies.
    static constexpr int kTargetLayer = 10;
    // Seconds of game time between two zones.
    static constexpr float kZoneInterval = 0.25f;

    std::vector<engine::Ref<engine::BoxCollider>> cols;  // the zones, swept in this order
    engine::LayerMask layermask = engine::LayerMask::Of(kTargetLayer);
    engine::Ref<engine::ParticleSystem> fx;                  // played during the burst
    std::vector<engine::Ref<engine::Object>> hittedObjects;  // hit in the running burst
    std::vector<engine::Collider*> hits;                     // the last zone's overlap, this frame only
    engine::Ref<Monster> _monster;
    engine::Routine burstCo;

    QueenBurst() { hittedObjects.reserve(6); }
    QueenBurst(const QueenBurst& other);

    // The base placement; faces the way its monster faces and (re)starts the burst.
    void Activate(glm::vec3 position) override;
    // Stops the burst, then the base.
    void DeActivate() override;
    // Mirrors the x scale when on and restores it when off, so a pooled unit used by a queen
    // facing left faces right again for the next one.
    void Flip(bool isFlip) override;

    static void Build(engine::Object& root);

private:
    engine::Routine BurstCo();
    void HitZone(const engine::BoxCollider& zone, float damage);
    bool WasHit(const engine::Object* object) const;
};
