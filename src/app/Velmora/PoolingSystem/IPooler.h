// Velmora::PoolingSystem::IPooler: what every pooled object offers, the way back to its pool.
#pragma once

namespace Velmora::PoolingSystem {

class IPooler {
public:
    virtual ~IPooler() = default;
    // Returns this object to its pool.
    virtual void Recycle() = 0;
};

}  // namespace Velmora::PoolingSystem
