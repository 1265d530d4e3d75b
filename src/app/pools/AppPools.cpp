// The shell's pool bindings.
#include "app/pools/AppPools.h"

#include "app/effects/ParticleFactory.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"

// Ties the effect pool's key to its element type and create function for PoolFactory::Fill to use.
void AppPools::Register() {
    PoolBindings::Bind<ParticleFx>(PoolFactory::PARTICLEFX, ParticleFactory::Create);
}
