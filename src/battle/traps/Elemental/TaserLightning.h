// TaserLightning: the taser tower's bolt, a pooled skill placed on its target: its strike
// animation hurts and stuns the target at its hit, and the skill goes back to its pool at the end.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Skill/Skill.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Object;
class ParticleSystem;
}  // namespace engine

class TaserLightning : public Skill {
public:
    // The animator state that plays the strike.
    static constexpr const char* kStrikeState = "TaserLightning";
    // Seconds into the strike of its hit and of its end.
    static constexpr float kHitTime = 0.125f;
    static constexpr float kEndTime = 0.375f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> fx;  // the bolt's sparks

    TaserLightning() = default;
    TaserLightning(const TaserLightning& other) = default;

    // Binds the strike's events to OnAttack and OnEndAttack.
    void OnCreate() override;
    // The base placement at its normal size, then the strike played.
    void Activate(glm::vec3 pos) override;
    // The sparks stopped and cleared, then the base.
    void DeActivate() override;

    // The strike's hit: the target, when there is one, takes the record's damage and is stunned
    // for the record's duration by the skill's owner. Nothing once the stage is over.
    void OnAttack();
    // The strike's end: back to the pool.
    void OnEndAttack();

    // The template's kind: the skill and its animator on the root, the sparks on the child "fx".
    static TaserLightning* Build(engine::Object& root);
};
