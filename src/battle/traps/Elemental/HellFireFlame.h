// HellFireFlame: the hell fire's flame, a pooled skill that only shows: its particle effect plays
// while it is out of the pool. The burning itself is the trap's.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

class HellFireFlame : public Skill {
public:
    engine::Ref<engine::ParticleSystem> fx;

    HellFireFlame() = default;
    HellFireFlame(const HellFireFlame& other) = default;

    // The base placement, then the effect played with its children.
    void Activate(glm::vec3 pos) override;
    // The effect stopped (emission stopped and cleared), then the base.
    void DeActivate() override;

    // The template's kind: the skill on its root, the flame's particle system on the child "fx",
    // pouring down from the nozzle.
    static HellFireFlame* Build(engine::Object& root);
};
