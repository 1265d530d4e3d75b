// UIParticleController: starts and stops the particle systems of a screen by index, from the
// animation and UI events bound to it in the template.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/particles/ParticleSystem.h"

class UIParticleController : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // Plays the system at index with its children; an index outside the list is logged.
    void OnStartParticle(int32_t index);
    // Stops it with its children and clears its particles.
    void OnStopParticle(int32_t index);

private:
    engine::ParticleSystem* At(int32_t index) const;
};
