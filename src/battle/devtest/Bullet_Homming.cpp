// Bullet_Homming: a shot that turns towards its target at a bounded rate.
#include "battle/devtest/Bullet_Homming.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void Bullet_Homming::OnUpdate() {
    if (!launch.Poll()) return;
    const float dt = engine::Time::Delta();
    engine::Transform& tf = Tf();
    if (engine::Object* aim = target.Get()) {
        devtest::HomeStep(tf, aim->Tf().Position(), moveSpeed, rotateSpeed, dt);
    } else {
        tf.Translate(tf.Up() * (moveSpeed * dt));
    }
}
