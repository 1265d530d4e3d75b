// QueenBombWormBullet: the spinning flight.
#include "battle/world/SkillUnit/QueenBombWormBullet.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/world/GTimer.h"
#include "battle/world/SkillUnit/SkillUnitTemplates.h"
#include "engine/core/Object.h"

// Builds the common projectile template and remembers its "render" child, which each update turns
// a little after the base flight step, so the spin leaves the root's own rotation alone.
void QueenBombWormBullet::Build(engine::Object& root) {
    auto* bullet = SkillUnitTemplates::BuildBullet<QueenBombWormBullet>(root);
    bullet->renderTrf = root.Find("render");
}

void QueenBombWormBullet::OnUpdate() {
    Bullet::OnUpdate();
    engine::Object* drawn = renderTrf.Get();
    if (drawn == nullptr) return;
    const float degrees = GTimer::dt() * 180.0f * speed;
    engine::Transform& tf = drawn->Tf();
    // The step is multiplied onto the current rotation, so the turn accumulates over frames: at
    // speed 10 a 0.02 s frame adds 0.02 * 180 * 10 = 36 degrees.
    tf.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)) *
                        tf.LocalRotation());
}
