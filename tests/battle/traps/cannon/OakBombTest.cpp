// The barrel's blast: every damageable collider inside its circle on the monsters' layer takes
// one record at once (so a unit with two colliders there takes two), then the bomb is back in its
// pool, also when nothing was there.
#include "battle/traps/Cannon/OakBomb.h"

#include <gtest/gtest.h>

#include "battle/traps/Skill/Skill.h"
#include "battle/traps/cannon/CannonTestWorld.h"

namespace {

class OakBombTest : public cannontest::CannonWorld {
protected:
    // The barrel's order: a bomb of the skill row from the pool, its record, placed at `at`.
    OakBomb* Blast(glm::vec3 at, float damage = cannontest::kDamage) {
        auto* bomb =
            dynamic_cast<OakBomb*>(PoolFactory::GenerateSkill<>("OakBomb", holders->skillHoler.Get()));
        EXPECT_NE(bomb, nullptr);
        if (bomb == nullptr) return nullptr;
        Skill::Data record = Skill::Data::New(cannontest::kBombRow);
        record.damage = damage;
        bomb->Init(record);
        bomb->Activate(at);
        return bomb;
    }
    static size_t Idle() {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Skill>(PoolFactory::SKILL);
        return pool != nullptr ? pool->QueueCount("OakBomb") : 0;
    }
};

TEST_F(OakBombTest, HitsWhatLiesInItsCircleOncePerColliderAndGoesBackToThePool) {
    // Monsters stand on the floor; their collider runs from their feet to 1 unit up.
    guntest::GunMonster* near = MakeMonster(1.0f);
    guntest::GunMonster* twoBoxes = MakeMonster(-0.5f);
    twoBoxes->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.3f), glm::vec2(0.0f, 1.2f));
    guntest::GunMonster* sensed = MakeMonster(0.0f, -1.0f);  // through a trigger collider only
    sensed->Owner()->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    guntest::GunMonster* far = MakeMonster(CannonTemplates::kBlastRadius + 0.5f);
    guntest::GunMonster* otherLayer = MakeMonster(0.3f);
    otherLayer->Owner()->SetLayer(CannonTemplates::kMonsterLayer + 5);
    const size_t idleBefore = Idle();

    OakBomb* bomb = Blast(glm::vec3(0.0f, 0.5f, 0.0f));
    ASSERT_NE(bomb, nullptr);

    ASSERT_EQ(near->taken.size(), 1u);
    const GD::DamagableData& hit = near->taken[0];
    EXPECT_FLOAT_EQ(hit.damage, cannontest::kDamage);
    EXPECT_EQ(hit.attacker.Get(), bomb->Owner());
    EXPECT_EQ(hit.fxType, GD::FxType::none);
    EXPECT_EQ(hit.dmgType, GD::DmgType::normal);
    EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
    EXPECT_TRUE(hit.fxId.empty());
    EXPECT_EQ(twoBoxes->taken.size(), 2u);
    EXPECT_EQ(sensed->taken.size(), 1u);
    EXPECT_TRUE(far->taken.empty());
    EXPECT_TRUE(otherLayer->taken.empty());
    EXPECT_TRUE(bomb->filter().useTriggers);

    EXPECT_FALSE(bomb->Owner()->ActiveSelf());
    EXPECT_EQ(Idle(), idleBefore);  // the one taken is back
    EXPECT_TRUE(bomb->hits.empty());
    harness.StepFrames(5);
    EXPECT_EQ(near->taken.size(), 1u);

    // Over empty ground it goes back all the same.
    OakBomb* empty = Blast(glm::vec3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->Owner()->ActiveSelf());
    EXPECT_EQ(Idle(), idleBefore);
    EXPECT_EQ(near->taken.size(), 1u);
}

}  // namespace
