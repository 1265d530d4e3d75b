// S_Toggle: shows one object of a row and hides the others.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class S_Toggle : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> groups;

    // Only objects whose state differs are touched, so the others get no activation hooks.
    void SetActiveTarget(int target);
};
