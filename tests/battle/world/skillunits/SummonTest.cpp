// The summoning skill: count monsters of the named row at the summoner, as strong as the
// summoner's level on the stage, registered and thrown in a fan whose last throw is 3.25 to the
// right; the unit then goes back to its pool.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SkillUnitWorld.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/SkillUnit/Summon.h"
#include "data/tables/Monster.h"

namespace skillunittest {
namespace {

constexpr const char* kSummonSkill = "sk_mon_summon";  // prefabName "Summon"

class SummonTest : public SkillUnitWorld {
protected:
    SummonTest() {
        // A summoned kind drawn smaller than its template, so the scale is seen to come from it.
        auto& rows = const_cast<Tables::MonsterDataSet&>(Tables::Monster::Db()).data;
        Tables::Monster::Data row = *rows.Find("m101");
        row.prefabSize = 0.8f;
        rows.Set("m101", row);
        stage->levels = {{"m121", 4}, {"m101", 1}};
    }

    std::vector<SkillMonster*> Summoned(const SkillMonster* summoner) const {
        std::vector<SkillMonster*> out;
        for (const engine::Ref<Unit>& unit : stage->units) {
            auto* monster = dynamic_cast<SkillMonster*>(unit.Get());
            if (monster != nullptr && monster != summoner) out.push_back(monster);
        }
        return out;
    }
};

TEST_F(SummonTest, ThrowsEachSummonAtItsPlaceInTheFan) {
    struct Case {
        int32_t count;
        std::vector<float> throwsX;
    };
    const Case cases[] = {
        {0, {}},
        {1, {3.25f}},
        {2, {0.0f, 3.25f}},
        {3, {-1.0833333f, 1.0833333f, 3.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        stage->units.clear();
        SkillMonster* summoner = MakeMonster("m121", glm::vec3(2.0f, 4.0f, 0.0f));
        Skill::Data record = Record(kSummonSkill, summoner, c.count);
        record.OptString = "m101";
        auto* summon = Cast<Summon>("Summon", record, summoner->position());
        ASSERT_NE(summon, nullptr);

        const std::vector<SkillMonster*> summoned = Summoned(summoner);
        ASSERT_EQ(summoned.size(), c.throwsX.size());
        for (size_t i = 0; i < summoned.size(); ++i) {
            SCOPED_TRACE(i);
            SkillMonster* monster = summoned[i];
            EXPECT_EQ(monster->id, "m101");
            EXPECT_TRUE(monster->IsActivating());
            EXPECT_EQ(monster->position(), glm::vec3(2.0f, 4.0f, 0.0f));
            EXPECT_FLOAT_EQ(monster->localScale().x, 0.8f);
            MonsterStat& stats = *monster->battle->stats;
            EXPECT_EQ(stats.MonsterId(), "m101");
            EXPECT_EQ(stats.Lv(), 4);  // the summoner's level, not the summoned kind's 1
            EXPECT_GT(stats.stats.Get(STAT::MaxHp), 0.0f);
            EXPECT_FLOAT_EQ(stats.stats.Get(STAT::Hp), stats.stats.Get(STAT::MaxHp));
            ASSERT_EQ(monster->requests.size(), 1u);
            EXPECT_EQ(monster->requests[0].state, Fsm::State::Explode);
            auto* thrown = dynamic_cast<Fsm::ExplodeData*>(monster->requests[0].data.get());
            ASSERT_NE(thrown, nullptr);
            EXPECT_FLOAT_EQ(thrown->duration, 0.5f);
            EXPECT_NEAR(thrown->power.x, c.throwsX[i], 1e-5f);
            EXPECT_FLOAT_EQ(thrown->power.y, summon->jumpPower);
        }
        EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, "Summon"), 1u);  // recycled itself
    }
}

TEST_F(SummonTest, SummonsNothingForAnUnknownKindOrAnOwnerThatIsNoMonster) {
    SkillMonster* summoner = MakeMonster("m121", glm::vec3(0.0f));
    Skill::Data unknown = Record(kSummonSkill, summoner, 2);
    unknown.OptString = "m_none";
    ASSERT_NE(Cast<Summon>("Summon", unknown, glm::vec3(0.0f)), nullptr);

    HitTrap* notAMonster = MakeTrap(glm::vec3(0.0f), 0);
    Skill::Data byTrap = Record(kSummonSkill, notAMonster, 2);
    byTrap.OptString = "m101";
    ASSERT_NE(Cast<Summon>("Summon", byTrap, glm::vec3(0.0f)), nullptr);

    EXPECT_TRUE(Summoned(summoner).empty());
    EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, "Summon"), 1u);
}

}  // namespace
}  // namespace skillunittest
