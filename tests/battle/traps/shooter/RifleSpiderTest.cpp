// The rifle spider's aimed shot: damage and slow on its target, nothing for anyone once the target
// is gone (before the shot or in flight), and the turn of its head.
#include "battle/traps/Shooter/RifleSpider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/traps/Shooter/RifleSpiderBullet.h"
#include "battle/traps/shooter/ShooterTestWorld.h"
#include "data/tables/Trap.h"
#include "engine/core/Object.h"

namespace {

using TrapAI::State;

class RifleSpiderTest : public shootertest::ShooterWorld {
protected:
    std::vector<Buff::BuffBase*> Slows(const Monster& monster) const {
        std::vector<Buff::BuffBase*> found;
        for (const auto& entry : monster.battle->buffCon()->buffs)
            if (Buff::BuffBase* buff = entry.Get(); buff != nullptr && buff->kind == Buff::Kind::Slow)
                found.push_back(buff);
        return found;
    }
};

TEST_F(RifleSpiderTest, AShotDamagesItsTargetAndSlowsItByTheStatForBulletOpt1Seconds) {
    RifleSpider* spider = Place<RifleSpider>("RifleSpider", shootertest::kRifleCard, shootertest::kRifleId);
    shootertest::ShotMonster* monster = MakeMonster(3.0f);
    ASSERT_NE(spider, nullptr);
    ASSERT_TRUE(harness.StepUntil(60, [&] { return !monster->taken.empty(); }));

    ASSERT_EQ(monster->taken.size(), 1u);
    EXPECT_FLOAT_EQ(monster->taken[0].damage, spider->data.damage());
    EXPECT_EQ(monster->taken[0].rangeType, GD::RangeType::range);
    const std::vector<Buff::BuffBase*> slows = Slows(*monster);
    ASSERT_EQ(slows.size(), 1u);
    EXPECT_FLOAT_EQ(slows[0]->data.power, spider->data.Get(STAT::Slow));
    EXPECT_GT(slows[0]->data.power, 0.0f);
    // Just landed: close to the row's full time left.
    EXPECT_NEAR(slows[0]->data.duration, spider->data.tblTrap()->bulletOpt1, kStep);
    EXPECT_TRUE(Flying().empty());  // the shot recycled itself on its hit
}

TEST_F(RifleSpiderTest, AShotWhoseTargetDiedInFlightHurtsNobodyAndIsGone) {
    // The shipped shot disappears with its target; the other keeps flying to where the target
    // stood and hits whatever it touches there, which must not count against the dead target.
    for (const char* trapId : {shootertest::kRifleId, shootertest::kRifleKeepId}) {
        SCOPED_TRACE(trapId);
        RifleSpider* spider = Place<RifleSpider>("RifleSpider", shootertest::kRifleCard, trapId);
        ASSERT_NE(spider, nullptr);
        shootertest::ShotMonster* target = MakeMonster(4.0f);
        shootertest::ShotMonster* bystander = MakeMonster(40.0f);  // out of the zone
        ASSERT_TRUE(harness.StepUntil(60, [&] { return !Flying().empty(); }));

        target->alive = false;
        MoveTo(bystander, 4.0f);   // into the shot's road, where the dead target stands
        harness.StepSeconds(0.5);  // less than a recharge: no second shot
        EXPECT_TRUE(target->taken.empty());
        EXPECT_TRUE(bystander->taken.empty());
        EXPECT_TRUE(Slows(*bystander).empty());
        EXPECT_TRUE(Flying().empty());

        // The next case starts alone.
        spider->Recycle();
        target->Owner()->SetActive(false);
        bystander->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(RifleSpiderTest, ATargetDeadBeforeTheShotSendsTheSpiderBackToIdleWithoutFiring) {
    RifleSpider* spider = Place<RifleSpider>("RifleSpider", shootertest::kRifleCard, shootertest::kRifleId);
    shootertest::ShotMonster* monster = MakeMonster(3.0f);
    ASSERT_NE(spider, nullptr);
    ASSERT_TRUE(StepUntilState(*spider, State::attack));

    monster->alive = false;
    harness.StepSeconds(0.3);  // past the attack's shot event
    EXPECT_EQ(spider->ai->curState, State::idle);
    EXPECT_TRUE(Flying().empty());
    harness.StepSeconds(2.0);
    EXPECT_TRUE(monster->taken.empty());
}

TEST_F(RifleSpiderTest, TheHeadTurnsToTheTargetPlusANinetyDegreeOffsetWhenTheAttackStarts) {
    for (float dx : {3.0f, -2.5f}) {
        SCOPED_TRACE(dx);
        RifleSpider* spider =
            Place<RifleSpider>("RifleSpider", shootertest::kRifleCard, shootertest::kRifleId);
        ASSERT_NE(spider, nullptr);
        shootertest::ShotMonster* monster = MakeMonster(dx);
        ASSERT_TRUE(StepUntilState(*spider, State::attack));

        const engine::Object* head = spider->headTrf.Get();
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(head->IsChildOf(spider->Owner()));
        const glm::vec3 from = head->Tf().Position();
        const glm::vec3 to = monster->position();
        const float expected = std::atan2(to.y - from.y, to.x - from.x) + glm::radians(90.0f);
        const glm::vec3 axis = head->Tf().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(axis.x, std::cos(expected), 1e-4f);
        EXPECT_NEAR(axis.y, std::sin(expected), 1e-4f);

        spider->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

}  // namespace
