// The input part of the frame's events step.
#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::Step(FramePhase phase) {
    if (phase != FramePhase::Events) return;
    state_.BeginFrame();
    if (pump_) pump_(state_);
    state_.ApplyQueued();
}

}  // namespace engine
