// The power fan: it blows only at monsters on the side it faces; its wind hits the zone at the
// row's tick for the row's time and spends one use; light monsters are sped up walking with the
// wind and slowed walking against it, heavy ones (from the rules' fan weight up) only take the
// hits; the winds end with the wind, when a monster leaves, on a stun, and for good at the end of
// the battle.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/traps/Push/Fan.h"
#include "battle/traps/Push/PowerFan.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/push/PushTestWorld.h"
#include "battle/world/Buff/Wind.h"
#include "battle/world/Logic_Battle.h"
#include "data/tables/Rules.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/routine/TimedCalls.h"

namespace pushtest {
namespace {

using TrapAI::State;

class PowerFanTest : public PushWorld {
protected:
    // On floor 1 the fan faces right, on floor 0 left.
    PowerFan* MakeFan(int32_t floor = 1) {
        return Place<PowerFan>("PowerFan", kFanId, kFanCard, 0.0f, floor);
    }
    // Steps until the fan's wind blows; fails the test when it does not within two seconds.
    bool UntilBlowing(PowerFan* fan) {
        return harness.StepUntil(32, [fan] { return fan->fan.Get() != nullptr; });
    }
    static bool Pending(const PowerFan* fan) {
        return engine::TimedCalls::IsPending(*fan, PowerFan::kStopFire) ||
               engine::TimedCalls::IsPending(*fan, PowerFan::kOnHitByTick);
    }
    static size_t Winds(const Monster* monster) { return BuffsOfKind(monster, Buff::Kind::Wind).size(); }
};

TEST_F(PowerFanTest, AWindHitsTheZoneEveryTickForItsTimeThenTheFanStopsHavingSpentOneUse) {
    PowerFan* fan = MakeFan();
    ASSERT_NE(fan, nullptr);
    ASSERT_TRUE(fan->isFacingRight);
    const float uses = fan->data.Get(STAT::Ap);
    PushedMonster* behind = MakeMonster(-0.3f);  // in the zone, but behind the fan
    harness.StepSeconds(1.0);
    EXPECT_EQ(fan->fan.Get(), nullptr);  // nobody ahead: no wind
    EXPECT_TRUE(behind->taken.empty());

    PushedMonster* ahead = MakeMonster(2.0f);
    ASSERT_TRUE(UntilBlowing(fan));
    auto* wind = dynamic_cast<Fan*>(fan->fan.Get());
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->fx->IsPlaying());
    EXPECT_FLOAT_EQ(wind->localScale().x, 1.0f);
    EXPECT_EQ(wind->data.owner.Get(), fan);
    EXPECT_FLOAT_EQ(wind->data.duration, 3.0f);
    EXPECT_FLOAT_EQ(wind->data.tick, 0.5f);
    EXPECT_FLOAT_EQ(fan->data.Get(STAT::Ap), uses - 1.0f);

    ASSERT_TRUE(harness.StepUntil(64, [fan] { return StateOf(fan) == State::stop; }));
    EXPECT_EQ(fan->fan.Get(), nullptr);
    EXPECT_EQ(skills->QueueCount("Fan"), 1u);  // the wind went back to its pool
    EXPECT_FALSE(Pending(fan));
    // Hits at 0, 0.5, ... 2.5 s: the stop at 3 s comes first.
    ASSERT_EQ(ahead->taken.size(), 6u);
    ASSERT_EQ(behind->taken.size(), 6u);  // the wind hits the whole zone
    for (const GD::DamagableData& hit : ahead->taken) {
        EXPECT_FLOAT_EQ(hit.damage, fan->data.damage() / 3.0f * 0.5f);
        EXPECT_EQ(hit.fxType, GD::FxType::none);
        EXPECT_EQ(hit.attacker.Get(), fan->Owner());
    }
    EXPECT_EQ(Winds(ahead), 0u);  // the winds ended with the wind

    // Recharged, it blows again.
    EXPECT_TRUE(harness.StepUntil(80, [fan] { return fan->fan.Get() != nullptr; }));
    EXPECT_FLOAT_EQ(fan->data.Get(STAT::Ap), uses - 2.0f);
}

TEST_F(PowerFanTest, OnlyMonstersLighterThanTheFanWeightAreBlown) {
    ASSERT_EQ(Tables::Rules::Db().data.powerFanWeight, 4);
    struct Case {
        float weight;
        bool blown;
    };
    const Case cases[] = {{1.0f, true}, {3.9f, true}, {4.0f, false}, {4.5f, false}, {6.0f, false}};
    PowerFan* fan = MakeFan();
    ASSERT_NE(fan, nullptr);
    std::vector<PushedMonster*> monsters;
    float x = 0.8f;
    for (const Case& c : cases) {
        monsters.push_back(MakeMonster(x, kLandRow, c.weight));
        x += 0.6f;
    }
    ASSERT_TRUE(UntilBlowing(fan));
    harness.StepFrames(2);
    for (size_t i = 0; i < monsters.size(); ++i) {
        SCOPED_TRACE("weight " + std::to_string(cases[i].weight));
        EXPECT_FALSE(monsters[i]->taken.empty());  // every monster takes the hits
        EXPECT_EQ(Winds(monsters[i]), cases[i].blown ? 1u : 0u);
    }
    EXPECT_EQ(fan->buffs.size(), 2u);
    // Blown once: the later ticks give no second wind.
    harness.StepSeconds(1.0);
    EXPECT_EQ(Winds(monsters[0]), 1u);
    EXPECT_EQ(fan->buffs.size(), 2u);
}

TEST_F(PowerFanTest, AMonsterWalkingWithTheWindIsSpedUpAndOneWalkingAgainstItSlowed) {
    const float power = 40.0f;  // the fan's Slow stat at level 1
    for (int32_t floor : {1, 0}) {
        SCOPED_TRACE("fan on floor " + std::to_string(floor));
        PowerFan* fan = MakeFan(floor);
        ASSERT_NE(fan, nullptr);
        ASSERT_FLOAT_EQ(fan->data.Get(STAT::Slow), power);
        const float ahead = fan->isFacingRight ? 1.0f : -1.0f;
        PushedMonster* right = MakeMonster(1.5f * ahead);
        right->facingRight = true;
        PushedMonster* left = MakeMonster(2.5f * ahead);
        left->facingRight = false;
        ASSERT_TRUE(UntilBlowing(fan));
        harness.StepFrames(2);

        PushedMonster* with = fan->isFacingRight ? right : left;
        PushedMonster* against = fan->isFacingRight ? left : right;
        EXPECT_FLOAT_EQ(MonsterBuff(with, STAT::Boost), power);
        EXPECT_FLOAT_EQ(MonsterBuff(with, STAT::Slow), 0.0f);
        EXPECT_FLOAT_EQ(MonsterBuff(against, STAT::Slow), power);
        EXPECT_FLOAT_EQ(MonsterBuff(against, STAT::Boost), 0.0f);
        for (PushedMonster* monster : {with, against}) {
            const std::vector<Buff::BuffBase*> winds = BuffsOfKind(monster, Buff::Kind::Wind);
            ASSERT_EQ(winds.size(), 1u);
            EXPECT_FLOAT_EQ(winds[0]->data.power, power * ahead);  // signed by the fan's facing
            EXPECT_EQ(winds[0]->data.bufTags, Buff::BuffTag::Single);
        }

        // The wind's end takes both back.
        ASSERT_TRUE(harness.StepUntil(64, [fan] { return StateOf(fan) == State::stop; }));
        for (PushedMonster* monster : {with, against}) {
            EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Boost), 0.0f);
            EXPECT_FLOAT_EQ(MonsterBuff(monster, STAT::Slow), 0.0f);
        }
        fan->Recycle();
        Remove(right);
        Remove(left);
        harness.StepFrames(1);
    }
}

TEST_F(PowerFanTest, AMonsterLeavingTheZoneLosesItsWindWhileTheOthersKeepTheirs) {
    PowerFan* fan = MakeFan();
    ASSERT_NE(fan, nullptr);
    PushedMonster* leaving = MakeMonster(1.5f);
    PushedMonster* staying = MakeMonster(2.5f);
    ASSERT_TRUE(UntilBlowing(fan));
    harness.StepFrames(2);
    ASSERT_EQ(Winds(leaving), 1u);
    ASSERT_EQ(Winds(staying), 1u);

    leaving->Owner()->Tf().SetPosition(glm::vec3(8.0f, 0.5f, 0.0f));
    harness.StepFrames(1);
    EXPECT_EQ(Winds(leaving), 0u);
    EXPECT_FLOAT_EQ(MonsterBuff(leaving, STAT::Boost), 0.0f);
    EXPECT_EQ(Winds(staying), 1u);
    EXPECT_EQ(fan->buffs.size(), 1u);
}

TEST_F(PowerFanTest, AStunTheBattlesEndAndARecycleEndTheWindAndItsTicks) {
    PlainStage* stage = MakeStage();
    enum class Stop { stun, die, stageEnd, recycle };
    const std::pair<Stop, const char*> stops[] = {{Stop::stun, "stun"},
                                                  {Stop::die, "stage end stopping the traps"},
                                                  {Stop::stageEnd, "stage ended, traps not stopped"},
                                                  {Stop::recycle, "recycle"}};
    for (const auto& [stop, name] : stops) {
        SCOPED_TRACE(name);
        stage->state = StageBase::State::None;  // not ended yet
        PowerFan* fan = MakeFan();
        ASSERT_NE(fan, nullptr);
        stage->GenerateUnit(fan);
        PushedMonster* monster = MakeMonster(2.0f);
        ASSERT_TRUE(UntilBlowing(fan));
        harness.StepSeconds(0.75);
        const size_t hits = monster->taken.size();
        ASSERT_GT(hits, 0u);
        ASSERT_EQ(Winds(monster), 1u);

        switch (stop) {
            case Stop::stun:
                Logic_Battle::In()->AffectStunToTrap(nullptr, fan, 4.0f);
                EXPECT_EQ(StateOf(fan), State::stun);
                break;
            case Stop::die:
                stage->StopAllTraps();
                EXPECT_EQ(StateOf(fan), State::die);
                break;
            case Stop::stageEnd:
                stage->state = StageBase::State::End;
                break;
            case Stop::recycle:
                fan->Recycle();
                break;
        }
        // Within a tick the wind is gone: no hits since, no pending calls, no winds.
        harness.StepSeconds(0.5);
        const size_t after = monster->taken.size();
        EXPECT_EQ(after, hits);
        EXPECT_EQ(fan->fan.Get(), nullptr);
        EXPECT_EQ(skills->QueueCount("Fan"), 1u);
        EXPECT_FALSE(Pending(fan));
        EXPECT_EQ(Winds(monster), 0u);

        // Past the wind's own time nothing hit again, and nothing brought the fan back to blowing.
        harness.StepSeconds(3.0);
        EXPECT_EQ(monster->taken.size(), after);
        if (stop == Stop::die || stop == Stop::stageEnd) {
            if (stop == Stop::die) {
                EXPECT_EQ(StateOf(fan), State::die);
            }
            fan->ai->Transition(State::idle, true);  // a paralysis running out after the end
            harness.StepSeconds(5.0);
            EXPECT_EQ(fan->fan.Get(), nullptr);
            EXPECT_EQ(monster->taken.size(), after);
        }
        if (stop == Stop::stun) {
            // The stun over, the fan idles, recharges and blows anew.
            ASSERT_TRUE(harness.StepUntil(16, [fan] { return StateOf(fan) == State::idle; }));
            EXPECT_TRUE(harness.StepUntil(80, [fan] { return fan->fan.Get() != nullptr; }));
        }
        if (!fan->isRecycled) fan->Recycle();
        Remove(monster);
        harness.StepFrames(1);
    }
}

TEST_F(PowerFanTest, AFanThatSpentItsLastUseIsDestroyedWhenItsWindEnds) {
    PowerFan* fan = MakeFan();
    ASSERT_NE(fan, nullptr);
    fan->data.Set(STAT::Ap, 1.0f);
    PushedMonster* monster = MakeMonster(2.0f);
    ASSERT_TRUE(UntilBlowing(fan));
    EXPECT_FALSE(fan->isRecycled);  // the last wind still blows its time
    ASSERT_TRUE(harness.StepUntil(64, [fan] { return fan->isRecycled; }));
    EXPECT_EQ(monster->taken.size(), 6u);
    EXPECT_EQ(Winds(monster), 0u);
    EXPECT_FALSE(Pending(fan));
}

}  // namespace
}  // namespace pushtest
