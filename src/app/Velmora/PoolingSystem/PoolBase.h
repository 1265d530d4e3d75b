// Velmora::PoolingSystem::PoolBase: what the registry knows of a pool, whatever its element kind.
#pragma once

namespace Velmora::PoolingSystem {

class PoolBase {
public:
    virtual ~PoolBase() = default;
    // Destroys the idle instances and the holder; once only.
    virtual void Dispose() = 0;
};

}  // namespace Velmora::PoolingSystem
