// PoolTest: a developer scene component for trying the pools on their own: on its scene's first
// frame it loads the client's design tables and opens the save named "Local".
#pragma once

#include "engine/core/Component.h"

class PoolTest : public engine::Component {
public:
    static constexpr const char* kSaveName = "Local";

    void OnStart() override;
};
