// The stun strike: its monster's live target takes a share of the monster's attack and a timed
// paralysis, a trap the strike destroys is not paralysed, and without a target the unit only goes
// back to its pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillUnitWorld.h"
#include "battle/world/SkillUnit/StunHit.h"

namespace skillunittest {
namespace {

constexpr const char* kStun = "sk_m211_stun";  // prefabName "StunHit"

// The strike as its template makes it, with its monster's target given by the test.
class AimedStunHit : public StunHit {
public:
    static inline engine::Ref<Trap> aim;

protected:
    Trap* TargetOf(const Monster& /*monster*/) const override { return aim.Get(); }
};

class StunHitTest : public SkillUnitWorld {
protected:
    static constexpr const char* kAimed = "AimedStunHit";

    StunHitTest() {
        engine::Templates::Get().Register(std::string("Prefabs/Battle/Skill/") + kAimed,
                                          [](engine::Object& root) { root.AddComponent<AimedStunHit>(); });
        AimedStunHit::aim = nullptr;
        Preload<Skill>(PoolFactory::SKILL, kAimed);
    }
    ~StunHitTest() override { AimedStunHit::aim = nullptr; }
};

TEST_F(StunHitTest, DamagesAndParalysesTheTargetUnlessTheHitDestroysIt) {
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "the trap dies of the hit" : "the trap stands");
        SkillMonster* monster = MakeMonster("m211", glm::vec3(0.0f), 100.0f, 100.0f, 10.0f);
        HitTrap* trap = MakeTrap(glm::vec3(1.0f, 0.0f, 0.0f), 0);
        trap->diesOfHit = dies;
        AimedStunHit::aim = trap;

        auto* strike = Cast<StunHit>(kAimed, Record(kStun, monster, 150, 2.5f), monster->position());
        ASSERT_NE(strike, nullptr);
        ASSERT_EQ(trap->hits.size(), 1u);
        EXPECT_FLOAT_EQ(trap->hits[0].damage, 15.0f);  // attack 10 x 150 %
        EXPECT_EQ(trap->hits[0].attacker.Get(), strike->Owner());
        EXPECT_EQ(trap->hits[0].fxType, GD::FxType::normal);
        EXPECT_EQ(trap->hits[0].rangeType, GD::RangeType::range);
        const std::vector<Buff::Data>& taken = buffs[trap]->taken;
        if (dies) {
            EXPECT_TRUE(taken.empty());
        } else {
            ASSERT_EQ(taken.size(), 1u);
            EXPECT_EQ(taken[0].kind, Buff::Kind::Paralysis);
            EXPECT_EQ(taken[0].bufTags, Buff::BuffTag::Timeout);
            EXPECT_FLOAT_EQ(taken[0].duration, 2.5f);
            EXPECT_EQ(taken[0].target.Get(), trap);
        }
        EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, kAimed), 1u);
    }
}

TEST_F(StunHitTest, WithoutALiveTargetOnlyRecycles) {
    SkillMonster* monster = MakeMonster("m211", glm::vec3(0.0f));
    ASSERT_NE(Cast<StunHit>(kAimed, Record(kStun, monster, 150, 2.5f), glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, kAimed), 1u);

    HitTrap* gone = MakeTrap(glm::vec3(1.0f, 0.0f, 0.0f), 0);
    gone->alive = false;
    AimedStunHit::aim = gone;
    ASSERT_NE(Cast<StunHit>(kAimed, Record(kStun, monster, 150, 2.5f), glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(gone->hits.empty());
    EXPECT_TRUE(buffs[gone]->taken.empty());
    EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, kAimed), 1u);
}

}  // namespace
}  // namespace skillunittest
