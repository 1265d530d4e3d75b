// MergeShotOrbitContainer: the merge-shot perk's shots circling a merged trap before they leave
// for the nearest monsters. Pooled under "POOL_OBJ_MergeShotContainer"; it leaves with its trap.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "foundation/Actor.h"

class MergeShotOrbitContainer : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* TEMPLATE = "MergeShotOrbitContainer";

    struct Data {
        glm::vec3 rotateBasePos{0.0f};  // the point the shots circle (the trap's body)
        int32_t count = 0;              // shots
        float damage = 0.0f;            // user-skill damage of a shot's first hit
    };

    // Placed at pos; makes data.count shots circling data.rotateBasePos.
    virtual void Activate(glm::vec3 pos, const Data& data) = 0;
    // The trap was recycled: the shots still circling go with it.
    virtual void OnTrapRemoved() = 0;

protected:
    MergeShotOrbitContainer() = default;
    MergeShotOrbitContainer(const MergeShotOrbitContainer& other) = default;
};
