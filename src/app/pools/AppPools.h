// AppPools: the pool bindings of the application shell's own pooled kinds (its effects).
#pragma once

class AppPools {
public:
    // Binds the "Particle" pool to ParticleFx made by ParticleFactory.
    static void Register();
};
