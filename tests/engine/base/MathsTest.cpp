// Maths helpers: the spring's arrival, speed limit and stop at the target; angle wrapping and
// shortest turns; rotation about a pivot.
#include "engine/base/Maths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Runs the spring from 0 towards target for the given seconds in steps of dt.
float RunSpring(float target, float smoothTime, float maxSpeed, float dt, float seconds, float& velocity) {
    float value = 0.0f;
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i)
        value = Maths::SmoothDamp(value, target, velocity, smoothTime, maxSpeed, dt);
    return value;
}

TEST(MathsTest, SmoothDampFollowsTheCriticallyDampedCurve) {
    // From rest, a critically damped spring with omega = 2 / smoothTime has covered
    // 1 - (1 + omega t) e^(-omega t) of the way at time t. The step's rational fit of the
    // exponential costs up to 0.2 % of the move.
    const float smoothTime = 0.3f;
    for (float t : {0.3f, 0.6f, 1.2f}) {
        SCOPED_TRACE(t);
        const float omegaT = 2.0f * t / smoothTime;
        const float expected = 10.0f * (1.0f - (1.0f + omegaT) * std::exp(-omegaT));
        float velocity = 0.0f;
        EXPECT_NEAR(RunSpring(10.0f, smoothTime, Maths::Infinity, Frame, t, velocity), expected, 0.02f);
    }
}

TEST(MathsTest, SmoothDampHardlyDependsOnTheFrameRate) {
    float slowVelocity = 0.0f, fastVelocity = 0.0f;
    const float slow = RunSpring(4.0f, 0.5f, Maths::Infinity, 1.0f / 20.0f, 0.5f, slowVelocity);
    const float fast = RunSpring(4.0f, 0.5f, Maths::Infinity, 1.0f / 240.0f, 0.5f, fastVelocity);
    EXPECT_NEAR(slow, fast, 0.01f);
    EXPECT_NEAR(slowVelocity, fastVelocity, 0.02f);
}

TEST(MathsTest, SmoothDampApproachesWithoutOvershootAndSettles) {
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const float next = Maths::SmoothDamp(value, 10.0f, velocity, 0.2f, Maths::Infinity, Frame);
        ASSERT_GE(next, value) << "step " << i;
        ASSERT_LE(next, 10.0f) << "step " << i;
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST(MathsTest, SmoothDampKeepsToTheMaximumSpeed) {
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 240; ++i) {
        const float next = Maths::SmoothDamp(value, 100.0f, velocity, 0.5f, 5.0f, Frame);
        ASSERT_LE((next - value) / Frame, 5.0f + 1e-3f) << "step " << i;
        value = next;
    }
    // After 4 s it runs just under the limit (by a quarter of omega * dt, 1.7 % here).
    EXPECT_GT(velocity, 4.85f);
    EXPECT_LE(velocity, 5.0f);
    EXPECT_LT(value, 20.0f);
}

TEST(MathsTest, SmoothDampStopsOnTheTargetInsteadOfPassingIt) {
    float velocity = 1000.0f;
    EXPECT_EQ(Maths::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Maths::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Moving away at first is not passing: the spring turns round.
    velocity = -10.0f;
    const float first = Maths::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Maths::Infinity, Frame);
    EXPECT_LT(first, 0.0f);
    EXPECT_LT(velocity, 0.0f);
}

TEST(MathsTest, SmoothDampHandlesDegenerateTimes) {
    float velocity = 3.0f;
    EXPECT_EQ(Maths::SmoothDamp(2.0f, 5.0f, velocity, 0.3f, Maths::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(Maths::SmoothDamp(2.0f, 5.0f, velocity, 0.3f, Maths::Infinity, -1.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);

    velocity = 0.0f;
    const float instant = Maths::SmoothDamp(2.0f, 5.0f, velocity, 0.0f, Maths::Infinity, Frame);
    EXPECT_TRUE(std::isfinite(instant) && std::isfinite(velocity));
    EXPECT_NEAR(instant, 5.0f, 1e-3f);

    velocity = 0.0f;
    EXPECT_EQ(Maths::SmoothDamp(2.0f, 5.0f, velocity, 0.3f, -1.0f, Frame), 2.0f);  // no speed allowed
}

TEST(MathsTest, SmoothDampOnVectorsLimitsTheSpeedOfTheWholeMove) {
    // Along one axis a vector moves exactly as the float spring does.
    float scalarVelocity = 0.0f;
    glm::vec3 velocity(0.0f);
    glm::vec3 value(0.0f);
    float scalar = 0.0f;
    for (int i = 0; i < 30; ++i) {
        value = Maths::SmoothDamp(value, glm::vec3(0.0f, 6.0f, 0.0f), velocity, 0.4f, Maths::Infinity, Frame);
        scalar = Maths::SmoothDamp(scalar, 6.0f, scalarVelocity, 0.4f, Maths::Infinity, Frame);
    }
    EXPECT_FLOAT_EQ(value.y, scalar);
    EXPECT_FLOAT_EQ(velocity.y, scalarVelocity);
    EXPECT_EQ(value.x, 0.0f);
    EXPECT_EQ(value.z, 0.0f);

    // Diagonally the limit holds for the length of the velocity, not for each axis.
    glm::vec2 position(0.0f), velocity2(0.0f);
    for (int i = 0; i < 240; ++i) {
        const glm::vec2 next =
            Maths::SmoothDamp(position, glm::vec2(100.0f, 100.0f), velocity2, 0.5f, 5.0f, Frame);
        ASSERT_LE(glm::length(next - position) / Frame, 5.0f + 1e-3f) << "step " << i;
        position = next;
    }
    EXPECT_GT(glm::length(velocity2), 4.85f);
    EXPECT_LE(glm::length(velocity2), 5.0f + 1e-4f);

    // And it stops on the target rather than pass it.
    glm::vec2 fast(500.0f, 500.0f);
    EXPECT_EQ(Maths::SmoothDamp(glm::vec2(0.0f), glm::vec2(1.0f, 1.0f), fast, 0.3f, Maths::Infinity, 0.1f),
              glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(fast, glm::vec2(0.0f));
}

TEST(MathsTest, RepeatWrapsIntoTheHalfOpenRange) {
    struct Case {
        float t, length, result;
    };
    // -1e-6 in 360 would round to 360 itself.
    const Case cases[] = {
        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {360.0f, 360.0f, 0.0f},
        {0.0f, 360.0f, 0.0f},    {-7.5f, 2.0f, 0.5f},      {7.5f, 2.5f, 0.0f},
        {-1e-6f, 360.0f, 0.0f},  {5.0f, 0.0f, 0.0f},       {5.0f, -3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t << " in " << c.length);
        EXPECT_FLOAT_EQ(Maths::Repeat(c.t, c.length), c.result);
    }
}

TEST(MathsTest, DeltaAngleIsTheShortestTurn) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},   {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {720.0f, 30.0f, 30.0f},
        {-45.0f, 45.0f, 90.0f}, {0.0f, 540.0f, 180.0f}, {123.0f, 123.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Maths::DeltaAngle(c.current, c.target), c.delta);
    }
}

TEST(MathsTest, MoveTowardsAngleStepsTheShortWayRound) {
    struct Case {
        float current, target, maxDelta, result;
    };
    const Case cases[] = {
        {350.0f, 10.0f, 5.0f, 355.0f}, {10.0f, 350.0f, 5.0f, 5.0f},  {350.0f, 10.0f, 30.0f, 10.0f},
        {0.0f, 180.0f, 10.0f, 10.0f},  {0.0f, 370.0f, 5.0f, 5.0f},   {0.0f, 370.0f, 20.0f, 370.0f},
        {0.0f, 90.0f, -10.0f, -10.0f}, {10.0f, 10.0f, -5.0f, 10.0f}, {0.0f, 90.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(Maths::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.result);
    }

    // A turret turning 10 degrees a step from 0 to 300 goes down through -60 and lands on 300.
    float angle = 0.0f;
    int steps = 0;
    while (angle != 300.0f && steps < 10) {
        angle = Maths::MoveTowardsAngle(angle, 300.0f, 10.0f);
        ++steps;
        if (angle != 300.0f) {
            EXPECT_FLOAT_EQ(angle, -10.0f * steps);
        }
    }
    EXPECT_EQ(angle, 300.0f);
    EXPECT_EQ(steps, 6);
}

TEST(MathsTest, MoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(Maths::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Maths::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Maths::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_EQ(Maths::MoveTowards(5.0f, 5.0f, -1.0f), 5.0f);
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathsTest, RotateAroundTurnsAboutThePivotByTheRightHandRule) {
    struct Case {
        glm::vec3 point, pivot, axis;
        float degrees;
        glm::vec3 result;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90.0f, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 5}, 90.0f, {0, 1, 0}},  // the axis length does not matter
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90.0f, {0, 0, -1}},
        {{2, 1, 0}, {1, 1, 0}, {0, 0, 1}, 180.0f, {0, 1, 0}},
        {{2, 1, 3}, {1, 1, 3}, {0, 0, 1}, -90.0f, {1, 0, 3}},
        {{4, 5, 6}, {1, 1, 1}, {1, 2, 3}, 360.0f, {4, 5, 6}},
        {{4, 5, 6}, {1, 1, 1}, {0, 0, 0}, 90.0f, {4, 5, 6}},  // no axis, no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
        ExpectNear(Maths::RotateAround(c.point, c.pivot, c.axis, c.degrees), c.result);
    }

    // The distance to the pivot and to the axis stays the same for any axis.
    const glm::vec3 point(3, -2, 5), pivot(1, 1, 1), axis(1, 2, -1);
    const glm::vec3 turned = Maths::RotateAround(point, pivot, axis, 37.0f);
    EXPECT_NEAR(glm::length(turned - pivot), glm::length(point - pivot), 1e-4f);
    EXPECT_NEAR(glm::dot(turned - pivot, axis), glm::dot(point - pivot, axis), 1e-4f);

    const glm::quat none = Maths::AngleAxis(45.0f, glm::vec3(0.0f));
    EXPECT_EQ(none, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(MathsTest, ApproximatelyIsAbsoluteNearZeroAndRelativeBeyondOne) {
    struct Case {
        float a, b;
        bool equal;
    };
    const float inf = Maths::Infinity;
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {0.0f, 1e-7f, true},        {0.0f, 1e-5f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {-3.0f, 3.0f, false},
        {inf, inf, true},           {inf, -inf, false},         {std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " ~ " << c.b);
        EXPECT_EQ(Maths::Approximately(c.a, c.b), c.equal);
    }
}

}  // namespace
}  // namespace engine
