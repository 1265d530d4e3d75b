// The cannon's barrel: its climb, its spin away from the target's side, its homing blast, its new
// target when the old one dies mid-flight, and the angle it homes by.
#include "battle/traps/Cannon/OakBarrelCannonBullet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/cannon/CannonTestWorld.h"
#include "engine/tween/Curve.h"

namespace {

using MoveState = OakBarrelCannonBullet::MoveState;

// Fires single pooled barrels at still monsters and steps the world frame by frame, checking
// position, angle, target and move state between steps. A flight passes through rising, turning
// and homming, then ends in the pool, with the damage coming from a separate bomb object. The
// flight tests wait for a state before they change anything, because the spin time is drawn per
// shot and fixed frame counts would not fit every draw. The last test needs no flight and checks
// the static angle helpers on their own.
class OakBarrelCannonBulletTest : public cannontest::CannonWorld {
protected:
    // One unit above the floor, so the two-unit climb ends at y = 3.
    static constexpr glm::vec3 kStart{0.0f, 1.0f, 0.0f};
    // Has to equal the harness step, since the expected heights and the spin frame count are
    // worked out from it.
    static constexpr float kDt = 1.0f / 64.0f;

    // The tests read this as 0 to 360, so a small clockwise turn shows as a value just under 360,
    // not as a negative one.
    static float ZAngle(const OakBarrelCannonBullet& barrel) { return barrel.Owner()->Tf().EulerAngles().z; }
};

TEST_F(OakBarrelCannonBulletTest, ClimbsStraightUpWithItsBoostThenSpinsForTheDrawnTimeThenHomesAndBlasts) {
    guntest::GunMonster* monster = MakeMonster(4.0f);
    OakBarrelCannonBullet* barrel = Barrel(monster, kStart);
    ASSERT_NE(barrel, nullptr);
    // Set after activation but before the first step, so the whole climb uses it. The boost falls
    // from 1 at the start to 0 at the top.
    barrel->riseBoostCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);  // full boost at the muzzle
    EXPECT_EQ(barrel->_moveState, MoveState::rising);
    EXPECT_GE(barrel->_spinTime, CannonTemplates::kSpinMin);
    EXPECT_LE(barrel->_spinTime, CannonTemplates::kSpinMax);
    EXPECT_FLOAT_EQ(barrel->_riseEndPos.y, kStart.y + 2.0f);

    // Speed 20 + boost x 20, the boost read at the share of the climb done before the frame.
    harness.StepFrames(1);
    // 40 units per second over 1/64 s is 0.625, so the barrel stands at y = 1.625.
    EXPECT_NEAR(barrel->position().y, kStart.y + 40.0f * kDt, 1e-4f);
    const float climbed = 1.0f - (barrel->_riseEndPos.y - barrel->position().y) / 2.0f;
    const float before = barrel->position().y;
    harness.StepFrames(1);
    // 0.3125 of the climb is done, so the boost is 0.6875 and the speed 33.75, which adds about
    // 0.527.
    EXPECT_NEAR(barrel->position().y, before + (20.0f + (1.0f - climbed) * 20.0f) * kDt, 1e-4f);
    EXPECT_FLOAT_EQ(barrel->position().x, kStart.x);

    // Even with no boost the two units take 7 frames at 20 units per second, so 20 is a roomy
    // limit.
    ASSERT_TRUE(harness.StepUntil(20, [&] { return barrel->_moveState != MoveState::rising; }));
    EXPECT_EQ(barrel->_moveState, MoveState::turning);
    // Not an equality, as the last climbing frame may carry the barrel past the end point.
    EXPECT_GE(barrel->position().y, barrel->_riseEndPos.y);
    // The frame that ends the climb adds nothing to the spin, which lets the loop below count from
    // zero.
    EXPECT_FLOAT_EQ(barrel->_spinTick, 0.0f);

    const float spinTime = barrel->_spinTime;
    int spinFrames = 0;
    // The cap turns a spin that never ends into a failed check instead of a hang.
    while (barrel->_moveState == MoveState::turning && spinFrames < 200) {
        harness.StepFrames(1);
        ++spinFrames;
    }
    // The frame whose tick passes the spin time is the last of the spin.
    EXPECT_EQ(spinFrames, static_cast<int>(spinTime / kDt) + 1);
    // Reaching this state also shows that the loop did not stop at its cap.
    EXPECT_EQ(barrel->_moveState, MoveState::homming);
    EXPECT_TRUE(monster->taken.empty());

    ASSERT_TRUE(harness.StepUntil(400, [&] { return barrel->isRecycled(); }));
    // A few extra frames would bring out a second hit from the same blast.
    harness.StepFrames(5);
    ASSERT_EQ(monster->taken.size(), 1u);
    const GD::DamagableData& hit = monster->taken[0];
    EXPECT_FLOAT_EQ(hit.damage, cannontest::kDamage);
    ASSERT_NE(hit.attacker.Get(), nullptr);
    EXPECT_NE(hit.attacker->GetComponent<OakBomb>(), nullptr);  // the blast, not the barrel
    EXPECT_EQ(hit.fxType, GD::FxType::none);
    EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
    EXPECT_FALSE(hit.attacker->ActiveSelf());  // the bomb went straight back to its pool
}

TEST_F(OakBarrelCannonBulletTest, TheSpinTurnsAwayFromTheSideItsTargetIsOn) {
    struct Case {
        const char* name;
        float targetX;
        bool counterClockwise;
    };
    // Both signs of the target's offset run through the same steps, so a spin with a fixed
    // direction fails one of them.
    for (const Case& c :
         std::vector<Case>{{"target to the right", 4.0f, true}, {"target to the left", -4.0f, false}}) {
        SCOPED_TRACE(c.name);
        guntest::GunMonster* monster = MakeMonster(c.targetX);
        OakBarrelCannonBullet* barrel = Barrel(monster, kStart);
        ASSERT_NE(barrel, nullptr);
        ASSERT_TRUE(harness.StepUntil(20, [&] { return barrel->_moveState == MoveState::turning; }));
        // Two frames give a turn that can be measured yet stays under a quarter, so the two ranges
        // cannot be confused.
        harness.StepFrames(2);
        const float angle = ZAngle(*barrel);
        if (c.counterClockwise) {
            EXPECT_GT(angle, 1.0f);
            EXPECT_LT(angle, 90.0f);
        } else {
            EXPECT_GT(angle, 270.0f);
            EXPECT_LT(angle, 359.0f);
        }
        ASSERT_TRUE(harness.StepUntil(400, [&] { return barrel->isRecycled(); }));
        EXPECT_EQ(monster->taken.size(), 1u);
        // Takes the monster out before the next case, which then has only its own target.
        monster->Owner()->SetActive(false);
    }
}

TEST_F(OakBarrelCannonBulletTest, ABarrelWhoseTargetDiesWhileSpinningTakesAnotherMonsterOnScreenOrGoes) {
    guntest::GunMonster* first = MakeMonster(4.0f);
    guntest::GunMonster* second = MakeMonster(-3.0f, 2.0f);
    // Alive throughout, so only its place keeps it from being picked in either half of the test.
    guntest::GunMonster* offScreen = MakeMonster(8.0f);  // beyond the camera's view of the battle

    OakBarrelCannonBullet* barrel = Barrel(first, kStart);
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(harness.StepUntil(20, [&] { return barrel->_moveState == MoveState::turning; }));
    harness.StepFrames(2);
    first->alive = false;
    // One frame is enough for the barrel to notice the death and choose again.
    harness.StepFrames(1);
    EXPECT_EQ(barrel->data.target.Get(), second);
    EXPECT_EQ(barrel->_moveState, MoveState::turning);  // the flight goes on where it was
    ASSERT_TRUE(harness.StepUntil(400, [&] { return barrel->isRecycled(); }));
    EXPECT_EQ(second->taken.size(), 1u);
    EXPECT_TRUE(first->taken.empty());
    EXPECT_TRUE(offScreen->taken.empty());

    // Nobody left on screen: the barrel leaves without a blast (which would catch the fallen
    // monster lying where the barrel turns).
    guntest::GunMonster* fallen = MakeMonster(kStart.x, kStart.y + 1.5f);
    // Dead before the shot, so it is no candidate, yet its collider spans y = 2.5 to 3.5, around
    // the height where the climb ends.
    fallen->alive = false;
    barrel = Barrel(second, kStart);
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(harness.StepUntil(20, [&] { return barrel->_moveState == MoveState::turning; }));
    second->alive = false;
    harness.StepFrames(1);
    EXPECT_TRUE(barrel->isRecycled());
    harness.StepFrames(30);
    // Still the one hit from the first barrel.
    EXPECT_EQ(second->taken.size(), 1u);
    EXPECT_TRUE(fallen->taken.empty());
    EXPECT_TRUE(offScreen->taken.empty());
}

TEST_F(OakBarrelCannonBulletTest, TheHomingAngleTurnsTheBarrelsUpTowardsThePoint) {
    struct Case {
        glm::vec3 to;
        float angle;
    };
    // Zero is straight up and angles grow counter-clockwise, so left is 90 and right is 270. Up
    // and right lies 45 short of a full turn, at 315.
    const std::vector<Case> cases = {{{0, 1, 0}, 0.0f},
                                     {{-1, 0, 0}, 90.0f},
                                     {{0, -1, 0}, 180.0f},
                                     {{1, 0, 0}, 270.0f},
                                     {{1, 1, 0}, 315.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(OakBarrelCannonBullet::GetZangleFromTwoPosition({0, 0, 0}, c.to), c.angle, 1e-3f);
        // Both points are shifted by the same amount, so the angle must depend on their difference
        // alone.
        EXPECT_NEAR(OakBarrelCannonBullet::GetAngleFromTwoPosition({2, 2, 0}, c.to + glm::vec3(2, 2, 0)),
                    c.angle, 1e-3f);
    }
    // Whole turns are added or removed until the value lies from 0 up to but not including 360:
    // 725 - 720 = 5, and -450 + 720 = 270.
    for (const auto& [in, out] : std::vector<std::pair<float, float>>{
             {-90.0f, 270.0f}, {360.0f, 0.0f}, {725.0f, 5.0f}, {-450.0f, 270.0f}, {45.0f, 45.0f}}) {
        SCOPED_TRACE(in);
        EXPECT_NEAR(OakBarrelCannonBullet::Get360Angle(in), out, 1e-3f);
    }
}

}  // namespace
