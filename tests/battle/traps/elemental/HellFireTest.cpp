// The hell fire's flame: it burns every monster of its zone for a tick's share of the damage (2.5
// per tick for damage 10 over 2 s at 0.5 s ticks) until its time is up, then the trap recharges;
// a stun, the stage's end (with or without the trap being stopped) or a recycle put the flame out
// at once and for good.
#include "battle/traps/Elemental/HellFire.h"

#include <gtest/gtest.h>

#include <utility>

#include "battle/traps/Elemental/HellFireFlame.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/elemental/ElementalTestWorld.h"
#include "battle/world/Logic_Battle.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/routine/TimedCalls.h"

namespace {

using elementaltest::ElementalMonster;
using TrapAI::State;

class HellFireTest : public elementaltest::ElementalWorld {
protected:
    HellFire* MakeFire() {
        return MakeTrap<HellFire>(elementaltest::kFire, "HellFire", {0.0f, elementaltest::kCeiling});
    }
    bool UntilLit(const HellFire& fire) {
        return harness.StepUntil(32, [&] { return fire.flame.Get() != nullptr; });
    }
    static bool Pending(const HellFire& fire) {
        return engine::TimedCalls::IsPending(fire, HellFire::kStopFire) ||
               engine::TimedCalls::IsPending(fire, HellFire::kOnHitByTick);
    }
};

TEST_F(HellFireTest, AFlameBurnsItsZoneEveryTickForTheFlamesTimeThenTheTrapRecharges) {
    HellFire* fire = MakeFire();
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->dmgPerSec(), 5.0f);
    ElementalMonster* below = MakeMonster(0.3f);
    ElementalMonster* aside = MakeMonster(2.5f);  // outside the tile-wide zone
    ASSERT_TRUE(UntilLit(*fire));
    auto* flame = dynamic_cast<HellFireFlame*>(fire->flame.Get());
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->fx->IsPlaying());
    EXPECT_EQ(flame->data.owner.Get(), fire);
    EXPECT_FLOAT_EQ(flame->data.damage, 5.0f);
    EXPECT_FLOAT_EQ(flame->position().y, fire->flameHolder->Tf().Position().y);

    ASSERT_TRUE(StepUntilState(*fire, State::idle));
    EXPECT_EQ(fire->flame.Get(), nullptr);
    EXPECT_EQ(IdleSkills("HellFireFlame"), 1u);
    EXPECT_FALSE(flame->fx->IsPlaying());
    EXPECT_FALSE(Pending(*fire));
    harness.StepSeconds(0.25);  // recharging: no burn meanwhile

    ASSERT_EQ(below->taken.size(), 4u);  // at 0, 0.5, 1 and 1.5 s: 10 in all
    for (const GD::DamagableData& burn : below->taken) {
        EXPECT_FLOAT_EQ(burn.damage, 2.5f);
        EXPECT_EQ(burn.fxType, GD::FxType::burning);
        EXPECT_EQ(burn.rangeType, GD::RangeType::melee);
        EXPECT_EQ(burn.attacker.Get(), fire->Owner());
    }
    EXPECT_TRUE(aside->taken.empty());
    EXPECT_TRUE(UntilLit(*fire));  // charged again, it breathes again
}

TEST_F(HellFireTest, AStunTheStageEndAndARecyclePutTheFlameOutForGood) {
    enum class Stop { stun, stopped, stageEndOnly, recycle };
    const std::pair<Stop, const char*> stops[] = {{Stop::stun, "stun"},
                                                  {Stop::stopped, "stage end, traps stopped"},
                                                  {Stop::stageEndOnly, "stage end, trap not stopped"},
                                                  {Stop::recycle, "recycle"}};
    for (const auto& [stop, name] : stops) {
        SCOPED_TRACE(name);
        stage->state = StageBase::State::Play;
        HellFire* fire = MakeFire();
        ASSERT_NE(fire, nullptr);
        ElementalMonster* monster = MakeMonster(0.3f);
        ASSERT_TRUE(UntilLit(*fire));
        harness.StepSeconds(0.5);
        size_t burnt = monster->taken.size();
        ASSERT_GT(burnt, 0u);

        switch (stop) {
            case Stop::stun:
                Logic_Battle::In()->AffectStunToTrap(nullptr, fire, 1.0f);
                EXPECT_EQ(fire->ai->curState, State::stun);
                break;
            case Stop::stopped:
                stage->state = StageBase::State::End;
                stage->StopAllTraps();
                EXPECT_EQ(fire->ai->curState, State::die);
                break;
            case Stop::stageEndOnly:
                stage->state = StageBase::State::End;
                harness.StepSeconds(0.5);  // the next tick finds the stage over: at most that one burns
                burnt = monster->taken.size();
                break;
            case Stop::recycle:
                fire->Recycle();
                break;
        }
        EXPECT_EQ(fire->flame.Get(), nullptr);
        EXPECT_EQ(IdleSkills("HellFireFlame"), 1u);
        EXPECT_FALSE(Pending(*fire));

        // Past the flame's own time: nothing burnt since, and nothing brought the trap back.
        harness.StepSeconds(0.9);
        EXPECT_EQ(monster->taken.size(), burnt);
        if (stop == Stop::stun) {
            // The stun over (1 s), the trap idles, recharges and breathes anew.
            harness.StepSeconds(0.2);
            EXPECT_EQ(fire->ai->curState, State::idle);
            EXPECT_TRUE(UntilLit(*fire));
        } else if (stop != Stop::recycle) {
            harness.StepSeconds(3.0);
            EXPECT_EQ(monster->taken.size(), burnt);
            EXPECT_EQ(fire->flame.Get(), nullptr);
            EXPECT_EQ(fire->ai->curState, stop == Stop::stopped ? State::die : State::attack);
        }
        if (!fire->isRecycled) fire->Recycle();
        engine::Object::Destroy(monster->Owner());
        harness.StepFrames(1);
    }
}

}  // namespace
