// The zone traps that act each charge: the saw cuts only what is inside, the vines' slows follow
// the zones (one per vine, taken back on leaving, on a stun and on recycling), and the eruptors'
// poison is one renewed buff whose strongest source ticks.
#include <gtest/gtest.h>

#include <vector>

#include "battle/traps/Area/SawBlade.h"
#include "battle/traps/Area/SpineVine.h"
#include "battle/traps/Area/VenomEruptor.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "battle/world/Buff/DmgVenom.h"
#include "battle/world/Logic_Battle.h"
#include "engine/render/particles/ParticleSystem.h"

namespace areatest {
namespace {

using Buff::Kind;

class ZoneTrapsTest : public AreaWorld {};

TEST_F(ZoneTrapsTest, TheSawCutsOnlyTheActivatingMonstersInsideItsZoneOncePerCharge) {
    SawBlade* saw = Place<SawBlade>("SawBlade", kSawId, kSawCard, 0.0f);
    ASSERT_NE(saw, nullptr);
    ZoneMonster* left = MakeMonster(-0.5f);
    ZoneMonster* right = MakeMonster(0.5f);
    ZoneMonster* lying = MakeMonster(0.2f);
    lying->alive = false;
    ZoneMonster* away = MakeMonster(3.0f);
    const float charge = 1.0f / saw->data.Get(STAT::AtkSpd);

    // The fresh saw's full counter went off on an empty zone (the monsters came in with the
    // physics step after it); the next cut comes one charge later.
    harness.StepSeconds(charge + 0.1);
    ASSERT_EQ(left->taken.size(), 1u);
    ASSERT_EQ(right->taken.size(), 1u);
    EXPECT_TRUE(lying->taken.empty());
    EXPECT_TRUE(away->taken.empty());
    const GD::DamagableData& cut = left->taken[0];
    EXPECT_FLOAT_EQ(cut.damage, saw->data.damage());
    EXPECT_EQ(cut.attacker.Get(), saw->Owner());
    EXPECT_EQ(cut.fxType, GD::FxType::none);
    EXPECT_EQ(cut.dmgType, GD::DmgType::normal);
    EXPECT_EQ(cut.rangeType, GD::RangeType::melee);

    MoveTo(right, 3.0f);  // walks out
    harness.StepSeconds(charge);
    EXPECT_EQ(left->taken.size(), 2u);
    EXPECT_EQ(right->taken.size(), 1u);
    EXPECT_TRUE(away->taken.empty());
}

TEST_F(ZoneTrapsTest, OverlappingVinesSlowTwiceAndEachTakesBackOnlyItsOwn) {
    SpineVine* west = Place<SpineVine>("SpineVine", kVineId, kVineCard, 0.0f);
    ASSERT_NE(west, nullptr);
    // The second vine's object comes from the pool too (it grows by one).
    SpineVine* east = Place<SpineVine>("SpineVine", kVineId, kVineCard, 1.5f);
    ASSERT_NE(east, nullptr);
    ASSERT_NE(west, east);
    const float power = west->data.Get(STAT::Slow);
    ASSERT_GT(power, 0.0f);

    ZoneMonster* monster = MakeMonster(0.75f);  // where the zones overlap
    harness.StepFrames(1);
    EXPECT_EQ(BuffsOfKind(monster, Kind::Slow).size(), 2u);
    EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Slow), 2.0f * power);
    ASSERT_EQ(west->buffs.size(), 1u);
    ASSERT_EQ(east->buffs.size(), 1u);

    MoveTo(monster, -0.6f);  // leaves the east vine only
    harness.StepFrames(1);
    EXPECT_TRUE(east->buffs.empty());
    ASSERT_EQ(west->buffs.size(), 1u);
    EXPECT_TRUE(Buffs(monster)->HasBuff(west->buffs[0].Get()));
    EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Slow), power);

    // A stun takes the slow back; staying inside does not give it again.
    Logic_Battle::In()->AffectStunToTrap(nullptr, west, 0.5f);
    EXPECT_EQ(west->ai->curState, TrapAI::State::stun);
    EXPECT_TRUE(west->buffs.empty());
    EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Slow), 0.0f);
    harness.StepSeconds(1.0);
    EXPECT_EQ(west->ai->curState, TrapAI::State::idle);
    EXPECT_TRUE(BuffsOfKind(monster, Kind::Slow).empty());

    MoveTo(monster, -3.0f);
    harness.StepFrames(1);
    MoveTo(monster, -0.6f);  // out and in again
    harness.StepFrames(1);
    ASSERT_EQ(west->buffs.size(), 1u);
    EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Slow), power);

    west->Recycle();  // recycling takes its slows along
    EXPECT_TRUE(west->buffs.empty());
    EXPECT_TRUE(BuffsOfKind(monster, Kind::Slow).empty());
    EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Slow), 0.0f);
}

TEST_F(ZoneTrapsTest, AVineSkipsMonstersWithoutBuffsQuietlyAndLogsARefusedSlow) {
    SpineVine* vine = Place<SpineVine>("SpineVine", kVineId, kVineCard, 0.0f);
    ASSERT_NE(vine, nullptr);
    MakeMonster(0.3f, false);
    harness.StepFrames(1);
    EXPECT_TRUE(vine->buffs.empty());
    EXPECT_FALSE(harness.LogLines().Contains(SpineVine::kRefusedSlowLog));

    Buff::BuffBase::UnregisterFactory(Kind::Slow);  // the rules can no longer make the slow
    ZoneMonster* refused = MakeMonster(-0.3f);
    harness.StepFrames(1);
    EXPECT_TRUE(vine->buffs.empty());
    EXPECT_TRUE(BuffsOfKind(refused, Kind::Slow).empty());
    EXPECT_TRUE(harness.LogLines().Contains(SpineVine::kRefusedSlowLog));
}

TEST_F(ZoneTrapsTest, TwoEruptorsGiveOneRenewedPoisonThatTicksWithTheStrongerSource) {
    VenomEruptor* weak = Place<VenomEruptor>("VenomEruptor", kVenomId, kVenomCard, 0.0f, 1, 1);
    VenomEruptor* strong = Place<VenomEruptor>("VenomEruptor", kVenomId, kVenomCard, 1.5f, 1, 3);
    ASSERT_NE(weak, nullptr);
    ASSERT_NE(strong, nullptr);
    ASSERT_GT(strong->data.damage(), weak->data.damage());
    const float duration = weak->data.tblTrap()->skill_opt1;
    const float charge = 1.0f / weak->data.Get(STAT::AtkSpd);
    ASSERT_LT(charge + 0.5f, duration) << "a charge must come before the first poisoning runs out";

    ZoneMonster* monster = MakeMonster(-4.0f);
    harness.StepFrames(1);   // the fresh eruptors' first charges go off on empty zones
    MoveTo(monster, -0.6f);  // into the weak eruptor's zone: poisoned at once, the first tick now
    harness.StepFrames(1);
    ASSERT_EQ(monster->taken.size(), 1u);
    EXPECT_FLOAT_EQ(monster->taken[0].damage, weak->data.damage());
    MoveTo(monster, 0.75f);  // on into the strong one's too, where they overlap
    harness.StepFrames(1);
    ASSERT_EQ(BuffsOfKind(monster, Kind::DmgVenom).size(), 1u);
    auto* venom = dynamic_cast<Buff::DmgVenom*>(BuffsOfKind(monster, Kind::DmgVenom)[0]);
    ASSERT_NE(venom, nullptr);
    EXPECT_EQ(venom->buffers.size(), 2u);  // one source per eruptor

    // Past the next charge: both sources renewed, still one buff, and every tick (still one a
    // second) deals the stronger damage alone.
    harness.StepSeconds(charge + 0.5);
    EXPECT_EQ(BuffsOfKind(monster, Kind::DmgVenom).size(), 1u);
    ASSERT_EQ(venom->buffers.size(), 2u);
    for (const auto& source : venom->buffers)
        EXPECT_GT(source.duration, duration - 1.0f);
    ASSERT_EQ(monster->taken.size(), static_cast<size_t>(charge + 0.5f) + 1);
    for (size_t i = 1; i < monster->taken.size(); ++i) {
        EXPECT_FLOAT_EQ(monster->taken[i].damage, strong->data.damage());
        EXPECT_EQ(monster->taken[i].attacker.Get(), weak->Owner());  // the poison's first giver
    }

    // The venom cloud plays while the eruptor idles and stops, cleared, when it is stunned.
    ASSERT_NE(weak->fxVenom.Get(), nullptr);
    EXPECT_TRUE(weak->fxVenom->IsPlaying());
    Logic_Battle::In()->AffectStunToTrap(nullptr, weak, 1.0f);
    EXPECT_EQ(weak->ai->curState, TrapAI::State::stun);
    EXPECT_TRUE(weak->fxVenom->IsStopped());
}

}  // namespace
}  // namespace areatest
