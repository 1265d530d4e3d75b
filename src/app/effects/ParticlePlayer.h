// ParticlePlayer: plays one particle system of a screen or slot template while its object is
// enabled, and stops it (clearing its particles) when disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/particles/ParticleSystem.h"

class ParticlePlayer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;

    // The particle system of its own object, when none is set.
    void Reset();
    void OnEnable() override;
    void OnDisable() override;
};
