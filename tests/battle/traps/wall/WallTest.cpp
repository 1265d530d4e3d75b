// The wall: its looks by hit points with the crack sound only on a change of band, the look back
// to full on a merge, the shake towards the striking side, a pooled wall's shake on reuse, the
// push-out of monsters under a new wall, and a wall stopping a walking monster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Wall/Wall.h"
#include "battle/traps/wall/WallTestWorld.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace walltest {
namespace {

using aitest::State;

// A hit of `damage` from an object standing at x.
GD::DamagableData HitFrom(engine::Object* attacker, float damage) {
    return GD::DamagableData::New(damage, attacker, GD::FxType::none, GD::DmgType::normal,
                                  GD::RangeType::melee, std::string());
}

engine::Object* AttackerAt(float x) {
    engine::Object* object = engine::Object::Create("attacker");
    object->Tf().SetPosition(glm::vec3(x, movementtest::FloorY(1), 0.0f));
    return object;
}

TEST_F(WallWorld, LooksFollowTheHpBandsAndCrackOnlyOnAChangeOfBand) {
    Wall* wall = MakeWall(1, 0.0f);
    ASSERT_NE(wall, nullptr);
    engine::Object* attacker = AttackerAt(-1.0f);
    const float maxHp = wall->data.Get(STAT::MaxHp);
    ASSERT_GT(maxHp, 0.0f);
    EXPECT_EQ(TrapMaker::Look(*wall), Wall::kLookFull);

    struct Step {
        float toRatio;
        Wall::HPState state;
        const char* look;
        size_t cracks;
    };
    const std::vector<Step> steps = {
        {0.6f, Wall::HPState::FUll, Wall::kLookFull, 0},  // above half: the full look stays
        {0.5f, Wall::HPState::Half, Wall::kLookHalf, 1},
        {0.4f, Wall::HPState::Half, Wall::kLookHalf, 1},  // same band: no second crack
        {0.25f, Wall::HPState::HalfHalf, Wall::kLookHalfHalf, 2},
        {0.1f, Wall::HPState::HalfHalf, Wall::kLookHalfHalf, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("down to " + std::to_string(step.toRatio));
        const float damage = wall->data.Get(STAT::Hp) - step.toRatio * maxHp;
        EXPECT_FALSE(wall->TakeDamage(HitFrom(attacker, damage)));
        EXPECT_FLOAT_EQ(wall->data.HpRatio(), step.toRatio);
        EXPECT_EQ(wall->hpState(), step.state);
        EXPECT_EQ(TrapMaker::Look(*wall), step.look);
        EXPECT_EQ(TrapMaker::Audio(*wall).Count(Wall::kCrackSfx), step.cracks);
    }

    // A merge heals to full and forces the full look back, without a crack.
    wall->Merge();
    EXPECT_EQ(wall->hpState(), Wall::HPState::FUll);
    EXPECT_EQ(TrapMaker::Look(*wall), Wall::kLookFull);
    EXPECT_EQ(TrapMaker::Audio(*wall).Count(Wall::kCrackSfx), 2u);

    // The hit that brings it to 0 destroys it: no shake, no look change.
    EXPECT_TRUE(wall->TakeDamage(HitFrom(attacker, wall->data.Get(STAT::Hp))));
    EXPECT_TRUE(wall->isRecycled);
    EXPECT_EQ(wall->hpState(), Wall::HPState::FUll);
}

TEST_F(WallWorld, ShakesTowardsTheSideOfTheStrikeAndComesBackToRest) {
    Wall* wall = MakeWall(1, 0.0f);
    ASSERT_NE(wall, nullptr);
    engine::Object* drawing = wall->render->skeletonAnimRenderer->Owner();
    const glm::vec3 rest = drawing->Tf().LocalPosition();
    EXPECT_FALSE(wall->shakeTween().IsPlaying()) << "made paused on activation";

    struct Case {
        const char* name;
        float attackerX;
        float endX;
    };
    for (const Case& c : {Case{"from the left", -1.0f, -Wall::kShakeStrength},
                          Case{"from the right", 1.0f, Wall::kShakeStrength}}) {
        SCOPED_TRACE(c.name);
        wall->TakeDamage(HitFrom(AttackerAt(c.attackerX), 1.0f));
        EXPECT_EQ(wall->shakeEndValue(), glm::vec3(c.endX, 0.0f, 0.0f));
        EXPECT_TRUE(wall->shakeTween().IsPlaying());
        bool moved = false;
        for (int frame = 0; frame < 6; ++frame) {
            harness.StepFrames(1);
            const glm::vec3 at = drawing->Tf().LocalPosition();
            moved = moved || at.x != rest.x;
            EXPECT_EQ(at.y, rest.y);
            EXPECT_LE(std::abs(at.x - rest.x), Wall::kShakeStrength * 1.5f);  // out-back overshoots a little
        }
        EXPECT_TRUE(moved);
        harness.StepSeconds(Wall::kShakeDuration);
        EXPECT_EQ(drawing->Tf().LocalPosition(), rest);
        EXPECT_TRUE(wall->shakeTween().IsActive()) << "kept after completing, for the next strike";
    }
}

// A wall taken again from its pool ends the shake tween of its last life (at rest) and makes one
// new one: the tweens do not pile up with each reuse.
TEST_F(WallWorld, AReusedWallLeavesNoOldShakeRunning) {
    Wall* wall = MakeWall(1, 0.0f);
    ASSERT_NE(wall, nullptr);
    engine::Object* drawing = wall->render->skeletonAnimRenderer->Owner();
    const glm::vec3 rest = drawing->Tf().LocalPosition();
    const size_t tweensAfterFirst = engine::Tweens::Count();

    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE("reuse " + std::to_string(life + 1));
        wall->TakeDamage(HitFrom(AttackerAt(1.0f), 1.0f));
        harness.StepFrames(1);  // mid-shake when it goes back to the pool
        const engine::Tween old = wall->shakeTween();
        ASSERT_TRUE(old.IsPlaying());
        wall->DeActivate();
        wall->Owner()->SetActive(false);
        wall->Owner()->SetActive(true);
        TrapMaker::Activate(*wall, kWallId, kWallCard, 2.0f);

        EXPECT_FALSE(old.IsActive());
        EXPECT_TRUE(wall->shakeTween().IsActive());
        EXPECT_FALSE(wall->shakeTween().IsPlaying());
        EXPECT_EQ(drawing->Tf().LocalPosition(), rest);
        harness.StepFrames(2);
        EXPECT_EQ(drawing->Tf().LocalPosition(), rest) << "nothing drives the drawing until a strike";
        EXPECT_EQ(engine::Tweens::Count(), tweensAfterFirst);
    }
}

TEST_F(WallWorld, ANewWallPushesMonstersUnderItOutToTheirSides) {
    movementtest::Rig left = Standing("left", 1, 1.8f);
    movementtest::Rig right = Standing("right", 1, 2.2f);
    movementtest::Rig away = Standing("away", 1, -2.0f);
    const float leftX = left.Position().x, rightX = right.Position().x, awayX = away.Position().x;

    Wall* wall = MakeWall(1, 2.0f);
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(left.Position().x, leftX - Wall::kPushDistance);
    EXPECT_FLOAT_EQ(right.Position().x, rightX + Wall::kPushDistance);
    EXPECT_FLOAT_EQ(away.Position().x, awayX);
    EXPECT_FALSE(left.body->CollisionsActive()) << "off for the frame of the push";
    EXPECT_TRUE(away.body->CollisionsActive());
    harness.StepFrames(2);
    EXPECT_TRUE(left.body->CollisionsActive());
    EXPECT_TRUE(right.body->CollisionsActive());
}

TEST_F(WallWorld, AWalkingMonsterIsStoppedByTheWallAndStrikesIt) {
    movementtest::Rig rig = Standing("walker", 1, 0.0f);
    aitest::BehaviourAI* ai = Behaviour(rig, "m101", 7.0f);  // walks without attacks
    rig.movement->SetDir(1);
    Wall* wall = MakeWall(1, 1.5f);
    ASSERT_NE(wall, nullptr);
    const float fullHp = wall->data.Get(STAT::Hp);
    ai->fsm->Transition(State::Move, nullptr, true);

    ASSERT_TRUE(harness.StepUntil(240, [&] { return wall->data.Get(STAT::Hp) < fullHp; }))
        << "the walker never met the wall";
    EXPECT_FLOAT_EQ(fullHp - wall->data.Get(STAT::Hp), 7.0f);
    EXPECT_EQ(wall->shakeEndValue(), glm::vec3(-Wall::kShakeStrength, 0.0f, 0.0f)) << "struck from the left";
    const float wallLeft = 1.5f - WallTemplates::kWallWidth * 0.5f;
    EXPECT_LE(rig.Position().x + controllertest::kBodySize.x * 0.5f, wallLeft + 0.01f) << "it did not pass";
    harness.StepFrames(3);
    EXPECT_FALSE(rig.monster->IsFacingRight()) << "it turns at the wall";
    harness.StepSeconds(1.0);
    EXPECT_LT(rig.Position().x, wallLeft);
}

}  // namespace
}  // namespace walltest
