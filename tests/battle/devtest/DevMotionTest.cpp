// The developer projectile prototypes over fixed frames: each motion's defining property, the
// launch key they wait for, and the angle helpers they turn with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "battle/devtest/BeizerBox.h"
#include "battle/devtest/Bullet_Homming.h"
#include "battle/devtest/Bullet_Linear.h"
#include "battle/devtest/Bullet_Orbit.h"
#include "battle/devtest/Bullet_RigidBody.h"
#include "battle/devtest/Bullet_Rocket.h"
#include "battle/devtest/Bullet_Turning.h"
#include "battle/devtest/DevMotion.h"
#include "battle/devtest/DevShuttle.h"
#include "battle/devtest/DevTestObjects.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"

namespace {

using devtesttest::At;
using devtesttest::Box;
using devtesttest::Xy;
using engine::Object;
// Expected distances, angles and turn limits below are worked out as frames times this value, so
// it must equal the time one StepFrames(1) advances. Sixty frames make one second.
constexpr float kStep = 1.0f / 60.0f;  // the harness's step, seconds

// gtest builds a new fixture object for each TEST_F, so each motion test starts with its own
// harness. The key test is a plain TEST because it needs a harness built with other options.
class DevMotionTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

// Checks both helpers as plain functions, with no harness. Angles are in degrees,
// counter-clockwise, with 0 meaning that up points along +y.
TEST(DevMotionAngles, TurnsTakeTheShortWayAndNeverOvershoot) {
    struct Case {
        float current, target, maxStep, expected;
    };
    // Each row is the shortest signed difference, capped at maxStep, added to current and wrapped.
    // From 5 to 355 the difference is -10, capped at 8 that gives -3, which wraps to 357. From 350
    // to 10 it is +20, capped at 5, so 355.
    const std::vector<Case> cases = {
        {10.0f, 30.0f, 5.0f, 15.0f},     // plain turn, capped
        {10.0f, 30.0f, 50.0f, 30.0f},    // within reach: lands on the target
        {350.0f, 10.0f, 5.0f, 355.0f},   // across 0 counter-clockwise, not the long way back
        {10.0f, 350.0f, 5.0f, 5.0f},     // across 0 clockwise
        {5.0f, 355.0f, 8.0f, 357.0f},    // the cap wraps below 0 into [0, 360)
        {0.0f, -90.0f, 400.0f, 270.0f},  // targets outside [0, 360) are the same angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxStep);
        EXPECT_NEAR(devtest::TurnTowards(c.current, c.target, c.maxStep), c.expected, 1e-3f);
    }
    // Up along +x is a quarter turn clockwise: the direction's angle minus 90.
    EXPECT_NEAR(devtest::UpAngleTowards({1.0f, 0.0f}), 270.0f, 1e-3f);
    // The direction (0, 1) lies at 90 degrees, and minus 90 that is 0. For (-1, 0) it is 180 - 90
    // = 90.
    EXPECT_NEAR(devtest::UpAngleTowards({0.0f, 1.0f}), 0.0f, 1e-3f);
    EXPECT_NEAR(devtest::UpAngleTowards({-1.0f, 0.0f}), 90.0f, 1e-3f);
}

TEST(DevMotionKeys, APrototypeWaitsForItsKey) {
    engine::testing::HarnessOptions options;
    // The key events go in through GetView()->GetInput(), so this harness has to be built with a
    // view.
    options.view = engine::ViewOptions{};
    engine::testing::Harness harness(options);
    // Launch() is not called on either object here, so any movement has to come from a key press.
    auto* shot = At({0.0f, 0.0f, 0.0f})->AddComponent<Bullet_Turning>();
    auto* box = At({0.0f, 0.0f, 0.0f})->AddComponent<BeizerBox>();
    box->target = At({4.0f, 0.0f, 0.0f});
    // Press and release get a frame each, so the press is seen in a frame of its own and the key
    // is up again before the next one goes down.
    const auto press = [&harness](engine::Key key) {
        harness.GetView()->GetInput().Queue(engine::InputEvent::KeyPress(key));
        harness.StepFrames(1);
        harness.GetView()->GetInput().Queue(engine::InputEvent::KeyRelease(key));
        harness.StepFrames(1);
    };
    // Half a second without input. The exact comparison holds only if the waiting shot does not
    // move at all, not even by a rounding error.
    harness.StepFrames(30);
    EXPECT_EQ(shot->Tf().Position(), glm::vec3(0.0f));
    press(engine::Key::A);  // the curve box's key, not the shots'
    EXPECT_EQ(shot->Tf().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(box->moving());
    press(engine::Key::Space);
    EXPECT_GT(glm::length(shot->Tf().Position()), 0.0f);
}

TEST_F(DevMotionTest, LinearFliesAStraightLineAtItsSpeedAndStopsOnTheTarget) {
    Object* target = At({6.0f, 8.0f, 0.0f});  // 10 units away
    Object* object = At({0.0f, 0.0f, 0.0f});
    // A child object used as the render transform, so that the turn of the look can be read apart
    // from the rotation of the object that flies.
    Object* look = Object::Create("Look", object);
    auto* shot = object->AddComponent<Bullet_Linear>();
    shot->target = target;
    shot->renderTransform = look;
    shot->launch.Launch();
    harness.StepFrames(1);  // its first update
    // The count starts at 2 because the step above already flew frame 1, so the expected distance
    // is simply frame times the distance of one step.
    for (int frame = 2; frame <= 30; ++frame) {
        harness.StepFrames(1);
        const glm::vec2 at = Xy(object);
        // The cross product of the position with (6, 8) is zero on the line from the origin to the
        // target. It is ten times the sideways distance, so the tolerance allows a drift of 0.0001
        // units.
        EXPECT_NEAR(at.x * 8.0f - at.y * 6.0f, 0.0f, 1e-3f) << "off the line at frame " << frame;
        EXPECT_NEAR(glm::length(at), frame * kStep * shot->moveSpeed, 1e-3f) << frame;
    }
    // The render transform points its up direction at the target: atan2(8, 6) - 90 degrees.
    EXPECT_NEAR(devtest::ZAngle(look->Tf()), 323.13f, 0.01f);
    EXPECT_EQ(devtest::ZAngle(object->Tf()), 0.0f) << "only the look turns";
    // This makes 70 frames of flight, about 1.17 seconds, in which the default moveSpeed has to
    // cover the 10 units less kStopDistance.
    harness.StepFrames(40);
    EXPECT_TRUE(shot->arrived);
    EXPECT_LE(glm::distance(Xy(object), glm::vec2(6.0f, 8.0f)), Bullet_Linear::kStopDistance);
    // The target moves away after the arrival. A shot that measured its distance afresh would set
    // off again, so staying put shows that arriving ends the flight.
    target->Tf().SetPosition({20.0f, 8.0f, 0.0f});
    harness.StepFrames(10);
    EXPECT_LE(glm::distance(Xy(object), glm::vec2(6.0f, 8.0f)), Bullet_Linear::kStopDistance)
        << "stopped for good";
}

TEST_F(DevMotionTest, HomingClosesOnAMovingTargetTurningNoFasterThanItsRate) {
    Object* target = At({-3.0f, 10.0f, 0.0f});
    auto* walk = target->AddComponent<devtest::DevShuttle>();
    walk->from = {-3.0f, 10.0f, 0.0f};
    walk->to = {3.0f, 10.0f, 0.0f};
    walk->speed = 1.0f;
    Object* object = At({0.0f, 0.0f, 0.0f});
    devtest::SetZAngle(object->Tf(), 90.0f);  // facing left, away from where the target walks
    auto* shot = object->AddComponent<Bullet_Homming>();
    shot->target = target;
    shot->moveSpeed = 5.0f;
    shot->rotateSpeed = 90.0f;
    shot->launch.Launch();
    // Starts at the launch distance, and the loop keeps the minimum. The shot does not halt at the
    // target, so its distance at the last frame would say little about how near it came.
    float closest = glm::distance(Xy(object), Xy(target));
    float angle = devtest::ZAngle(object->Tf());
    for (int frame = 0; frame < 300; ++frame) {
        const glm::vec2 before = Xy(object);
        harness.StepFrames(1);
        const float now = devtest::ZAngle(object->Tf());
        // At 90 degrees a second one frame may turn 1.5 degrees. DeltaDegrees is used because a
        // plain subtraction would show a jump of nearly 360 when the angle crosses 0.
        ASSERT_LE(std::fabs(devtest::DeltaDegrees(angle, now)), 90.0f * kStep + 1e-3f) << "frame " << frame;
        // Each frame moves 5 / 60, about 0.083 units, whatever the turn. Steering changes the
        // heading and never the speed.
        EXPECT_NEAR(glm::distance(before, Xy(object)), 5.0f * kStep, 1e-4f) << "frame " << frame;
        angle = now;
        closest = std::min(closest, glm::distance(Xy(object), Xy(target)));
    }
    EXPECT_LT(closest, 0.3f);
}

TEST_F(DevMotionTest, OrbitKeepsItsRadiusAndSweepsAtItsAngularSpeed) {
    Object* object = At({0.0f, Bullet_Orbit::kRadius, 0.0f});  // launched at a quarter turn
    auto* shot = object->AddComponent<Bullet_Orbit>();
    shot->launch.Launch();
    for (int frame = 1; frame <= 60; ++frame) {
        harness.StepFrames(1);
        ASSERT_NEAR(glm::length(Xy(object)), Bullet_Orbit::kRadius, 1e-4f) << frame;
    }
    // moveSpeed counts as radians per second here. The start at (0, kRadius) is pi / 2, and 60
    // frames add one second of moveSpeed. Both x and y are compared, since one coordinate alone
    // would fit two angles.
    const float expected = 1.5707964f + 60 * kStep * shot->moveSpeed;
    EXPECT_NEAR(Xy(object).x, std::cos(expected) * Bullet_Orbit::kRadius, 1e-3f);
    EXPECT_NEAR(Xy(object).y, std::sin(expected) * Bullet_Orbit::kRadius, 1e-3f);
}

TEST_F(DevMotionTest, TurningTurnsAtItsRateAndClosesItsCircle) {
    Object* object = At({0.0f, -2.0f, 0.0f});
    auto* shot = object->AddComponent<Bullet_Turning>();
    // At 90 degrees a second a full turn takes 4 seconds, in which a speed of 5 covers 20 units, a
    // circle of radius about 3.18. Changing either value changes the frame counts or the size of
    // the circle below.
    shot->accelTurn = 90.0f;
    shot->moveSpeed = 5.0f;
    shot->launch.Launch();
    harness.StepFrames(60);
    EXPECT_NEAR(devtest::ZAngle(object->Tf()), 90.0f, 1e-2f);
    harness.StepFrames(180);  // 4 s: one whole turn
    // Compared through DeltaDegrees because after a whole turn the angle may read just under 360
    // instead of 0.
    EXPECT_NEAR(devtest::DeltaDegrees(devtest::ZAngle(object->Tf()), 0.0f), 0.0f, 1e-2f);
    EXPECT_LT(glm::distance(Xy(object), glm::vec2(0.0f, -2.0f)), 0.05f) << "back where it started";
}

TEST_F(DevMotionTest, RocketRisesToItsTopSpeedThenSpinsAndHomes) {
    Object* target = At({2.0f, 40.0f, 0.0f});
    auto* rocket = At({0.0f, 0.0f, 0.0f})->AddComponent<Bullet_Rocket>();
    rocket->target = target;
    rocket->launch.Launch();
    harness.StepFrames(1);
    EXPECT_GE(rocket->riseTime, 2.0f);
    EXPECT_LE(rocket->riseTime, 4.0f);
    float last = 0.0f;
    int frames = 0;
    // The cap of 1200 frames, 20 seconds, ends the loop if the rocket never leaves the rising
    // phase; the phase assertion after it then fails instead of the test hanging.
    while (rocket->phase() == Bullet_Rocket::Phase::Rising && frames < 1200) {
        ASSERT_GE(rocket->speed(), last) << "the boost only rises";
        ASSERT_LE(rocket->speed(), rocket->moveSpeed + 1e-4f);
        // Read before the step, so when the phase changes the loop ends with the speed of the last
        // rising frame, not one from the spin.
        last = rocket->speed();
        harness.StepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(last, rocket->moveSpeed, 1e-4f) << "full speed after its rise time";
    ASSERT_EQ(rocket->phase(), Bullet_Rocket::Phase::Spinning);
    EXPECT_GE(rocket->Tf().Position().y, 40.0f - Bullet_Rocket::kBelowTarget);
    // The target lies to the right: the spin turns clockwise, towards it.
    harness.StepFrames(3);
    // A clockwise turn from 0 wraps to just below 360, while a counter-clockwise one would still
    // be a small angle.
    EXPECT_GT(devtest::ZAngle(rocket->Tf()), 180.0f);
    // The cast drops a part of a frame, and the 2 extra frames make up for it and for the change
    // of phase.
    harness.StepFrames(static_cast<int>(rocket->spinTime / kStep) + 2);
    EXPECT_EQ(rocket->phase(), Bullet_Rocket::Phase::Homing);
    EXPECT_NEAR(rocket->speed(), rocket->moveSpeed * rocket->hommingSpdOffset, 1e-4f);
}

TEST_F(DevMotionTest, RocketResetsToItsLaunchPlaceOnArrival) {
    Object* target = At({0.0f, 3.0f, 0.0f});
    Object* object = At({0.0f, 0.0f, 0.0f});
    auto* rocket = object->AddComponent<Bullet_Rocket>();
    rocket->target = target;
    rocket->spinRange = {0.1f, 0.1f};
    rocket->spinCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.0f);  // no turn while spinning
    rocket->rotateSpeed = 720.0f;
    rocket->launch.Launch();
    // Homing is awaited first because a wait for Waiting alone could succeed before the rocket had
    // left its launch place.
    ASSERT_TRUE(harness.StepUntil(600, [rocket] { return rocket->phase() == Bullet_Rocket::Phase::Homing; }));
    ASSERT_TRUE(
        harness.StepUntil(600, [rocket] { return rocket->phase() == Bullet_Rocket::Phase::Waiting; }));
    EXPECT_EQ(object->Tf().Position(), glm::vec3(0.0f));
    EXPECT_FALSE(rocket->launch.launched) << "it waits for Space again";
}

TEST_F(DevMotionTest, RigidBodyFallsUntilLaunchedThenSteersOnItsThrust) {
    Object* object = At({0.0f, 0.0f, 0.0f});
    object->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f});
    auto* body = object->AddComponent<engine::PlatformerBody>();
    auto* steer = object->AddComponent<Bullet_RigidBody>();
    Object* target = At({5.0f, 0.0f, 0.0f});
    steer->target = target;
    harness.StepFrames(30);
    const float gravity = body->Settings().gravity;
    // After 30 frames, half a second, the fall speed is about gravity / 2. The tolerance equals
    // three frames of gravity.
    EXPECT_NEAR(body->Velocity().y, -gravity * 30 * kStep, 0.05f * gravity);
    EXPECT_LT(object->Tf().Position().y, -1.0f);
    EXPECT_EQ(object->Tf().Position().x, 0.0f);

    // The target is brought to the height the body has fallen to, so its direction is exactly +x
    // and the cross product with up has its full size of 1.
    target->Tf().SetPosition({5.0f, object->Tf().Position().y, 0.0f});  // straight to its right
    steer->launch.Launch();
    harness.StepFrames(1);
    // Up (0, 1) and the target on the +x side: cross(x, y).z = 1, so the angular velocity is -200.
    EXPECT_NEAR(steer->angularVelocity, -200.0f, 1.0f);
    harness.StepFrames(5);
    const float angle = devtest::ZAngle(object->Tf());
    // Facing the target would be 270, so an angle between 270 and 360 means the turn went
    // clockwise and has not passed it.
    EXPECT_GT(angle, 270.0f) << "turning clockwise, towards the target";
    // The length equals speed although the body had been falling, so the thrust replaces the
    // gathered fall velocity instead of adding to it.
    EXPECT_NEAR(glm::length(body->Velocity()), steer->speed, 1e-3f);
    const glm::vec3 up = object->Tf().Up();
    EXPECT_NEAR(glm::dot(glm::normalize(body->Velocity()), glm::vec2(up)), 1.0f, 1e-2f);
}

TEST_F(DevMotionTest, TheCurveBoxPassesThroughItsEndsOnTheCurveOrTheLine) {
    struct Case {
        bool isCurve;
        glm::vec2 middle;  // where the box is at t 0.5
    };
    // Only isCurve differs between the runs. The curve's middle is a quarter of each end plus half
    // the control point: y = 0.5 * 4 = 2. The line run has a control point too and must ignore it.
    for (const Case c : {Case{true, {0.0f, 2.0f}}, Case{false, {0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.isCurve ? "curve" : "line");
        Object* object = At({-4.0f, 0.0f, 0.0f});
        auto* box = object->AddComponent<BeizerBox>();
        box->target = At({4.0f, 0.0f, 0.0f});
        box->curvePoint = At({0.0f, 4.0f, 0.0f});
        box->isCurve = c.isCurve;
        auto* path = Object::Create("Path")->AddComponent<engine::LineRenderer>();
        box->line = path;
        harness.StepFrames(1);
        ASSERT_EQ(path->PositionCount(), static_cast<size_t>(BeizerBox::kSegments + 1));
        EXPECT_EQ(glm::vec2(path->GetPosition(0)), glm::vec2(-4.0f, 0.0f));
        EXPECT_EQ(glm::vec2(path->GetPosition(BeizerBox::kSegments)), glm::vec2(4.0f, 0.0f));
        // The path is drawn before the launch. The middle index stands for t 0.5 only while
        // kSegments is even.
        EXPECT_NEAR(path->GetPosition(BeizerBox::kSegments / 2).y, c.middle.y, 1e-4f);

        box->launch.Launch();
        harness.StepFrames(30);  // t = 0.5 at speed 1
        EXPECT_NEAR(box->t, 0.5f, 1e-4f);
        EXPECT_NEAR(glm::distance(Xy(object), c.middle), 0.0f, 1e-3f);
        // Seventy frames in all, where t needs 60 to reach 1, so the box must stop at the end and
        // not run past it.
        harness.StepFrames(40);
        EXPECT_FALSE(box->moving());
        EXPECT_EQ(Xy(object), glm::vec2(4.0f, 0.0f));
        // Removes this run's box before the next one is built, with a frame for the removal to
        // take effect. The other objects stay, but the next run creates its own.
        Object::Destroy(object);
        harness.StepFrames(1);
    }
}

}  // namespace
