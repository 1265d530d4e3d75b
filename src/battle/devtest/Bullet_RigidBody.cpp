// Bullet_RigidBody: a body steered by angular velocity and thrust in the physics step.
#include "battle/devtest/Bullet_RigidBody.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/PlatformerBody.h"

void Bullet_RigidBody::OnUpdate() {
    launch.Poll();
}

void Bullet_RigidBody::ProcessAbility() {
    engine::PlatformerBody* body = Body();
    if (body == nullptr || !launch.launched) return;
    body->SetGravityActive(false);
    engine::Transform& tf = Tf();
    if (engine::Object* aim = target.Get()) {
        const glm::vec3 toTarget = aim->Tf().Position() - tf.Position();
        if (glm::length(toTarget) > 0.0f) {
            const float z = glm::cross(glm::normalize(toTarget), tf.Up()).z;
            angularVelocity = -(z * rotateSpeed);
        }
    } else {
        angularVelocity = 0.0f;
    }
    // The body does not turn by itself: the step's turn is applied here, before its move.
    devtest::SetZAngle(tf, devtest::ZAngle(tf) + angularVelocity * engine::Time::Delta());
    const glm::vec3 up = tf.Up();
    body->SetForce(glm::vec2(up.x, up.y) * speed);
}
