// PlatformerFly: free flight. While flying the body has no gravity and its velocity is the input
// (-1..+1 on each axis) times the fly speed; stopping lets it fall. Forbidden by default.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/PlatformerAbility.h"

namespace engine {

class PlatformerFly : public PlatformerAbility {
public:
    PlatformerFly() { SetPermitted(false); }

    // Units per second.
    float FlySpeed() const { return flySpeed_; }
    void SetFlySpeed(float speed) { flySpeed_ = speed; }

    // Nothing when not permitted.
    void StartFlying();
    void StopFlying();
    bool IsFlying() const { return flying_; }

    float HorizontalInput() const { return input_.x; }
    float VerticalInput() const { return input_.y; }
    // Clamped to -1..+1.
    void SetHorizontalInput(float input);
    void SetVerticalInput(float input);

    void ProcessAbility() override;

private:
    float flySpeed_ = 4.0f;
    glm::vec2 input_{0.0f};
    bool flying_ = false;
};

}  // namespace engine
