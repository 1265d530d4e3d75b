// Fan: the power fan's wind, a pooled skill that only shows: its particle effect plays while it is
// out of the pool. The damage and the push are the fan's.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

class Fan : public Skill {
public:
    engine::Ref<engine::ParticleSystem> fx;

    Fan() = default;
    Fan(const Fan& other) = default;

    // The base placement, unmirrored (an earlier use may have flipped it), then the effect played
    // with its children.
    void Activate(glm::vec3 pos) override;
    // The effect stopped and cleared, then the base.
    void DeActivate() override;

    // The template's kind: the skill on its root, the gusts' particle system on the child "fx"
    // (blowing right, the fan's front when it faces right).
    static Fan* Build(engine::Object& root);
};
