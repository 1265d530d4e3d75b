// Actor: cached look-ups, transform pass-throughs, parent names, layers, and copies that look up
// their own object.
#include "foundation/Actor.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

// Checks Actor through a component that adds nothing of its own, so what is seen comes from the
// base class. Each test starts a Harness before it creates objects, then compares what the actor
// returns with the engine object and transform beneath it. Vectors are compared by component with
// a small tolerance, because transforms go through floating-point arithmetic.
struct Unit : Actor {};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(ActorTest, CachesItsObjectAndTransform) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("Unit");
    Unit* unit = object->AddComponent<Unit>();
    EXPECT_EQ(unit->cGameObj(), object);
    EXPECT_EQ(unit->cTrf(), &object->Tf());
    EXPECT_EQ(unit->cTrf(), unit->cTrf());

    unit->SetPosition({1, 2, 3});
    ExpectNear(unit->localPosition(), {1, 2, 3});
    // Without a parent the name is empty, the parent is null and the actor's own transform counts
    // as the root.
    EXPECT_EQ(unit->parentName(), "");
    EXPECT_EQ(unit->parent(), nullptr);
    EXPECT_EQ(unit->root(), &object->Tf());

    unit->SetLayer(5);
    EXPECT_EQ(object->Layer(), 5);
    EXPECT_EQ(unit->layer(), 5);
}

TEST(ActorTest, ParentsKeepTheWorldPlacement) {
    engine::testing::Harness harness;
    engine::Object* floor = engine::Object::Create("Floor");
    floor->Tf().SetPosition({10, 0, 0});
    Unit* unit = engine::Object::Create("Unit")->AddComponent<Unit>();
    unit->SetPosition({12, 1, 0});
    unit->SetParent(&floor->Tf());
    EXPECT_EQ(unit->parentName(), "Floor");
    EXPECT_EQ(unit->root(), &floor->Tf());
    ExpectNear(unit->position(), {12, 1, 0});
    // The floor stands at x = 10, so world x 12 becomes local x 2. Detaching later restores no old
    // value; it keeps the world position once more.
    ExpectNear(unit->localPosition(), {2, 1, 0});
    unit->SetLocalScale({2, 2, 2});
    ExpectNear(unit->localScale(), {2, 2, 2});
    unit->SetParent(nullptr);
    EXPECT_EQ(unit->parentName(), "");
    ExpectNear(unit->position(), {12, 1, 0});
}

TEST(ActorTest, ForwardTurnsTheTransform) {
    engine::testing::Harness harness;
    Unit* unit = engine::Object::Create("Unit")->AddComponent<Unit>();
    // Includes straight up, where a cross product with the up axis is zero, and vectors that are
    // not unit length: {-3, 0, 4} has length 5 and reads back as {-0.6, 0, 0.8}.
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1, 1}, {-3, 0, 4}};
    // The same unit is turned again and again, so a result must not depend on the previous
    // direction.
    for (glm::vec3 direction : directions) {
        SCOPED_TRACE(testing::Message() << direction.x << "," << direction.y << "," << direction.z);
        unit->SetForward(direction);
        ExpectNear(unit->forward(), glm::normalize(direction));
    }
    // A turn towards +x keeps the up direction.
    unit->SetForward({1, 0, 0});
    ExpectNear(unit->cTrf()->Up(), {0, 1, 0});
}

TEST(ActorTest, ACopyServesItsOwnTransform) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("Unit");
    Unit* unit = object->AddComponent<Unit>();
    // Fills the cache before the copy is made. Without this look-up, a copy that carried over the
    // original's pointer would go unnoticed.
    ASSERT_EQ(unit->cTrf(), &object->Tf());
    engine::Object* copy = engine::Object::Instantiate(*object);
    Unit* copied = copy->GetComponent<Unit>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->cGameObj(), copy);
    EXPECT_EQ(copied->cTrf(), &copy->Tf());
}

}  // namespace
