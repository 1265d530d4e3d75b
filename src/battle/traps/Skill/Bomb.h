// Bomb: the blast a monster's bomb active places at the monster's body. On activation it damages
// every damageable collider inside its circle (record range = radius, record damage per hit),
// shows its row's burst effect and returns to the pool at once.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

class Bomb : public Skill {
public:
    // The blast area; set by the template (disabled: it only serves as the query shape).
    engine::Ref<engine::CircleCollider> col2D;
    // The layers a blast reaches (set on the template).
    engine::LayerMask layermask = engine::LayerMask::All();
    // The colliders of the blast being dealt; emptied when it is done (they are valid only then).
    std::vector<engine::Collider*> hits;

    Bomb() = default;
    // A copy (a template instantiated) takes the area and the mask, not a blast's hits.
    Bomb(const Bomb& other) : Skill(other), col2D(other.col2D), layermask(other.layermask) {}

    // The skill's placing, then Burst.
    void Activate(glm::vec3 pos) override;
    // The circle's radius becomes the record's range; each collider overlapping it (triggers
    // included, layers of layermask) whose object accepts damage takes one record (damage, the
    // bomb, no effect, normal, melee) straight to its receiver, traps and monsters alike; a unit
    // with two colliders inside is hit twice. Then BurstFx and Recycle.
    void Burst();
    // The row's burst effect at the bomb, when the row names one.
    void BurstFx();

    // Builds the template: the bomb and its circle on the root.
    static Bomb* Build(engine::Object& root);
};
