// The platformer body: gravity and fall cap, landing on each platform kind, one-way rules, walls
// and ceilings, carrying by moving platforms, stairs, switches, pass-through, sub-steps, time
// scale 0, the game's hooks and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BattleGeometry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using battle_geometry::kMovingOneWayLayer;
using battle_geometry::kOneWayLayer;
using battle_geometry::kPlatformLayer;
using battle_geometry::kStairsLayer;
using battle_geometry::MakeBox;

// A body 0.6 wide and 1 high whose position is its feet, set up for the scene's layers.
template <class Body = PlatformerBody>
Body* MakeBody(glm::vec2 feet, const std::string& name = "Body") {
    // The box is 1 high and its centre is raised by 0.5, which puts its lower edge on the object's
    // position. The template parameter lets a test put a subclass with its own hooks in place of
    // the plain body.
    Object* object = Object::Create(name);
    object->SetLayer(battle_geometry::kMonsterLayer);
    object->Tf().SetPosition(glm::vec3(feet, 0));
    object->AddComponent<BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0, 0.5f));
    Body* body = object->AddComponent<Body>();
    body->Settings() = battle_geometry::BodySettings();
    return body;
}

// Drops z, since the tests compare positions in the plane. It works for any component because it
// goes through the owner.
glm::vec2 Feet(const Component* c) {
    return glm::vec2(c->Owner()->Tf().Position());
}

// A slab whose top is at the given height.
Collider* Slab(glm::vec2 topCenter, float width, int layer, float thickness = 0.5f) {
    // The centre lies half the thickness below the top, so slabs of different thickness can share
    // one surface height. The collider is returned because the tests compare it with what the body
    // reports.
    Object* slab =
        MakeBox("Slab" + std::to_string(layer), nullptr,
                glm::vec2(topCenter.x, topCenter.y - thickness * 0.5f), glm::vec2(width, thickness), layer);
    return slab->GetComponent<BoxCollider>();
}

TEST(PlatformerBody, FallsUnderGravityUpToTheFallSpeedCap) {
    testing::Harness h;
    PlatformerBody* body = MakeBody({0, 0});
    h.StepFrames(30);
    // Half a second at 30 units/s^2: 15 units/s, and about 15 * 0.25 = 3.75 units down.
    EXPECT_NEAR(body->Velocity().y, -15.0f, 1e-3f);
    // The tolerance leaves room for stepping. If the speed is updated before the position in each
    // of the 30 steps, the fall is 3.875 and not the 3.75 of the formula.
    EXPECT_NEAR(Feet(body).y, -3.75f, 0.15f);
    EXPECT_TRUE(body->State().falling);
    // With nothing below, the distance is reported as -1. Callers have to test for that before
    // using it as a length.
    EXPECT_FLOAT_EQ(body->State().distanceToGround, -1.0f);
    // Sixty more steps would bring the speed to 45 without the cap. Lowering the cap afterwards
    // also slows a body that is already faster, within one step.
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(body->Velocity().y, -20.0f);
    body->Settings().maxFallSpeed = 5.0f;
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(body->Velocity().y, -5.0f);
    // Without gravity it keeps its velocity.
    body->SetGravityActive(false);
    body->SetForce({1, 0});
    const glm::vec2 before = Feet(body);
    h.StepFrames(60);
    EXPECT_NEAR(Feet(body).x - before.x, 1.0f, 1e-4f);
    EXPECT_NEAR(Feet(body).y, before.y, 1e-5f);
}

// One row of the landing test: the same fall is repeated on a slab of each listed layer, and the
// layer is also what the body must report as standing on.
struct LandingCase {
    const char* name;
    int layer;
};

class PlatformerLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(PlatformerLanding, LandsFromAboveAndReportsIt) {
    testing::Harness h;
    Collider* ground = Slab({0, 0}, 10, GetParam().layer);
    PlatformerBody* body = MakeBody({0.3f, 3});
    h.StepFrames(10);
    ASSERT_FALSE(body->State().grounded);
    // The slab's top is at 0, so the height of the feet is itself the distance to the ground.
    EXPECT_NEAR(body->State().distanceToGround, Feet(body).y, 1e-3f);
    int landings = 0;
    // The whole fall of 3 units takes about 27 steps, so this loop covers the landing and many
    // steps of standing. Adding up the flag shows that it is not raised again while the body
    // rests.
    for (int i = 0; i < 60; ++i) {
        h.StepFrames(1);
        landings += body->State().justGrounded ? 1 : 0;
    }
    EXPECT_EQ(landings, 1) << "just grounded for one step only";
    const PlatformerState& state = body->State();
    EXPECT_TRUE(state.grounded);
    EXPECT_NEAR(Feet(body).y, 0.0f, 1e-4f);
    EXPECT_EQ(state.standingOn.Get(), ground);
    EXPECT_EQ(state.standingOnLayer, GetParam().layer);
    EXPECT_EQ(body->Velocity().y, 0.0f);
    EXPECT_FALSE(state.falling);
    EXPECT_NEAR(state.distanceToGround, 0.0f, 1e-4f);
    ASSERT_FALSE(body->BelowHits().empty());
    // Standing on one slab gives a single contact, however many downward hits there are. Its
    // normal points away from the slab, towards the body.
    ASSERT_EQ(body->Contacts().size(), 1u);
    EXPECT_EQ(body->Contacts()[0].collider.Get(), ground);
    EXPECT_EQ(body->Contacts()[0].normal, glm::vec2(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlatformerLanding,
                         ::testing::Values(LandingCase{"solid", kPlatformLayer},
                                           LandingCase{"one-way", kOneWayLayer},
                                           LandingCase{"moving one-way", kMovingOneWayLayer},
                                           LandingCase{"stairs", kStairsLayer}),
                         [](const auto& info) {
                             // GoogleTest parameter names should hold only letters, digits and
                             // underscores. Other characters are replaced, so "moving one-way"
                             // becomes "moving_one_way".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(PlatformerBody, OneWayPlatformsLetItThroughFromBelowAndFromTheSide) {
    testing::Harness h;
    Slab({0, 0}, 20, kPlatformLayer);
    Collider* shelf = Slab({0, 3}, 4, kOneWayLayer);
    PlatformerBody* jumper = MakeBody({0, 0}, "Jumper");
    PlatformerBody* walker = MakeBody({-4, 2.6f}, "Walker");  // at shelf height, beside it
    // Without gravity the walker keeps its height. Its box reaches from 2.6 to 3.6 and the shelf
    // from 2.5 to 3, so it must pass through the shelf's side and not over or under it.
    walker->SetGravityActive(false);
    h.StepFrames(2);
    jumper->SetVerticalForce(15.0f);  // rises 15^2 / 60 = 3.75, through the shelf from below
    walker->SetHorizontalForce(10.0f);
    ASSERT_TRUE(h.StepUntil(120, [&] { return jumper->State().justGrounded; }));
    EXPECT_EQ(jumper->State().standingOn.Get(), shelf);
    EXPECT_NEAR(Feet(jumper).y, 3.0f, 1e-4f);
    h.StepFrames(30);
    // The shelf ends at x 2 and the body is 0.3 wide on either side of its centre, so beyond 2.5
    // it is fully clear of the shelf.
    EXPECT_GT(Feet(walker).x, 2.5f) << "walked through the shelf's side";
    EXPECT_FALSE(walker->State().CollidingSides());
}

TEST(PlatformerBody, ASolidCeilingStopsItAndIsRememberedForAStep) {
    testing::Harness h;
    Slab({0, 0}, 20, kPlatformLayer);
    Collider* ceiling = Slab({0, 3}, 4, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 0});
    h.StepFrames(2);
    // Free of obstacles this launch would rise 10^2 / 60 = 1.67 units. The gap above the head is
    // 1.5, so the body still has some speed left when it meets the ceiling.
    body->SetVerticalForce(10.0f);
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->State().collidingAbove; }));
    // The top of the body meets the ceiling's underside at 2.5.
    EXPECT_NEAR(Feet(body).y + 1.0f, 2.5f, 1e-4f);
    EXPECT_EQ(body->Velocity().y, 0.0f);
    // The two flags are one step apart. In the step of the hit the current one is set, and in the
    // next the body has dropped away and the earlier touch is remembered.
    EXPECT_FALSE(body->State().touchedCeilingLastStep);
    ASSERT_FALSE(body->AboveHits().empty());
    EXPECT_EQ(body->AboveHits()[0].collider.Get(), ceiling);
    EXPECT_EQ(body->AboveHits()[0].normal, glm::vec2(0, -1));
    h.StepFrames(1);
    EXPECT_FALSE(body->State().collidingAbove);
    EXPECT_TRUE(body->State().touchedCeilingLastStep);
}

TEST(PlatformerBody, WallsStopItSideways) {
    testing::Harness h;
    Slab({0, 0}, 20, kPlatformLayer);
    Collider* wall =
        MakeBox("Wall", nullptr, {3.25f, 2}, {0.5f, 4}, kPlatformLayer)->GetComponent<BoxCollider>();
    PlatformerBody* body = MakeBody({0, 0});
    h.StepFrames(2);
    // The wall takes away the sideways velocity, so the push has to be renewed before each step.
    // Without the wall, 60 frames at 6 units/s would carry the body 6 units.
    for (int i = 0; i < 60; ++i) {
        body->SetHorizontalForce(6.0f);  // pushes into the wall every frame, as a walk would
        h.StepFrames(1);
    }
    // The wall's left face is at 3.25 - 0.25 = 3, and the body stops half its width before it, at
    // 2.7.
    EXPECT_NEAR(Feet(body).x, 3.0f - 0.3f, 1e-4f);
    EXPECT_TRUE(body->State().collidingRight);
    EXPECT_FALSE(body->State().collidingLeft);
    EXPECT_EQ(body->State().wall.Get(), wall);
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_NEAR(body->ForcesApplied().x, 6.0f, 1e-5f) << "what it tried, before the wall";
    bool wallContact = false;
    // The body also stands on the floor, so the wall's contact need not come first. The loop looks
    // for the pair of this collider and a normal pointing left.
    for (const BodyContact& contact : body->Contacts()) {
        wallContact = wallContact || (contact.collider.Get() == wall && contact.normal == glm::vec2(-1, 0));
    }
    EXPECT_TRUE(wallContact);
    // Resting against it still touches it.
    h.StepFrames(3);
    // No push was given during these three steps and the velocity is 0, so the touch is found
    // without any sideways motion. The four side hits belong to one wall.
    EXPECT_TRUE(body->State().collidingRight);
    EXPECT_EQ(body->SideHits().size(), 4u);
    // Away from it, nothing is touched on the sides.
    body->SetHorizontalForce(-6.0f);
    h.StepFrames(10);
    EXPECT_FALSE(body->State().CollidingSides());
    EXPECT_EQ(body->State().wall.Get(), nullptr);
    EXPECT_TRUE(body->SideHits().empty());
}

TEST(PlatformerBody, ADisabledBoxStillStandsOnPlatformsButIsNotSeen) {
    testing::Harness h;
    Slab({0, 0}, 10, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 2});
    // The body keeps using the box's shape for its own collision even when the collider is
    // disabled. Point queries skip it, as the check inside the box at height 0.5 shows.
    body->BodyCollider()->SetEnabled(false);
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->State().grounded; }));
    EXPECT_NEAR(Feet(body).y, 0.0f, 1e-4f);
    EXPECT_EQ(Physics::OverlapPoint({0, 0.5f}), nullptr);
}

TEST(PlatformerBody, RidesAMovingOneWayPlatform) {
    // Moves the lift through its transform by 0.05 right and 0.02 up per frame. Over 60 frames
    // that is 3 units sideways, enough to leave the body behind if it were not carried.
    struct Mover : Component {
        void OnUpdate() override { Tf().Translate({0.05f, 0.02f, 0}); }
    };
    testing::Harness h;
    Collider* lift = Slab({0, 0}, 3, kMovingOneWayLayer);
    PlatformerBody* body = MakeBody({0.5f, 0.0f});
    h.StepFrames(2);
    ASSERT_TRUE(body->State().grounded);
    lift->Owner()->AddComponent<Mover>();
    // Measured before the mover's first update. The distance between feet and lift has to stay the
    // same, so the comparison afterwards does not depend on where the lift ends.
    const glm::vec2 offset = Feet(body) - glm::vec2(lift->Tf().Position());
    for (int i = 0; i < 60; ++i) {
        h.StepFrames(1);
        ASSERT_TRUE(body->State().grounded) << "frame " << i;
        EXPECT_EQ(body->State().standingOn.Get(), lift);
    }
    const glm::vec2 now = Feet(body) - glm::vec2(lift->Tf().Position());
    EXPECT_NEAR(now.x, offset.x, 1e-3f);
    EXPECT_NEAR(now.y, offset.y, 1e-3f);
}

TEST(PlatformerBody, ClimbsStairsWhileWalking) {
    testing::Harness h;
    Slab({0, 0}, 20, kPlatformLayer);
    // The left edges lie at 1, 1.5, 2, 2.5 and 3, and the tops rise from 0.2 to 1 in steps of 0.2.
    // The thickness equals the height of the top, so all five slabs stand on the floor.
    for (int i = 0; i < 5; ++i)
        Slab({1.0f + 0.5f * i + 2.0f, 0.2f * (i + 1)}, 4.0f, kStairsLayer, 0.2f * (i + 1));
    PlatformerBody* body = MakeBody({0, 0});
    h.StepFrames(2);
    for (int i = 0; i < 120; ++i) {
        // Pushes while grounded, as a walk would. Two seconds at 2 units/s bring the body to about
        // x 4, on the top step, which runs from 3 to 7.
        if (body->State().grounded) body->SetHorizontalForce(2.0f);
        h.StepFrames(1);
    }
    EXPECT_NEAR(Feet(body).y, 1.0f, 1e-3f) << "on the top step";
    EXPECT_TRUE(body->State().grounded);
    EXPECT_EQ(body->State().standingOnLayer, kStairsLayer);
}

// One row of the switch test. The function runs once, after the body is made and before the first
// step, and gets the middle slab so that a case can single it out.
struct SwitchCase {
    const char* name;
    std::function<void(PlatformerBody&, Collider& solid)> apply;
    float expectedFeet;  // where it comes to rest
};

class PlatformerSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(PlatformerSwitches, ChooseWhatStopsTheBody) {
    testing::Harness h;
    // Three surfaces lie below the start at 5: one-way at 3, solid at 1 and solid at -2. Switching
    // off the upper ones in turn moves the resting height down to the next.
    Slab({0, 3}, 10, kOneWayLayer);
    Collider* solid = Slab({0, 1}, 10, kPlatformLayer);
    Slab({0, -2}, 10, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 5});
    GetParam().apply(*body, *solid);
    h.StepFrames(120);
    EXPECT_NEAR(Feet(body).y, GetParam().expectedFeet, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformerSwitches,
    ::testing::Values(SwitchCase{"everything_on", [](PlatformerBody&, Collider&) {}, 3.0f},
                      SwitchCase{"one_way_off",
                                 [](PlatformerBody& b, Collider&) { b.SetOneWayCollisions(false); }, 1.0f},
                      SwitchCase{"one_way_off_and_solid_ignored",
                                 [](PlatformerBody& b, Collider& solid) {
                                     // Both calls are needed to reach -2, since the first removes
                                     // the slab at 3 and the second the one at 1. The ignored
                                     // collider is a single object, so the lowest slab still stops
                                     // the body although it has the same layer.
                                     b.SetOneWayCollisions(false);
                                     b.SetIgnoredCollider(&solid);
                                 },
                                 -2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformerBody, CollisionsOffFallsThroughEverything) {
    testing::Harness h;
    Slab({0, 0}, 10, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 2});
    body->CollisionsOff();
    h.StepFrames(60);
    // After one second the body is near -11. The ground distance reads -1 here as well, so with
    // collisions off it reports no ground.
    EXPECT_LT(Feet(body).y, -5.0f);
    EXPECT_FALSE(body->State().grounded);
    EXPECT_FLOAT_EQ(body->State().distanceToGround, -1.0f);
    // Back on: the next floor below carries it.
    Slab({0, -20}, 10, kPlatformLayer);
    body->CollisionsOn();
    // The new floor was placed while the body was still above it. At the capped 20 units/s the
    // remaining 9 or so units take under half a second.
    ASSERT_TRUE(h.StepUntil(120, [&] { return body->State().grounded; }));
    EXPECT_NEAR(Feet(body).y, -20.0f, 1e-3f);
}

TEST(PlatformerBody, PassThroughIgnoresOnlyThePlatformStoodOn) {
    testing::Harness h;
    Collider* upper = Slab({0, 0}, 10, kOneWayLayer, 0.2f);
    Collider* lower = Slab({0, -1}, 10, kOneWayLayer, 0.2f);
    PlatformerBody* body = MakeBody({0, 0});
    h.StepFrames(2);
    ASSERT_EQ(body->State().standingOn.Get(), upper);
    // Five seconds is far longer than the fall of 1 unit. The landing on the lower slab therefore
    // happens while the pass-through is still running, which shows that it is tied to the platform
    // left behind.
    ASSERT_TRUE(body->PassThroughOneWay(5.0f));
    EXPECT_TRUE(body->IsPassingThrough());
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->State().justGrounded; }));
    EXPECT_EQ(body->State().standingOn.Get(), lower) << "the lower slab still carries it";
    EXPECT_NEAR(Feet(body).y, -1.0f, 1e-4f);
    EXPECT_TRUE(body->IsPassingThrough());
    EXPECT_LT(body->PassThroughTimeLeft(), 5.0f);
    // Not on a one-way platform: nothing to pass.
    Collider* floor = Slab({20, 0}, 4, kPlatformLayer);
    PlatformerBody* onSolid = MakeBody({20, 0}, "OnSolid");
    h.StepFrames(2);
    ASSERT_EQ(onSolid->State().standingOn.Get(), floor);
    // A refused call returns false and starts no timer, so a caller can use the result to decide
    // whether a drop began.
    EXPECT_FALSE(onSolid->PassThroughOneWay(1.0f));
    EXPECT_FALSE(onSolid->IsPassingThrough());
    // Collisions on ends a pass-through; time running out ends it too.
    body->CollisionsOn();
    EXPECT_FALSE(body->IsPassingThrough());
    // A second drop from the lower slab passes it as well, and ends on time.
    ASSERT_TRUE(body->PassThroughOneWay(0.25f));
    // In 0.3 s the body falls about 1.35 units from -1. The underside of the lower slab is at
    // -1.2, so the feet are clear of it when the time has run out.
    h.StepSeconds(0.3);
    EXPECT_FALSE(body->IsPassingThrough());
    EXPECT_LT(Feet(body).y, -1.2f);
}

TEST(PlatformerBody, PassThroughIgnoresEveryPlatformUnderTheFeet) {
    testing::Harness h;
    Slab({-2, 0}, 4, kOneWayLayer, 0.2f);  // two slabs meeting at x 0, under one body
    Slab({2, 0}, 4, kOneWayLayer, 0.2f);
    Collider* lower = Slab({0, -2}, 10, kOneWayLayer, 0.2f);
    // With a half width of 0.3 the body covers x from -0.2 to 0.4 and rests on both slabs. If one
    // of them were left out, it would hold the body up at the seam.
    PlatformerBody* body = MakeBody({0.1f, 0});
    h.StepFrames(2);
    ASSERT_TRUE(body->PassThroughOneWay(2.0f));
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->State().justGrounded; }));
    EXPECT_EQ(body->State().standingOn.Get(), lower);
}

TEST(PlatformerBody, NothingMovesAtTimeScaleZero) {
    testing::Harness h;
    Slab({0, 0}, 10, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 3});
    h.StepFrames(5);
    // Replaces the falling velocity with a known one. At scale 0 neither gravity nor motion may
    // change it, so exact equality is expected after 30 frames.
    body->SetForce({3, 5});
    const glm::vec2 at = Feet(body);
    const int64_t steps = PhysicsWorld::Get().StepCount();
    Time::SetScale(0.0f);
    h.StepFrames(30);
    EXPECT_EQ(Feet(body), at);
    EXPECT_EQ(body->Velocity(), glm::vec2(3, 5));
    // The frames still run, but the physics world counts no new steps. A single frame at scale 1
    // is then enough to move the body upwards.
    EXPECT_EQ(PhysicsWorld::Get().StepCount(), steps);
    Time::SetScale(1.0f);
    h.StepFrames(1);
    EXPECT_GT(Feet(body).y, at.y);
}

// Long frames are cut into sub-steps: the body lands on the same thin slab at the same height,
// at about the same time, at 60, 30 and 10 frames per second and at time scale 3.
TEST(PlatformerBody, LongFramesAreSubSteppedToTheSameLanding) {
    // A frame advances game time by step * scale, so the last row covers 3/60 = 0.05 s per frame.
    struct Rate {
        double step;
        float scale;
    };
    for (const Rate rate :
         {Rate{1.0 / 60, 1.0f}, Rate{1.0 / 30, 1.0f}, Rate{0.1, 1.0f}, Rate{1.0 / 60, 3.0f}}) {
        SCOPED_TRACE("step " + std::to_string(rate.step) + " scale " + std::to_string(rate.scale));
        testing::HarnessOptions options;
        options.step = rate.step;
        testing::Harness h(options);
        Time::SetScale(rate.scale);
        // Half a tenth of a unit thick. At 20 units/s an uncut frame of 0.1 s would move the body
        // 2 units and could carry it past the slab without a hit.
        Slab({0, 0}, 10, kOneWayLayer, 0.05f);
        PlatformerBody* body = MakeBody({0, 6});
        body->SetForce({0, -19});
        // The condition is looked at between frames, so a landing can be noticed up to one frame
        // late. The time tolerance below therefore grows with the length of a frame.
        ASSERT_TRUE(h.StepUntil(200, [&] { return body->State().grounded; }));
        EXPECT_NEAR(Feet(body).y, 0.0f, 1e-4f);
        // 6 units at 19 then 20 units/s: a little over 0.3 s of game time.
        EXPECT_NEAR(Time::Elapsed(), 0.31, rate.step * rate.scale + 0.02);
    }
}

// The same launch rises as high however long the frames are: 17 units/s at 30 units/s^2 peaks
// about 4.7 units up (4.675 in steps of 1/60 s), enough to climb a 4-unit floor.
TEST(PlatformerBody, LongFramesKeepTheHeightOfAJump) {
    // Steps of 1/60 s lower the speed by 0.5 each, so the rise is (16.5 + 16 + ... + 0.5) / 60 =
    // 4.675, a little under the 17^2 / 60 = 4.82 of the formula.
    for (const double step : {1.0 / 60, 1.0 / 30, 0.1}) {
        SCOPED_TRACE("step " + std::to_string(step));
        testing::HarnessOptions options;
        options.step = step;
        testing::Harness h(options);
        Slab({0, 0}, 10, kPlatformLayer);
        PlatformerBody* body = MakeBody({0, 0});
        h.StepFrames(1);
        body->SetVerticalForce(17.0f);
        float peak = 0.0f;
        for (int i = 0; i < 60; ++i) {
            h.StepFrames(1);
            // The height is sampled after whole frames, so the highest point may fall between two
            // of them. With frames of 0.1 s the sample at 0.6 s is about 4.65, still within the
            // tolerance of 0.05.
            peak = std::max(peak, Feet(body).y);
        }
        EXPECT_NEAR(peak, 4.675f, 0.05f);
    }
}

// Like the game's bouncing body: its ceiling rays also stop at one-way platforms.
struct CeilingOfEveryKind : PlatformerBody {
    // Widens the set of layers that can stop a rise. The movement is passed on by reference, so
    // the shared ceiling cast works on the caller's value and not on a copy.
    void CastRaysAbove(float& dy) override {
        CastCeilingRays(Settings().platformMask | Settings().oneWayMask | Settings().movingOneWayMask, dy);
    }
};

TEST(PlatformerBody, TheCeilingRayCanBeReplaced) {
    testing::Harness h;
    Slab({0, 0}, 20, kPlatformLayer);
    Slab({0, 3}, 4, kOneWayLayer);
    PlatformerBody* plain = MakeBody({0, 0}, "Plain");
    // Both bodies start under the same shelf, which spans x from -2 to 2, and get the same launch.
    // The different outcome can then come from the overridden ceiling cast alone.
    CeilingOfEveryKind* bouncy = MakeBody<CeilingOfEveryKind>({1, 0}, "Bouncy");
    h.StepFrames(2);
    plain->SetVerticalForce(15.0f);
    bouncy->SetVerticalForce(15.0f);
    ASSERT_TRUE(h.StepUntil(60, [&] { return bouncy->State().collidingAbove; }));
    EXPECT_NEAR(Feet(bouncy).y + 1.0f, 2.5f, 1e-3f) << "stopped under the one-way slab";
    EXPECT_FALSE(plain->State().collidingAbove);
    // Long enough for both to come to rest: the plain body peaks at 3.75 and settles on the shelf,
    // while the other drops back from 1.5.
    h.StepFrames(90);
    EXPECT_NEAR(Feet(plain).y, 3.0f, 1e-4f) << "went through it and landed on top";
    EXPECT_NEAR(Feet(bouncy).y, 0.0f, 1e-4f) << "fell back to the ground";
}

// Like the game's bouncing body: a side hit on an object tagged "Wall" reflects the motion.
struct Reflecting : PlatformerBody {
    int hooks = 0;
    void OnColliderHit() override {
        ++hooks;
        // Floor and ceiling contacts also lead here, so the hook leaves early when no side is
        // touched or when physics interaction is switched off.
        if (!State().CollidingSides() || !Settings().physicsInteraction) return;
        for (const BodyContact& contact : Contacts()) {
            if (contact.normal.y == 0.0f && contact.collider &&
                contact.collider->Owner()->CompareTag("Wall")) {
                // The wall has already set the sideways velocity to 0, so the speed is taken from
                // what the step tried to do. With 5 tried and a normal of -1 the new velocity is
                // -5. The vertical part is kept.
                SetForce({contact.normal.x * std::abs(ForcesApplied().x), Velocity().y});
            }
        }
    }
};

TEST(PlatformerBody, TheColliderHitHookSeesTheStepsContacts) {
    testing::Harness h;
    MakeBox("Wall", nullptr, {3.25f, 2}, {0.5f, 4}, kPlatformLayer)->SetTag("Wall");
    Reflecting* body = MakeBody<Reflecting>({0, 0});
    // With no floor and no gravity the wall is the first thing the body can touch. That makes the
    // hook count exact: 0 while it floats and 1 in the step of the hit.
    body->SetGravityActive(false);
    h.StepFrames(5);
    EXPECT_EQ(body->hooks, 0) << "not called while touching nothing";
    body->SetForce({5, 0});
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->Velocity().x < 0.0f; }));
    EXPECT_EQ(body->hooks, 1);
    EXPECT_FLOAT_EQ(body->Velocity().x, -5.0f);
    h.StepFrames(10);
    // The wall stops the feet at 2.7, and ten frames at 5 units/s take them back by about 0.83.
    // This shows that the velocity set in the hook really moves the body in later steps.
    EXPECT_LT(Feet(body).x, 2.0f);
}

TEST(PlatformerBody, TheColliderSizeCanBeReset) {
    testing::Harness h;
    PlatformerBody* body = MakeBody({0, 0});
    BoxCollider* box = body->BodyCollider();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(body->Width(), 0.6f);
    EXPECT_FLOAT_EQ(body->Height(), 1.0f);
    box->SetSize({1.2f, 0.5f});
    box->SetOffset({0, 0.25f});
    // The width follows the box as it is now, while the reset goes back to the size and offset the
    // box had when the body was set up.
    EXPECT_FLOAT_EQ(body->Width(), 1.2f);
    body->ResetColliderSize();
    EXPECT_EQ(box->Size(), glm::vec2(0.6f, 1.0f));
    EXPECT_EQ(box->Offset(), glm::vec2(0, 0.5f));
    // The owner's scale counts too: the box is still 1 high, and a scale of 2 makes the reported
    // height 2.
    body->Owner()->Tf().SetLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(body->Height(), 2.0f);
}

TEST(PlatformerBody, WithoutABoxItMovesFreelyAndSaysSo) {
    testing::Harness h;
    Slab({0, 0}, 10, kPlatformLayer);
    // Built by hand because MakeBody would add a box. The body falls past the slab at 0, and the
    // warning appears once although 60 steps run.
    auto* body = Object::Create("Loose")->AddComponent<PlatformerBody>();
    body->Tf().SetPosition({0, 2, 0});
    h.StepFrames(60);
    EXPECT_LT(Feet(body).y, -5.0f);
    EXPECT_EQ(h.LogLines().Count(LogLevel::Warning, "no box collider"), 1u);
}

TEST(PlatformerBody, ABrokenForceOrPlacementStopsInsteadOfSpreading) {
    testing::Harness h;
    Slab({0, 0}, 10, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 0});
    h.StepFrames(2);
    // One component that is not a number makes the body drop the whole velocity, including the
    // valid 1.0 upwards. Added to the position, it would make that not a number as well and stay
    // there.
    body->SetForce({std::nanf(""), 1.0f});
    h.StepFrames(2);
    EXPECT_EQ(Feet(body), glm::vec2(0, 0));
    EXPECT_EQ(body->Velocity(), glm::vec2(0));
    EXPECT_EQ(h.LogLines().Count(LogLevel::Warning, "not a number"), 1u);
    // A collider placed at no number sits out, and the others go on.
    Object* lost = MakeBox("Lost", nullptr, {0, 0}, {1, 1}, kPlatformLayer, true);
    // Comparisons with a value that is not a number come out false, so such a box cannot be sorted
    // or tested for overlap. It is left out with one warning, and the body keeps its ground.
    lost->Tf().SetPosition({std::nanf(""), 0, 0});
    h.StepFrames(2);
    EXPECT_TRUE(body->State().grounded);
    EXPECT_EQ(h.LogLines().Count(LogLevel::Warning, "not placed at a number"), 1u);
    EXPECT_TRUE(Physics::RaycastAll({std::nanf(""), 0}, {1, 0}, 5).empty());
}

TEST(PlatformerBody, ACopyMovesOnItsOwn) {
    testing::Harness h;
    Slab({0, 0}, 20, kPlatformLayer);
    PlatformerBody* body = MakeBody({0, 3});
    body->Settings().maxFallSpeed = 7.0f;
    h.StepFrames(10);
    // Copied in the middle of a fall, when the first body already moves at about 5 units/s
    // downwards. The twin starts at rest but takes over the changed fall cap.
    Object* copy = Object::Instantiate(*body->Owner(), glm::vec3(5, 3, 0), glm::quat(1, 0, 0, 0));
    auto* twin = copy->GetComponent<PlatformerBody>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Velocity(), glm::vec2(0)) << "motion is not copied";
    EXPECT_FLOAT_EQ(twin->Settings().maxFallSpeed, 7.0f);
    // The copy must work with its own box. A pointer carried over from the first body would make
    // the twin collide with the wrong object's shape.
    EXPECT_EQ(twin->BodyCollider()->Owner(), copy);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 2u);
    ASSERT_TRUE(h.StepUntil(120, [&] { return body->State().grounded && twin->State().grounded; }));
    EXPECT_NEAR(Feet(twin).x, 5.0f, 1e-4f);
    EXPECT_NEAR(Feet(twin).y, 0.0f, 1e-4f);
}

TEST(PlatformerBody, WalkingOffALedgeFallsAndLandingEndsTheFall) {
    testing::Harness h;
    Slab({0, 2}, 4, kOneWayLayer);
    Slab({0, 0}, 20, kPlatformLayer);
    PlatformerBody* body = MakeBody({1.5f, 2});
    h.StepFrames(2);
    // There is no walk ability on this body, so the test sets the state itself. The change to
    // Falling, and to Idle on landing, then comes from the body.
    body->Movement().ChangeState(MovementState::Walking);
    body->SetHorizontalForce(2.0f);
    // The shelf ends at x 2 and the body's rear edge has to pass it, so the feet travel about 0.8
    // units. At 2 units/s that takes 0.4 s.
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->Movement().Is(MovementState::Falling); }));
    EXPECT_GT(body->State().distanceToGround, 0.0f);
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->State().grounded; }));
    EXPECT_TRUE(body->Movement().Is(MovementState::Idle));
    EXPECT_EQ(body->Velocity().x, 0.0f) << "landing stops the slide";
    // Sideways speed is cleared on landing while this setting is on, as the check above shows.
    // Switched off, the 2 units/s survive the next landing.
    body->Settings().stopOnLanding = false;
    body->SetForce({2, 3});
    // Lets the body leave the ground first. Without these steps the wait below could end at once
    // on the old grounded state, and no landing would be tested.
    h.StepFrames(2);
    ASSERT_TRUE(h.StepUntil(60, [&] { return body->State().grounded; }));
    EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);
}

}  // namespace
}  // namespace engine
