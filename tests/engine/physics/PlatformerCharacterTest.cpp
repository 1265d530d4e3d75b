// The facing of a platformer character: its start from the template setting, flips, and the
// mirror it gives the object's colliders and children.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerCharacter.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

TEST(PlatformerCharacter, StartsWithTheInitialFacingAndFlipsBothWays) {
    testing::Harness h;
    for (bool initialRight : {true, false}) {
        SCOPED_TRACE(initialRight ? "starts right" : "starts left");
        Object* object = Object::Create("Unit");
        object->Tf().SetPosition(glm::vec3(1.0f, 2.0f, 0.0f));
        auto* character = object->AddComponent<PlatformerCharacter>(initialRight);
        EXPECT_EQ(character->IsFacingRight(), initialRight);
        EXPECT_NEAR(object->Tf().LocalEulerAngles().y, initialRight ? 0.0f : 180.0f, 1e-3f);

        character->Flip();
        EXPECT_EQ(character->IsFacingRight(), !initialRight);
        EXPECT_NEAR(object->Tf().LocalEulerAngles().y, initialRight ? 180.0f : 0.0f, 1e-3f);
        // Facing the side it already faces changes nothing; the other side turns it back.
        character->Face(!initialRight);
        EXPECT_EQ(character->IsFacingRight(), !initialRight);
        character->Face(initialRight);
        EXPECT_EQ(character->IsFacingRight(), initialRight);
        // The position is not touched by turning.
        EXPECT_EQ(object->Tf().Position(), glm::vec3(1.0f, 2.0f, 0.0f));
    }
}

TEST(PlatformerCharacter, FacingLeftMirrorsCollidersAndChildren) {
    testing::Harness h;
    Object* object = Object::Create("Unit");
    auto* box = object->AddComponent<BoxCollider>(glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 0.5f));
    Object* head = Object::Create("head", object);
    head->Tf().SetLocalPosition(glm::vec3(0.3f, 1.0f, 0.0f));
    auto* character = object->AddComponent<PlatformerCharacter>();
    EXPECT_NEAR(box->WorldCenter().x, 0.5f, 1e-5f);
    EXPECT_NEAR(head->Tf().Position().x, 0.3f, 1e-5f);

    character->Flip();
    EXPECT_NEAR(box->WorldCenter().x, -0.5f, 1e-5f);
    EXPECT_NEAR(box->WorldCenter().y, 0.5f, 1e-5f);
    EXPECT_NEAR(head->Tf().Position().x, -0.3f, 1e-5f);
}

TEST(PlatformerCharacter, ACopyStartsWithTheTemplateSetting) {
    testing::Harness h;
    Object* prototype = Object::Create("Unit");
    auto* character = prototype->AddComponent<PlatformerCharacter>(false);
    character->Flip();  // the live original faces right now
    Object* copy = Object::Instantiate(*prototype);
    auto* copied = copy->GetComponent<PlatformerCharacter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->InitialFacingRight());
    EXPECT_FALSE(copied->IsFacingRight());
}

}  // namespace
}  // namespace engine
