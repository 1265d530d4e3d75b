// Bullet_Turning: a steady turn while flying forward.
#include "battle/devtest/Bullet_Turning.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Waits for the launch key, then turns before moving each frame, so the step follows the new up
// direction.
void Bullet_Turning::OnUpdate() {
    if (!launch.Poll()) return;
    const float dt = engine::Time::Delta();
    engine::Transform& tf = Tf();
    devtest::SetZAngle(tf, devtest::ZAngle(tf) + accelTurn * dt);
    tf.Translate(tf.Up() * (moveSpeed * dt));
}
