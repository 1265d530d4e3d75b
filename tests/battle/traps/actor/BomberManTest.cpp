// The bomber: hidden for its summon, its facing by floor and by target, the throw at the nearest
// monster on its floor, the blast that hurts every monster within its radius, and the stage's end
// stopping a summon, a throw and a bomb in flight.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/BomberManBullet.h"
#include "battle/traps/actor/SniperBomberWorld.h"
#include "data/tables/GameConfig.h"

namespace actortest {
namespace {

using State = BomberMan::State;

class BomberManTest : public ActorWorld {
protected:
    static float Cooldown() { return GameConfig::InOrDefault().bomberAtkDelay; }
    static float Reach() { return GameConfig::InOrDefault().bomberAtkRange; }
};

TEST_F(BomberManTest, ItWaitsOutOfSightForASecondThenStepsInAndNeverThrowsBefore) {
    TargetMonster* monster = MakeMonster(1.0f);
    BomberMan* bomber = MakeBomber(1, 0.0f, 50.0f, 1.5f);
    ASSERT_NE(bomber, nullptr);
    const glm::vec3 home = bomber->parent()->Position();
    EXPECT_EQ(bomber->state(), State::summon);
    EXPECT_FLOAT_EQ(bomber->position().x, home.x + BomberMan::kHideOffset);

    harness.StepSeconds(1.0 - kStep);
    EXPECT_FLOAT_EQ(bomber->position().x, home.x + BomberMan::kHideOffset);
    harness.StepFrames(2);
    EXPECT_LT(glm::distance(bomber->position(), home), 1e-4f);
    EXPECT_EQ(bomber->state(), State::summon);  // the summon animation plays first
    Summoned(*bomber);
    EXPECT_TRUE(Flying().empty());
    EXPECT_TRUE(monster->taken.empty());
}

TEST_F(BomberManTest, WithoutATargetItFacesRightOnOddFloorsAndLeftOnEvenOnes) {
    for (int32_t onFloor = 0; onFloor < 4; ++onFloor) {
        SCOPED_TRACE(onFloor);
        BomberMan* bomber = MakeBomber(onFloor, 0.0f, 50.0f, 1.5f);
        ASSERT_NE(bomber, nullptr);
        EXPECT_EQ(bomber->floor, onFloor);
        const bool right = onFloor % 2 == 1;
        EXPECT_EQ(bomber->IsFacingRight(), right);
        // The figure is turned, not only flagged: its right points along the way it faces.
        EXPECT_NEAR((bomber->rotation() * glm::vec3(1.0f, 0.0f, 0.0f)).x, right ? 1.0f : -1.0f, 1e-5f);
        bomber->Fin();
        engine::Object::Destroy(bomber->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(BomberManTest, OnTheFirstBasementItFacesRightUntilATargetToItsLeftComesInReach) {
    BomberMan* bomber = MakeBomber(1, 0.0f, 50.0f, 1.5f);
    ASSERT_NE(bomber, nullptr);
    Summoned(*bomber);
    // Out of reach on its floor, and in reach on the floor above: neither is a target.
    TargetMonster* far = MakeMonster(-(Reach() + 1.0f), 1);
    TargetMonster* above = MakeMonster(-1.0f, 0);
    harness.StepFrames(4);
    EXPECT_TRUE(bomber->IsFacingRight());
    EXPECT_EQ(bomber->_target.Get(), nullptr);

    far->Owner()->Tf().SetPosition(glm::vec3(-2.0f, kFloorY[1], 0.0f));
    harness.StepFrames(1);
    EXPECT_EQ(bomber->_target.Get(), far);
    EXPECT_FALSE(bomber->IsFacingRight());
    EXPECT_LT((bomber->rotation() * glm::vec3(1.0f, 0.0f, 0.0f)).x, 0.0f);

    // A target level with it is not to its right.
    far->Owner()->Tf().SetPosition(glm::vec3(bomber->position().x, kFloorY[1], 0.0f));
    harness.StepFrames(1);
    EXPECT_FALSE(bomber->IsFacingRight());

    far->alive = false;  // gone: back to the floor's way
    harness.StepFrames(1);
    EXPECT_TRUE(bomber->IsFacingRight());
    EXPECT_TRUE(above->taken.empty());
}

// The wait grows only while it stands idle: a throw's animation comes on top of the cool-down.
TEST_F(BomberManTest, ItThrowsAtTheNearestMonsterOnItsFloorOnceEveryCoolDownAndThrow) {
    TargetMonster* farther = MakeMonster(4.0f, 1);
    TargetMonster* nearest = MakeMonster(-2.5f, 1);
    TargetMonster* otherFloor = MakeMonster(0.5f, 2);
    BomberMan* bomber = MakeBomber(1, 0.0f, 50.0f, 0.5f);
    ASSERT_NE(bomber, nullptr);
    Summoned(*bomber);

    std::vector<double> throws;
    size_t seen = 0;
    for (int frame = 0; frame < static_cast<int>(3 * (Cooldown() + kAttackSeconds) / kStep); ++frame) {
        harness.StepFrames(1);
        const std::vector<BomberManBullet*> flying = Flying();
        if (flying.size() > seen) {
            throws.push_back(engine::Time::Elapsed());
            EXPECT_EQ(flying.back()->data.target.Get(), nearest);
            EXPECT_EQ(flying.back()->data.attacker.Get(), bomber);
            EXPECT_FLOAT_EQ(flying.back()->Range(), 0.5f);
        }
        seen = flying.size();
    }
    ASSERT_GE(throws.size(), 2u);
    for (size_t i = 1; i < throws.size(); ++i)
        EXPECT_NEAR(throws[i] - throws[i - 1], Cooldown() + kAttackSeconds, kStep * 1.5);
    EXPECT_FALSE(nearest->taken.empty());
    EXPECT_TRUE(farther->taken.empty());
    EXPECT_TRUE(otherFloor->taken.empty());
}

// The blast itself, burst where the bomb is: a bomb from the pool lands at (0, floor 1's body height).
TEST_F(BomberManTest, TheBlastHurtsEveryActivatingMonsterWithinItsRadiusNotOnlyTheTarget) {
    TargetMonster* target = MakeMonster(0.0f, 1, true);
    TargetMonster* inside = MakeMonster(-1.4f, 1, true);
    TargetMonster* insideOtherSide = MakeMonster(1.2f, 1, true);
    TargetMonster* outside = MakeMonster(1.6f, 1, true);
    TargetMonster* dead = MakeMonster(-0.5f, 1, true);
    dead->alive = false;
    auto* bomb = dynamic_cast<BomberManBullet*>(
        PoolFactory::GenerateBullet<>(BomberMan::kBulletTemplate, holders->bulletHolder.Get()));
    ASSERT_NE(bomb, nullptr);
    bomb->Init(BomberMan::kBulletRow);
    Bullet::BulletAffectData affect;
    affect.target = target;
    affect.damage = 50.0f;
    const glm::vec3 landing = target->body()->Position();
    bomb->Activate(affect, landing, landing, Bullet::Dir::left);
    bomb->SetRange(1.5f);
    engine::Object* bombObject = bomb->Owner();

    bomb->Hit(nullptr);
    bomb->Hit(nullptr);  // a second arrival does nothing
    for (TargetMonster* hit : {target, inside, insideOtherSide}) {
        ASSERT_EQ(hit->taken.size(), 1u);
        const GD::DamagableData& record = hit->taken[0].record;
        EXPECT_FLOAT_EQ(record.damage, 50.0f);
        EXPECT_EQ(record.attacker.Get(), bombObject);
        EXPECT_EQ(record.fxType, GD::FxType::normal);
        EXPECT_EQ(record.dmgType, GD::DmgType::userSkill);
        EXPECT_EQ(record.rangeType, GD::RangeType::range);
    }
    EXPECT_TRUE(outside->taken.empty());
    EXPECT_TRUE(dead->taken.empty());
    EXPECT_TRUE(bomb->isRecycled());
}

// A thrown bomb lands on its target and its blast takes in a neighbour, not a monster farther off.
TEST_F(BomberManTest, AThrownBombHurtsItsTargetAndItsNeighbourOnce) {
    TargetMonster* target = MakeMonster(-2.0f, 1);
    TargetMonster* neighbour = MakeMonster(-2.6f, 1);
    TargetMonster* farOff = MakeMonster(-6.0f, 1);
    BomberMan* bomber = MakeBomber(1, 0.0f, 50.0f, 1.5f);
    ASSERT_NE(bomber, nullptr);
    Summoned(*bomber);
    ASSERT_TRUE(harness.StepUntil(64, [&] { return !target->taken.empty(); }));
    harness.StepFrames(1);
    EXPECT_EQ(target->taken.size(), 1u);
    EXPECT_EQ(neighbour->taken.size(), 1u);
    EXPECT_TRUE(farOff->taken.empty());
    EXPECT_TRUE(Flying().empty());  // the bomb is back in its pool
}

TEST_F(BomberManTest, ABombWhoseTargetDiedInFlightOnlyShowsItsBlast) {
    TargetMonster* target = MakeMonster(-3.0f, 1, true);
    BomberMan* bomber = MakeBomber(1, 0.0f, 50.0f, 1.5f);
    ASSERT_NE(bomber, nullptr);
    Summoned(*bomber);
    ASSERT_TRUE(harness.StepUntil(64, [&] { return !Flying().empty(); }));
    target->alive = false;
    ASSERT_TRUE(harness.StepUntil(16, [&] { return Flying().empty(); }));
    EXPECT_TRUE(target->taken.empty());
}

TEST_F(BomberManTest, OnceTheStageHasEndedItNeitherStepsInNorThrowsAndNoBombHurts) {
    struct Case {
        std::string name;
        std::function<bool(const BomberMan&)> until;  // the moment the stage ends
    };
    const std::vector<Case> cases = {
        {"during the summon's wait", [](const BomberMan& b) { return b.state() == State::summon; }},
        {"during the throw, before the bomb leaves",
         [](const BomberMan& b) { return b.state() == State::attack; }},
        {"with a bomb in flight", [this](const BomberMan&) { return !Flying().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->state = StageBase::State::Play;
        TargetMonster* target = MakeMonster(-2.0f, 1);
        BomberMan* bomber = MakeBomber(1, 0.0f, 50.0f, 1.5f);
        ASSERT_NE(bomber, nullptr);
        const glm::vec3 hidden = bomber->position();
        ASSERT_TRUE(harness.StepUntil(96, [&] { return c.until(*bomber); }));

        stage->state = StageBase::State::End;
        harness.StepFrames(1);
        EXPECT_EQ(PendingCalls(), 0u);
        harness.StepSeconds(4.0);
        EXPECT_TRUE(target->taken.empty());
        if (c.name == "during the summon's wait") {
            EXPECT_EQ(bomber->position(), hidden);
        }
        EXPECT_TRUE(Flying().empty());

        bomber->Fin();
        engine::Object::Destroy(bomber->Owner());
        target->Owner()->SetActive(false);
        harness.StepFrames(1);
        stage->units.clear();
    }
}

}  // namespace
}  // namespace actortest
