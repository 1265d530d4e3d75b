// Transform: the Euler convention, the mirror turn and world/local conversions.
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 180, 0}, {30, 45, 60}, {350, 10, 200}, {0, 0, 90}, {80, 270, 15}};
    for (glm::vec3 degrees : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{degrees.x, degrees.y, degrees.z}));
        ExpectNear(Transform::ToEuler(Transform::FromEuler(degrees)), degrees, 2e-3f);
    }
    // Z is applied first, then X, then Y.
    glm::quat q = Transform::FromEuler({90, 90, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0));
    ExpectNear(Transform::FromEuler({0, 90, 90}) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
}

TEST(TransformTest, HalfTurnAboutYMirrorsHorizontally) {
    testing::Harness harness;
    Object* body = Object::Create("body");
    Object* head = Object::Create("head", body);
    head->Tf().SetLocalPosition({1, 2, 0});
    body->Tf().SetEulerAngles({0, 180, 0});
    EXPECT_GT(body->Tf().Rotation().y, 0.0f);
    ExpectNear(head->Tf().Position(), glm::vec3(-1, 2, 0));
    ExpectNear(body->Tf().Right(), glm::vec3(-1, 0, 0));
    ExpectNear(body->Tf().Up(), glm::vec3(0, 1, 0));
}

TEST(TransformTest, WorldPlacementFollowsTheParentChain) {
    testing::Harness harness;
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", a);
    Object* c = Object::Create("c", b);
    a->Tf().SetPosition({1, 0, 0});
    b->Tf().SetLocalEulerAngles({0, 0, 90});
    c->Tf().SetLocalPosition({1, 0, 0});
    ExpectNear(c->Tf().Position(), glm::vec3(1, 1, 0));
    c->Tf().SetPosition({0, 0, 0});
    ExpectNear(c->Tf().LocalPosition(), glm::vec3(0, 1, 0));
    ExpectNear(b->Tf().InverseTransformPoint({1, 2, 0}), glm::vec3(2, 0, 0));
}

}  // namespace
}  // namespace engine
