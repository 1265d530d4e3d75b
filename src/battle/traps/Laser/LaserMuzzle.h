// LaserMuzzle: the glow at a laser gun's muzzle while its beam runs: three sprites over one another
// whose alphas take turns in a fade cycle, turned along the beam.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

class LaserMuzzle : public engine::Component {
public:
    static constexpr size_t kCount = 3;
    // Seconds between two steps of the fade cycle, and of each fade.
    static constexpr float kFadeStep = 0.5f;
    // The alpha of the renderers that are not the cycle's current one.
    static constexpr float kDimAlpha = 0.5f;

    std::array<engine::Ref<engine::SpriteRenderer>, kCount> renders;
    std::array<engine::SpritePtr, kCount> sprites;
    engine::Routine co;  // the running fade cycle

    LaserMuzzle() = default;
    // A copy (a template instance) takes the renderers and sprites, never a running cycle.
    LaserMuzzle(const LaserMuzzle& other)
        : engine::Component(other), renders(other.renders), sprites(other.sprites) {}

    // The renderers on, alphas 1, 0, 0 with sprites 0, 1, 2, and the fade cycle restarted.
    void Activate();
    // The cycle stopped, the renderers off and their tweens killed.
    void DeActivate();
    // At pos, turned towards the target.
    void Process(glm::vec3 pos, glm::vec3 target);
    // Turned about the depth axis to the direction towards the target plus 90 degrees (the glow's
    // sprites point down at rest).
    void LoodAtTarget(glm::vec3 target);

private:
    engine::Routine RenderFadeChangeCo();
};
