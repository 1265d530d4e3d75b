// The honeycomb rocket's bees: the skin of the trap's level, the curved spread and the homing hit,
// the search for a new target, and a burst that counts on when its target is gone.
#include "battle/traps/Gun/HoneycombRocket.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/traps/Gun/BeeBullet.h"
#include "battle/traps/gun/GunTestWorld.h"
#include "engine/render/skeleton/Skeleton.h"

namespace {

using TrapAI::State;

class HoneycombRocketTest : public guntest::GunWorld {
protected:
    static constexpr glm::vec3 kStart{0.0f, 1.0f, 0.0f};
    static constexpr float kPerFrame = 2.0f / 16.0f;  // spread progress per frame: speed 2 x 1/16 s

    // A bee from the pool fired at the target from kStart at level 1.
    BeeBullet* Bee(Unit* target) {
        auto* bee =
            dynamic_cast<BeeBullet*>(PoolFactory::GenerateBullet<>("BeeBullet", holders->bulletHolder.Get()));
        EXPECT_NE(bee, nullptr);
        if (bee == nullptr) return nullptr;
        bee->Init(guntest::kBeeShot);
        Bullet::BulletAffectData affect;
        affect.target = target;
        affect.damage = 10.0f;
        affect.lv = 1;
        bee->Activate(affect, kStart, glm::vec3(0.0f), Bullet::Dir::left);
        return bee;
    }
};

TEST_F(HoneycombRocketTest, BeesOfALevelThreeRocketWearTheLevelThreeSkinAndFlap) {
    HoneycombRocket* rocket = MakeGun<HoneycombRocket>(guntest::kHoneycomb, "HoneycombRocket", 0.0f, 3);
    MakeMonster(guntest::kCommon, 3.0f);
    ASSERT_NE(rocket, nullptr);
    ASSERT_TRUE(harness.StepUntil(100, [&] { return !Flying<BeeBullet>().empty(); }));

    BeeBullet* bee = Flying<BeeBullet>().front();
    EXPECT_EQ(bee->data.lv, 3);
    ASSERT_TRUE(bee->render->Owner()->IsChildOf(bee->Owner()));
    const engine::Skeleton* pose = bee->render->_skeleton();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->Skin().name, "rank_3");
    ASSERT_NE(bee->render->GetCurrentTrack(), nullptr);
    EXPECT_EQ(bee->render->GetCurrentTrack()->AnimationName(), "attack");
}

TEST_F(HoneycombRocketTest, ABeeCurvesOutToItsSpreadPointThenHomesInAndHitsOnce) {
    guntest::GunMonster* monster = MakeMonster(guntest::kCommon, 3.0f);
    BeeBullet* bee = Bee(monster);
    ASSERT_NE(bee, nullptr);
    EXPECT_EQ(bee->state, BeeBullet::State::Spread);
    const glm::vec3 spreadTo = bee->randHomingPos;
    EXPECT_LE(glm::length(spreadTo - kStart), BeeBullet::kSpreadRadius + 1e-4f);
    const glm::vec3 control((kStart.x + spreadTo.x) * 0.5f, kStart.y + 2.0f, 0.0f);  // curveHeight 2

    int spreadFrames = 0;
    while (bee->state == BeeBullet::State::Spread && spreadFrames < 20) {
        harness.StepFrames(1);
        ++spreadFrames;
        // Placed at the curve point of the progress before this frame's step.
        const float t = std::min(1.0f, kPerFrame * static_cast<float>(spreadFrames - 1));
        const glm::vec3 expected = Bullet::Bezier(kStart, control, spreadTo, t);
        EXPECT_NEAR(bee->position().x, expected.x, 1e-4f);
        EXPECT_NEAR(bee->position().y, expected.y, 1e-4f);
    }
    EXPECT_EQ(spreadFrames, 8);  // 1 / speed = 0.5 s
    EXPECT_TRUE(monster->taken.empty());

    ASSERT_TRUE(harness.StepUntil(60, [&] { return !monster->taken.empty(); }));
    EXPECT_TRUE(bee->isRecycled());
    harness.StepFrames(10);
    ASSERT_EQ(monster->taken.size(), 1u);
    EXPECT_FLOAT_EQ(monster->taken[0].damage, 10.0f);
}

TEST_F(HoneycombRocketTest, ABeeThatLosesItsTargetTakesTheNearestMonsterWithinFiveOrGoes) {
    guntest::GunMonster* first = MakeMonster(guntest::kCommon, 3.0f);
    guntest::GunMonster* near = MakeMonster(guntest::kCommon, -2.0f);
    guntest::GunMonster* far = MakeMonster(guntest::kCommon, 5.5f);

    BeeBullet* bee = Bee(first);
    ASSERT_NE(bee, nullptr);
    first->alive = false;
    ASSERT_TRUE(harness.StepUntil(100, [&] { return bee->isRecycled(); }));
    EXPECT_EQ(near->taken.size(), 1u);
    EXPECT_TRUE(first->taken.empty());
    EXPECT_TRUE(far->taken.empty());

    // Nobody left within 5 of the start: the bee disappears without a hit.
    near->alive = false;
    bee = Bee(near);
    ASSERT_NE(bee, nullptr);
    harness.StepFrames(1);
    EXPECT_TRUE(bee->isRecycled());
    harness.StepFrames(30);
    EXPECT_EQ(near->taken.size(), 1u);
    EXPECT_TRUE(far->taken.empty());
}

TEST_F(HoneycombRocketTest, ATargetGoneMidBurstSkipsItsBeesButTheBurstRunsItsCount) {
    HoneycombRocket* rocket = MakeGun<HoneycombRocket>(guntest::kHoneycomb, "HoneycombRocket");  // 2 bees
    guntest::GunMonster* monster = MakeMonster(guntest::kCommon, 3.0f);
    ASSERT_NE(rocket, nullptr);
    ASSERT_TRUE(harness.StepUntil(100, [&] { return rocket->ai->curState == State::attack; }));

    monster->alive = false;
    harness.StepSeconds(0.75);  // into the second attack animation
    EXPECT_EQ(rocket->ai->curState, State::attack);
    EXPECT_EQ(rocket->_curBullet, 1);
    harness.StepSeconds(0.375);  // past the end of the second
    EXPECT_EQ(rocket->ai->curState, State::idle);
    EXPECT_TRUE(Flying<BeeBullet>().empty());
    EXPECT_TRUE(monster->taken.empty());
}

}  // namespace
