// Transform tweens: moves, one-axis moves, scale, rotations the short way and beyond a turn, jumps,
// punches and shakes that return home, keying by the transform and ending with the object.
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Moves, scales and rotates the transform of one object and compares it with the expected pose
// after a known number of frames. The fixture builds its members in order: the harness, then the
// object, then a reference to that object's transform, which must not be used once the object is
// freed. Tweens on different properties or axes run side by side on the same transform.
class TransformTweensTest : public ::testing::Test {
protected:
    testing::Harness harness;  // 60 frames per second
    Object* object = Object::Create("treasure");
    Transform& tf = object->Tf();
};

// Compares each component with a tolerance, since interpolated positions and scales need not be
// exact.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(TransformTweensTest, MovesAndScalesReachTheirEnds) {
    Object* parent = Object::Create("holder");
    parent->Tf().SetPosition({10, 0, 0});
    object->SetParent(parent, false);
    // The end is a world position. With the parent at x = 10, reaching world x = 0 takes a local x
    // of -10.
    TransformTweens::Move(tf, {0, 5, 0}, 1.0f).SetEase(Ease::InCirc);
    TransformTweens::Scale(tf, 2.0f, 0.5f);
    harness.StepFrames(60);
    ExpectNear(tf.Position(), {0, 5, 0});
    ExpectNear(tf.LocalPosition(), {-10, 5, 0});
    ExpectNear(tf.LocalScale(), {2, 2, 2});
    TransformTweens::LocalMoveX(tf, 3.0f, 0.5f);
    harness.StepFrames(30);
    ExpectNear(tf.LocalPosition(), {3, 5, 0});  // y kept
}

TEST_F(TransformTweensTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
    TransformTweens::LocalMoveY(tf, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    TransformTweens::LocalMoveX(tf, 4.0f, 1.0f).SetEase(Ease::Linear);
    // At 1.5 s the endless y tween is half way back on its second pass, at 0.5, while x finished
    // at 4 after 60 frames. Neither may overwrite the axis of the other.
    harness.StepFrames(90);
    ExpectNear(tf.LocalPosition(), {4, 0.5f, 0});
}

TEST_F(TransformTweensTest, RotationsGoTheShortWayOrBeyondWholeTurns) {
    tf.SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward, so half the time reaches 360, which
    // reads as 0.
    TransformTweens::LocalRotate(tf, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    harness.StepFrames(30);
    EXPECT_NEAR(tf.LocalEulerAngles().z, 0.0f, 1e-2f);  // through 0, not back through 180
    harness.StepFrames(30);
    EXPECT_NEAR(tf.LocalEulerAngles().z, 10.0f, 1e-2f);

    // An endless spin: a whole turn each pass, added up.
    int turns = 0;
    // The relative end adds a full turn to the current 10 degrees. The short way would see no
    // change between 0 and 360, which is why this mode is needed.
    TransformTweens::LocalRotate(tf, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .OnStepComplete([&] { ++turns; });
    // 2.25 s is two whole turns and a quarter of the third, hence 10 + 90 degrees.
    harness.StepFrames(135);
    EXPECT_EQ(turns, 2);
    EXPECT_NEAR(tf.LocalEulerAngles().z, 10.0f + 90.0f, 0.05f);
}

TEST_F(TransformTweensTest, AJumpArcsAndLands) {
    TransformTweens::Jump(tf, {4, 0, 0}, 1.0f, 1, 1.0f);
    harness.StepFrames(30);
    // Half way through its single arc the jump is at its full height of 1 and has covered half the
    // distance.
    ExpectNear(tf.Position(), {2, 1, 0});
    harness.StepFrames(30);
    ExpectNear(tf.Position(), {4, 0, 0});
}

TEST_F(TransformTweensTest, PunchesAndShakesMoveAndComeHome) {
    tf.SetLocalScale(glm::vec3(1.0f));
    float furthest = 0;
    TransformTweens::PunchScale(tf, glm::vec3(0.3f), 0.5f, 6, 0.5f).OnUpdate([&] {
        furthest = std::max(furthest, tf.LocalScale().x - 1.0f);
    });
    TransformTweens::ShakePosition(tf, 0.5f, glm::vec3(0.2f, 0.2f, 0.0f));
    glm::vec3 away(0.0f);
    // Stops one frame before the 30 frames of both effects are over, to catch the largest offset;
    // the last frame then has to bring both home.
    for (int i = 0; i < 29; ++i) {
        harness.StepFrames(1);
        if (glm::length(tf.LocalPosition()) > glm::length(away)) away = tf.LocalPosition();
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_GT(glm::length(away), 0.05f);
    // The strength is 0.2 per axis. Both axes at full strength give a length of about 0.283, which
    // stays under the limit of 0.3.
    EXPECT_LE(glm::length(glm::vec2(away)), 0.2f * 1.5f);
    harness.StepFrames(1);
    ExpectNear(tf.LocalScale(), glm::vec3(1.0f));
    ExpectNear(tf.LocalPosition(), glm::vec3(0.0f));
}

TEST_F(TransformTweensTest, KeyedByTheTransformAndEndedWithTheObject) {
    TransformTweens::Move(tf, {1, 1, 1}, 1.0f);
    TransformTweens::Scale(tf, 3.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(&tf));
    // No target was set by hand: both tweens are keyed by the transform, so one kill ends the two
    // and returns their number.
    EXPECT_EQ(Tweens::Kill(&tf, true), 2);
    ExpectNear(tf.LocalScale(), glm::vec3(3.0f));

    TransformTweens::Move(tf, {5, 5, 5}, 1.0f);
    harness.StepFrames(2);
    Object::Destroy(object);
    harness.StepFrames(2);  // freed at the end of the first of these frames; the tween never touches it
    EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
}  // namespace engine
