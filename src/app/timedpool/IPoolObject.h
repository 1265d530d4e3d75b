// IPoolObject: the component a timed-pool object carries; it knows its pool key and hands its own
// object back to the pool.
#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace DevelopeCommon {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual const std::string& PoolKey() const = 0;
    // Called when the object leaves the pool; life_time in seconds, 0 for "the object's own".
    virtual void Activate(float life_time) = 0;
    virtual void SetPosition(glm::vec3 pos) = 0;
    virtual void Recycle() = 0;
};

}  // namespace DevelopeCommon
