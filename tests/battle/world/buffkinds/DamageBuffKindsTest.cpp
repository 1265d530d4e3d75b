// Poison, the treasure curse and the trap paralysis: the strongest poison source hurts, sources
// expire one by one, the curse hurts in tenths of its tick, and a paralysed trap returns to idle
// only while it can still act.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "battle/world/Buff/DmgVenom.h"
#include "battle/world/Buff/Paralysis.h"
#include "battle/world/buffkinds/BuffKindsWorld.h"

namespace buffkindstest {
namespace {

using Buff::Kind;
using ::testing::ElementsAre;

Buff::DmgVenom* Venom(BuffContainer* buffs) {
    return dynamic_cast<Buff::DmgVenom*>(buffs->GetBuff(Kind::DmgVenom));
}

TEST_F(BuffKindsWorld, VenomHurtsWithTheStrongestSourceOnly) {
    MakeMonster();
    // The 15-source runs out after 2.5 s, the 10-source after 5 s; one tick a second.
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 15.0f, 2.5f, trapB, 1.0f));
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 10.0f, 5.0f, trapA, 1.0f));
    Buff::DmgVenom* venom = Venom(monsterBuffs);
    ASSERT_NE(venom, nullptr);
    EXPECT_EQ(venom->buffers.size(), 2u);
    EXPECT_FLOAT_EQ(venom->data.duration, 5.0f);
    EXPECT_THAT(look->toggles, ElementsAre(true));

    harness.StepSeconds(4.5);
    EXPECT_THAT(Damages(), ElementsAre(15.0f, 15.0f, 15.0f, 10.0f, 10.0f));
    EXPECT_FLOAT_EQ(hits[0].at, 0.0f);  // the first at once
    EXPECT_EQ(hits[0].attacker, trapB->Owner());
    EXPECT_EQ(hits[3].attacker, trapB->Owner());  // the hit names the buff's giver
    EXPECT_EQ(hits[0].dmgType, GD::DmgType::normal);
    ASSERT_EQ(venom->buffers.size(), 1u);
    EXPECT_EQ(venom->buffers[0].user.Get(), trapA);

    harness.StepSeconds(1.0);
    EXPECT_EQ(Venom(monsterBuffs), nullptr);
    EXPECT_THAT(look->toggles, ElementsAre(true, false));
}

TEST_F(BuffKindsWorld, RenewedVenomKeepsTheHigherDamageAndTakesTheNewDuration) {
    MakeMonster();
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 15.0f, 2.0f, trapA, 1.0f));
    harness.StepSeconds(0.5);
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 10.0f, 4.0f, trapA, 1.0f));
    Buff::DmgVenom* venom = Venom(monsterBuffs);
    ASSERT_NE(venom, nullptr);
    ASSERT_EQ(venom->buffers.size(), 1u);
    EXPECT_FLOAT_EQ(venom->buffers[0].power, 15.0f);
    EXPECT_FLOAT_EQ(venom->buffers[0].duration, 4.0f);
    EXPECT_FLOAT_EQ(venom->data.duration, 4.0f);  // the longer of 1.5 left and 4

    harness.StepSeconds(3.0);
    EXPECT_THAT(Damages(), ElementsAre(15.0f, 15.0f, 15.0f, 15.0f));
}

// A source renewed with less time than the buff has left: the buff ends with its last source
// instead of ticking on with no source to read.
TEST_F(BuffKindsWorld, VenomEndsWithItsLastSource) {
    MakeMonster();
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 10.0f, 5.0f, trapA, 1.0f));
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 10.0f, 0.5f, trapA, 1.0f));
    Buff::DmgVenom* venom = Venom(monsterBuffs);
    ASSERT_NE(venom, nullptr);
    EXPECT_FLOAT_EQ(venom->data.duration, 5.0f);

    harness.StepSeconds(0.6);
    EXPECT_EQ(Venom(monsterBuffs), nullptr);
    EXPECT_THAT(look->toggles, ElementsAre(true, false));
    harness.StepSeconds(2.0);
    EXPECT_THAT(Damages(), ElementsAre(10.0f));
}

TEST_F(BuffKindsWorld, VenomWithoutPowerHurtsNobody) {
    MakeMonster();
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 0.0f, 2.0f, trapA, 0.5f));
    harness.StepSeconds(1.2);
    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(Venom(monsterBuffs)->CurrentDamage(), 0.0f);
}

TEST_F(BuffKindsWorld, CurseTakesPowerEveryTickInTenParts) {
    auto* carrier = engine::Object::Create("carrier")->AddComponent<HitTarget>();
    carrier->hits = &hits;
    carrier->clock = &clock->now;
    auto* buffs = carrier->Owner()->AddComponent<BuffContainer>();
    auto* unit = carrier->Owner()->AddComponent<BuffedMonster>();
    buffs->Init(unit);
    Actor* treasure = trapA;
    // No Timeout: the treasure takes the curse back when its carrier dies.
    Buff::BuffBase* curse =
        buffs->TakeBuff(Record(Kind::DmgTr, carrier, 30.0f, 0.0f, treasure, 1.0f, Buff::BuffTag::None));
    ASSERT_NE(curse, nullptr);

    harness.StepSeconds(0.095);
    EXPECT_TRUE(hits.empty());   // the first part comes a tenth of a tick in
    harness.StepSeconds(0.925);  // 1.02 s in all
    ASSERT_EQ(hits.size(), 10u);
    for (const Hit& hit : hits) {
        EXPECT_FLOAT_EQ(hit.damage, 3.0f);
        EXPECT_EQ(hit.dmgType, GD::DmgType::userSkill);
        EXPECT_EQ(hit.attacker, treasure->Owner());
    }
    EXPECT_NEAR(hits[0].at, 0.1f, 0.002f);
    EXPECT_NEAR(hits[9].at, 1.0f, 0.012f);

    curse->Remove();
    harness.StepSeconds(0.5);
    EXPECT_EQ(hits.size(), 10u);
}

// A hit that kills the target takes the buff off inside its own damage step (the dying monster
// empties its buffs, the carrier's treasure takes its curse back): the step ends there, for good.
TEST_F(BuffKindsWorld, DamageBuffsRemovedByTheirOwnHitStopCleanly) {
    MakeMonster();
    monster->onHit = [this] { monsterBuffs->CleanBuffs(); };
    monsterBuffs->TakeBuff(Record(Kind::DmgVenom, monster, 10.0f, 5.0f, trapA, 0.5f));
    EXPECT_EQ(Venom(monsterBuffs), nullptr);

    auto* carrier = engine::Object::Create("carrier")->AddComponent<HitTarget>();
    carrier->hits = &hits;
    carrier->clock = &clock->now;
    auto* buffs = carrier->Owner()->AddComponent<BuffContainer>();
    buffs->Init(carrier->Owner()->AddComponent<BuffedMonster>());
    carrier->onHit = [buffs] { buffs->CleanBuffs(); };
    buffs->TakeBuff(Record(Kind::DmgTr, carrier, 30.0f, 0.0f, trapB, 1.0f, Buff::BuffTag::None));

    harness.StepSeconds(2.0);
    EXPECT_EQ(hits.size(), 2u);  // one poison hit at once, one curse part after 0.1 s
    EXPECT_EQ(buffs->GetBuff(Kind::DmgTr), nullptr);
}

TEST_F(BuffKindsWorld, ParalysisStunsTheTrapAndReturnsItToIdleOnlyWhileItCanAct) {
    struct Case {
        const char* name;
        float hpAtEnd;
        bool backToIdle;
    };
    const Case cases[] = {{"still standing", 40.0f, true}, {"destroyed while stunned", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTrap();
        Buff::BuffBase* buff = trapBuffs->TakeBuff(Record(Kind::Paralysis, trap, 0.0f, 0.5f));
        ASSERT_NE(buff, nullptr);
        ASSERT_EQ(trapAI->forced.size(), 1u);
        EXPECT_EQ(trapAI->forced[0].state, TrapAI::State::stun);
        EXPECT_TRUE(trapAI->forced[0].force);

        trap->data.Set(STAT::Hp, c.hpAtEnd);
        harness.StepSeconds(0.6);
        EXPECT_EQ(trapBuffs->GetBuff(Kind::Paralysis), nullptr);
        ASSERT_EQ(trapAI->forced.size(), c.backToIdle ? 2u : 1u);
        if (c.backToIdle) {
            EXPECT_EQ(trapAI->forced[1].state, TrapAI::State::idle);
            EXPECT_TRUE(trapAI->forced[1].force);
        }
    }
}

}  // namespace
}  // namespace buffkindstest
