// Poolobject: the shared base of the timed-pool components: the pool key set in the template, and
// the return of its own object to the timed keyed pool.
#pragma once

#include <string>

#include "app/timedpool/IPoolObject.h"
#include "engine/core/Component.h"

namespace DevelopeCommon {

class Poolobject : public engine::Component, public IPoolObject {
public:
    std::string poolKey;

    const std::string& PoolKey() const override { return poolKey; }
    void SetPosition(glm::vec3 pos) override;
    void Recycle() override;
};

// A plain pooled object: activating it does nothing.
class PoolobjectNormal : public Poolobject {
public:
    void Activate(float /*life_time*/) override {}
};

}  // namespace DevelopeCommon
