// InputSystem: the events step of the frame for input: the state begins its frame, the platform's
// events come in (a window's, when there is one), then the events queued by tests.
#pragma once

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"

namespace engine {

class InputSystem final : public FrameSystem {
public:
    // `pump` reads the platform's events into the state (and may pause or quit the runtime);
    // empty for headless runs.
    InputSystem(InputState& state, std::function<void(InputState&)> pump)
        : state_(state), pump_(std::move(pump)) {}
    void Step(FramePhase phase) override;

private:
    InputState& state_;
    std::function<void(InputState&)> pump_;
};

}  // namespace engine
