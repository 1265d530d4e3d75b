// Bullet_Linear: a shot that flies straight at its target and stops beside it.
#include "battle/devtest/Bullet_Linear.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void Bullet_Linear::OnUpdate() {
    if (arrived || !launch.Poll()) return;
    engine::Object* aim = target.Get();
    if (aim == nullptr) return;
    const glm::vec3 position = Tf().Position();
    const glm::vec3 goal = aim->Tf().Position();
    const glm::vec3 toGoal = goal - position;
    if (engine::Object* look = renderTransform.Get())
        devtest::SetZAngle(look->Tf(), devtest::UpAngleTowards(glm::vec2(toGoal)));
    const float distance = glm::length(toGoal);
    if (distance <= kStopDistance) {
        arrived = true;
        return;
    }
    const float step = moveSpeed * engine::Time::Delta();
    // Never past the target: the last step lands on it.
    Tf().SetPosition(step >= distance ? goal : position + toGoal * (step / distance));
}
