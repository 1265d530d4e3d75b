// Flame: the flame thrower's jet, a pooled skill that only shows: its particle effect plays while
// it is out of the pool. The burning itself is the trap's.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

class Flame : public Skill {
public:
    engine::Ref<engine::ParticleSystem> fx;

    Flame() = default;
    Flame(const Flame& other) = default;

    // The base placement, unmirrored (an earlier use may have flipped it), then the effect played
    // with its children.
    void Activate(glm::vec3 pos) override;
    // The effect stopped and cleared, then the base.
    void DeActivate() override;

    // The template's kind: the skill on its root, the jet's particle system on the child "fx"
    // (pointing right, the thrower's front when it faces right).
    static Flame* Build(engine::Object& root);
};
