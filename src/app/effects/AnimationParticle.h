// AnimationParticle: plays the first particle system of an animated template (its others play as
// its children) on enable when that system plays on awake, and stops it on disable.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/particles/ParticleSystem.h"

class AnimationParticle : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // The active particle systems of the object and its children, when the list is empty.
    void Reset();
    void OnCreate() override { Reset(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ParticleSystem* First() const;
};
