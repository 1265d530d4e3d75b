// Bullet_Orbit: a shot on a circle of fixed radius round the origin.
#include "battle/devtest/Bullet_Orbit.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Bullet_Orbit::OnUpdate() {
    if (!launch.Poll()) return;
    const glm::vec3 position = Tf().Position();
    if (!placed_) {
        // The circle is entered at the angle the shot stands at, so the launch does not jump round.
        if (position.x != 0.0f || position.y != 0.0f) angle = std::atan2(position.y, position.x);
        placed_ = true;
    }
    angle += moveSpeed * engine::Time::Delta();
    Tf().SetPosition(glm::vec3(std::cos(angle) * kRadius, std::sin(angle) * kRadius, position.z));
}
