// TestLaser: the beam's ray cast and its line.
#include "battle/devtest/TestLaser.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

void TestLaser::OnUpdate() {
    engine::Object* aim = target.Get();
    engine::LineRenderer* renderer = line.Get();
    if (aim == nullptr || renderer == nullptr) return;
    const glm::vec3 from = Tf().Position();
    glm::vec3 to = aim->Tf().Position();
    hit = nullptr;
    const glm::vec2 along(to - from);
    const float distance = glm::length(along);
    if (distance > 0.0f) {
        if (auto found = engine::Physics::Raycast(glm::vec2(from), along, distance, layerMask)) {
            hit = found->collider;
            to = glm::vec3(found->point, to.z);
        }
    }
    renderer->SetUseWorldSpace(true);
    if (renderer->PositionCount() < 2) renderer->SetPositionCount(2);
    renderer->SetPosition(0, from);
    renderer->SetPosition(1, to);
}
