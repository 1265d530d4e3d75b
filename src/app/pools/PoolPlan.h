// PoolPlan: what one pool of a scene is filled with when the scene starts: its key, the element kind
// it is meant to hold (for messages), and its preloads in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolParam.h"

struct PoolPreload {
    std::string templateName;
    Velmora::PoolingSystem::PoolParam param;  // the create parameter (a row id), or none
    int32_t count = 0;
};

struct PoolPlan {
    std::string key;
    std::string kind;  // the element kind's name, as the pool table gives it
    std::vector<PoolPreload> preloads;

    // Instances the plan makes.
    int32_t InstanceCount() const {
        int32_t total = 0;
        for (const PoolPreload& preload : preloads)
            total += preload.count;
        return total;
    }
};
