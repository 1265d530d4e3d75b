// OakBomb: the blast of a barrel cannon's barrel. Placed where the barrel lands, it damages at
// once everything damageable inside its circle (radius and layers set with the template) and
// returns to the pool in the same frame.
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

class OakBomb : public Skill {
public:
    // Which colliders a blast considers: those on the given layers, triggers too when asked.
    struct ContactFilter {
        engine::LayerMask layerMask = engine::LayerMask::All();
        bool useTriggers = false;
    };

    // The blast area (a disabled collider: a shape to query, not a trigger of its own).
    engine::Ref<engine::CircleCollider> col2D;
    // The layers a blast reaches.
    engine::LayerMask layermask = engine::LayerMask::All();
    // The colliders of the blast being dealt; emptied when it is done (they are valid only then).
    std::vector<engine::Collider*> hits;

    OakBomb() = default;
    // A copy (a template instantiated) takes the area and the mask, not a blast's hits.
    OakBomb(const OakBomb& other) : Skill(other), col2D(other.col2D), layermask(other.layermask) {}

    // The skill's placing, the filter set to triggers included on layermask, then Burst.
    void Activate(glm::vec3 pos) override;
    // One damage record (the record's damage, the bomb as attacker, no effect, normal, melee) for
    // each collider under the filter inside the circle whose object accepts damage, straight to
    // its receiver: a unit with two colliders inside takes two. Then back to the pool, also when
    // nothing was there.
    void Burst();

    const ContactFilter& filter() const { return _filter; }

    // Builds the template: the bomb and its circle of the radius (units) on the root.
    static OakBomb* Build(engine::Object& root, float radius, engine::LayerMask layers);

private:
    ContactFilter _filter;
};
