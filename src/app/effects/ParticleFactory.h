// ParticleFactory: the create function of the effect pool ("Particle").
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"
#include "app/effects/ParticleFx.h"

class ParticleFactory : public GameFactory {
public:
    // A new instance of the template with no parent, and its root's effect (none, logged, when it
    // has none). The parameter (the effect id) is not used.
    static ParticleFx* Create(const std::string& prefabName,
                              const Velmora::PoolingSystem::PoolParam& /*param*/) {
        return CreateComponent<ParticleFx>(prefabName);
    }
};
