// DelayedDelegateRun: the scene component that runs the delayed delegate lists once per frame.
#pragma once

#include "engine/core/Component.h"

class DelayedDelegateRun : public engine::Component {
public:
    void OnUpdate() override;
};
