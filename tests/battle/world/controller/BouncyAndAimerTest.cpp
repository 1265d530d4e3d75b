// The bouncing body (one-way floors are ceilings to it, "Wall"s turn it round) against the
// monster body, and the muzzle aimer's aim and rest pose.
#include <gtest/gtest.h>

#include <cmath>

#include "ControllerTestKit.h"
#include "battle/world/Controller/BouncyBodyController.h"
#include "battle/world/Controller/MuzzleAimer.h"
#include "engine/testing/Harness.h"

namespace controllertest {
namespace {

// Puts a lone body of the given controller type on the monster layer, without the rest of a
// monster's rig. The 0.4 box is raised by half its height, so the object's position is the middle
// of its underside and can be compared with floor heights directly.
template <class Body>
Body* MakeLoose(const char* name, glm::vec2 feet) {
    engine::Object* object = engine::Object::Create(name);
    object->SetLayer(kMonsterLayer);
    object->Tf().SetPosition(glm::vec3(feet, 0.0f));
    object->AddComponent<engine::BoxCollider>(glm::vec2(0.4f), glm::vec2(0.0f, 0.2f));
    Body* body = object->AddComponent<Body>();
    // Replaces the whole settings block, so a test that wants a different setting has to change it
    // after this helper returns.
    body->Settings() = BodySettings();
    return body;
}

TEST(BouncyBodyController, StopsUnderAOneWayFloorThatAMonsterPassesFromBelow) {
    engine::testing::Harness h;
    BuildLayout();
    auto* bouncy = MakeLoose<BouncyBodyController>("key", {0.0f, FloorY(1)});
    // One unit to the side leaves 0.6 between the two 0.4 wide boxes, so neither jump meets the
    // other body.
    auto* monster = MakeLoose<MonsterBodyController>("goblin", {1.0f, FloorY(1)});
    h.StepFrames(2);
    bouncy->SetVerticalForce(17.0f);
    monster->SetVerticalForce(17.0f);
    bool bumped = false;
    float bouncyPeak = 0.0f;
    float monsterPeak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        h.StepFrames(1);
        // Latched over the frames, so a contact reported in a single frame still counts after the
        // body falls away.
        bumped = bumped || bouncy->State().collidingAbove;
        bouncyPeak = std::max(bouncyPeak, bouncy->Tf().Position().y);
        monsterPeak = std::max(monsterPeak, monster->Tf().Position().y);
    }
    EXPECT_TRUE(bumped);
    // The underside of the floor above is 0.5 under its surface; the box is 0.4 high.
    EXPECT_NEAR(bouncyPeak, FloorY(0) - kSlabThickness - 0.4f, 0.03f);
    // Feet above y 6 mean the whole box has passed through the slab, which fills 5.5 to 6.
    EXPECT_GT(monsterPeak, FloorY(0));
    // Solid ceilings stop both.
    EXPECT_FLOAT_EQ(bouncy->bouncySensitivity, 0.8f);
}

// The block's near face is at x 2 and the box is 0.2 wide on each side, so contact comes with the
// body at about x 1.8. Without gravity it flies level, 0.5 above the floor.
TEST(BouncyBodyController, ReflectsOffAWallKeepingItsSidewaysSpeed) {
    struct Case {
        const char* name;
        const char* tag;
        bool interaction;
        bool bounces;
    };
    for (const Case& c : {Case{"a wall", "Wall", true, true}, Case{"an untagged block", "", true, false},
                          Case{"interaction off", "Wall", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        MakeBox("Floor", {0.0f, -0.25f}, {20.0f, 0.5f}, kPlatformLayer);
        MakeBox("Block", {2.25f, 1.0f}, {0.5f, 4.0f}, kPlatformLayer, c.tag);
        auto* bouncy = MakeLoose<BouncyBodyController>("token", {0.0f, 0.5f});
        bouncy->Settings().physicsInteraction = c.interaction;
        bouncy->SetGravityActive(false);
        bouncy->SetForce({6.0f, 0.0f});
        // The step loop ends on the contact frame, so the velocity below is read before further
        // frames can change it.
        ASSERT_TRUE(h.StepUntil(60, [&] { return bouncy->State().collidingRight; }));
        if (c.bounces) {
            // The reflected direction (-1, 0), scaled by (|6|, 1).
            EXPECT_NEAR(bouncy->Velocity().x, -6.0f, 1e-4f);
            EXPECT_NEAR(bouncy->Velocity().y, 0.0f, 1e-4f);
            h.StepFrames(10);
            EXPECT_LT(bouncy->Tf().Position().x, 1.5f);
        } else {
            EXPECT_FLOAT_EQ(bouncy->Velocity().x, 0.0f);
        }
    }
}

// The first argument acts as the surface normal and the second as the incoming direction. For
// (0.6, -0.8) against (-1, 0) the dot product is -0.6, and taking away twice that along the normal
// gives (-0.6, -0.8).
TEST(BouncyBodyController, ReflectionMirrorsTheDirectionOnTheNormal) {
    const glm::vec2 r =
        BouncyBodyController::GetReflectVector({-1.0f, 0.0f}, glm::normalize(glm::vec2(3.0f, -4.0f)));
    EXPECT_NEAR(r.x, -0.6f, 1e-5f);
    EXPECT_NEAR(r.y, -0.8f, 1e-5f);
    // A zero direction has nothing to mirror and must come back as exact zero, not as NaN.
    const glm::vec2 zero = BouncyBodyController::GetReflectVector({-1.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_EQ(zero, glm::vec2(0.0f));
}

// Both monsters hang in empty space with gravity off, so the angles depend only on the positions
// set here.
class MuzzleAimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        shooter = MakeMonster("archer", {0.0f, 0.0f});
        shooter.body->SetGravityActive(false);
        head = engine::Object::Create("head", shooter.object);
        head->Tf().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        aimer = shooter.object->AddComponent<MuzzleAimer>();
        aimer->head = head;
        target = MakeMonster("goblin", {3.0f, 4.0f});
        target.body->SetGravityActive(false);
    }
    engine::testing::Harness h;
    MonsterRig shooter;
    MonsterRig target;
    engine::Object* head = nullptr;
    MuzzleAimer* aimer = nullptr;
};

TEST_F(MuzzleAimerTest, TurnsTheHeadTowardsAnActiveTarget) {
    aimer->SetTarget(target.monster);
    h.StepFrames(1);
    // From the head at (0, 1) to (3, 4): 45 degrees.
    EXPECT_NEAR(aimer->angle(), 45.0f, 1e-3f);
    EXPECT_NEAR(head->Tf().EulerAngles().z, 45.0f, 1e-3f);
    // Level with the head and to its left, which is 180 degrees.
    target.object->Tf().SetPosition(glm::vec3(-3.0f, 1.0f, 0.0f));
    h.StepFrames(1);
    EXPECT_NEAR(aimer->angle(), 180.0f, 1e-3f);
}

// A missing target and one that is not activating must both give the rest pose. One shooter runs
// through all the cases with alternating facing, so a pose kept from the case before would fail.
TEST_F(MuzzleAimerTest, RestsByFacingWithoutAnActiveTarget) {
    struct Case {
        const char* name;
        bool facingRight;
        bool targetLive;
        bool hasTarget;
    };
    for (const Case& c :
         {Case{"right, no target", true, true, false}, Case{"left, no target", false, true, false},
          Case{"right, target dead", true, false, true}, Case{"left, target dead", false, false, true}}) {
        SCOPED_TRACE(c.name);
        shooter.movement->SetDir(c.facingRight ? 1 : -1);
        // This flag alone makes the monster's IsActivating false, while its object stays in the
        // scene.
        target.monster->live = c.targetLive;
        aimer->SetTarget(c.hasTarget ? target.monster : nullptr);
        h.StepFrames(1);
        EXPECT_FLOAT_EQ(aimer->angle(), c.facingRight ? 0.0f : 180.0f);
        EXPECT_EQ(head->Tf().LocalScale(), c.facingRight ? glm::vec3(-1, 1, 1) : glm::vec3(1, 1, 1));
        // The remainder lets a full turn of 360 count as 0.
        EXPECT_NEAR(std::fmod(head->Tf().EulerAngles().z, 360.0f), c.facingRight ? 0.0f : 180.0f, 1e-3f);
    }
    // Aiming leaves the rest scale as it was.
    shooter.movement->SetDir(-1);
    // The last case left the target dead. Without this the head would stay at rest and the scale
    // check would pass with no aiming done.
    target.monster->live = true;
    aimer->SetTarget(target.monster);
    h.StepFrames(1);
    EXPECT_EQ(head->Tf().LocalScale(), glm::vec3(1, 1, 1));
}

}  // namespace
}  // namespace controllertest
