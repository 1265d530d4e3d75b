// The flame thrower: it fires only at monsters on the side it faces, its flame is mirrored with
// it, a flame burns its zone at the row's tick for the row's time (once when the tick is the
// longer), and a stun, the stage's end or a recycle put the flame out for good.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/traps/Area/Flame.h"
#include "battle/traps/Area/FlameThrower.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/routine/TimedCalls.h"
#include "battle/world/stage/PlainStage.h"

namespace areatest {
namespace {

using TrapAI::State;

using stagetest::PlainStage;

class FlameThrowerTest : public AreaWorld {
protected:
    // On floor 1 the thrower faces right, on floor 0 left (its card flips on even floors).
    FlameThrower* Thrower(int32_t floor, const std::string& trapId = kFlameId) {
        return Place<FlameThrower>("FlameThrower", trapId, kFlameCard, 0.0f, floor);
    }
    // Steps until the thrower's flame is lit; fails the test when it does not within two seconds.
    bool UntilLit(FlameThrower* thrower) {
        return harness.StepUntil(32, [thrower] { return thrower->flame.Get() != nullptr; });
    }
    static bool Pending(const FlameThrower* thrower) {
        return engine::TimedCalls::IsPending(*thrower, FlameThrower::kStopFire) ||
               engine::TimedCalls::IsPending(*thrower, FlameThrower::kOnHitByTick);
    }
};

TEST_F(FlameThrowerTest, ItFiresOnlyAtTheSideItFacesWithTheFlameMirroredAlong) {
    struct Case {
        int32_t floor;
        float monsterX;  // inside the zone either way
        bool fires;
    };
    const Case cases[] = {
        {1, 2.0f, true},    // facing right, monster ahead
        {1, -0.3f, false},  // facing right, monster just behind
        {0, -2.0f, true},   // facing left, monster ahead
        {0, 0.3f, false},   // facing left, monster just behind (to its right)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + ", monster at " + std::to_string(c.monsterX));
        FlameThrower* thrower = Thrower(c.floor);
        ASSERT_NE(thrower, nullptr);
        EXPECT_EQ(thrower->isFacingRight, c.floor == 1);
        ZoneMonster* monster = MakeMonster(c.monsterX);
        harness.StepFrames(1);
        ASSERT_EQ(thrower->targetChecker->targets.size(), 1u);

        if (c.fires) {
            ASSERT_TRUE(UntilLit(thrower));
            auto* flame = dynamic_cast<Flame*>(thrower->flame.Get());
            ASSERT_NE(flame, nullptr);
            const float ahead = thrower->isFacingRight ? 1.0f : -1.0f;
            EXPECT_FLOAT_EQ(flame->localScale().x, ahead);  // mirrored when facing left
            EXPECT_GT(flame->position().x * ahead, 0.0f);   // at the nozzle, in front
            EXPECT_TRUE(flame->fx->IsPlaying());
            EXPECT_EQ(flame->data.owner.Get(), thrower);
        } else {
            harness.StepSeconds(2.0);
            EXPECT_EQ(thrower->flame.Get(), nullptr);
            EXPECT_EQ(thrower->ai->curState, State::idle);
            EXPECT_TRUE(monster->taken.empty());
        }
        thrower->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(FlameThrowerTest, AFlameBurnsItsZoneEveryTickUntilItsTimeIsUpThenTheThrowerRecharges) {
    struct Case {
        const char* trapId;
        int burns;  // ticks within the flame's time, the first at once
    };
    const Case cases[] = {{"t020_long", 10}, {"t020_mid", 4}, {"t020_once", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trapId);
        FlameThrower* thrower = Thrower(1, c.trapId);
        ASSERT_NE(thrower, nullptr);
        ZoneMonster* inside = MakeMonster(2.0f);
        ZoneMonster* behind = MakeMonster(-2.0f);  // outside the zone, which lies in front
        ASSERT_TRUE(UntilLit(thrower));
        EXPECT_FLOAT_EQ(thrower->_dmgPerSec(), thrower->data.damage() / thrower->_duration());

        ASSERT_TRUE(harness.StepUntil(64, [thrower] { return thrower->ai->curState == State::idle; }));
        EXPECT_EQ(thrower->flame.Get(), nullptr);
        EXPECT_EQ(skills->QueueCount("Flame"), 1u);  // the flame went back to its pool
        EXPECT_FALSE(Pending(thrower));
        harness.StepSeconds(0.5);  // recharging: no burn meanwhile
        ASSERT_EQ(inside->taken.size(), static_cast<size_t>(c.burns));
        for (const GD::DamagableData& burn : inside->taken) {
            EXPECT_FLOAT_EQ(burn.damage, thrower->_dmgPerSec() * thrower->_tick());
            EXPECT_EQ(burn.fxType, GD::FxType::burning);
            EXPECT_EQ(burn.attacker.Get(), thrower->Owner());
        }
        EXPECT_TRUE(behind->taken.empty());

        // Charged again, it fires again.
        EXPECT_TRUE(harness.StepUntil(80, [thrower] { return thrower->flame.Get() != nullptr; }));
        thrower->Recycle();
        inside->Owner()->SetActive(false);
        behind->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(FlameThrowerTest, AStunTheStageEndAndARecyclePutTheFlameOutForGood) {
    engine::Object* manager = engine::Object::Create("StageMan");
    manager->AddComponent<StageMan>();
    auto* stage = manager->AddComponent<PlainStage>();
    StageMan::In()->stage = stage;
    Logic_Stage::In()->Init(stage);

    enum class Stop { stun, stageEnd, recycle };
    const std::pair<Stop, const char*> stops[] = {
        {Stop::stun, "stun"}, {Stop::stageEnd, "stage end"}, {Stop::recycle, "recycle"}};
    for (const auto& [stop, name] : stops) {
        SCOPED_TRACE(name);
        FlameThrower* thrower = Thrower(1, "t020_long");
        ASSERT_NE(thrower, nullptr);
        stage->GenerateUnit(thrower);
        ZoneMonster* monster = MakeMonster(2.0f);
        ASSERT_TRUE(UntilLit(thrower));
        harness.StepSeconds(0.5);
        const size_t burnt = monster->taken.size();
        ASSERT_GT(burnt, 0u);

        switch (stop) {
            case Stop::stun:
                Logic_Battle::In()->AffectStunToTrap(nullptr, thrower, 1.0f);
                EXPECT_EQ(thrower->ai->curState, State::stun);
                break;
            case Stop::stageEnd:
                stage->StopAllTraps();
                EXPECT_EQ(thrower->ai->curState, State::die);
                break;
            case Stop::recycle:
                thrower->Recycle();
                break;
        }
        EXPECT_EQ(thrower->flame.Get(), nullptr);
        EXPECT_EQ(skills->QueueCount("Flame"), 1u);
        EXPECT_FALSE(Pending(thrower));

        // Past the flame's own time: nothing burnt since, and nothing brought the trap back.
        harness.StepSeconds(0.9);
        EXPECT_EQ(monster->taken.size(), burnt);
        if (stop == Stop::stageEnd) {
            harness.StepSeconds(4.0);
            EXPECT_EQ(thrower->ai->curState, State::die);
            EXPECT_EQ(thrower->flame.Get(), nullptr);
            EXPECT_EQ(monster->taken.size(), burnt);
        }
        if (stop == Stop::stun) {
            // The stun over, the thrower idles, recharges and fires anew.
            harness.StepSeconds(0.2);
            EXPECT_EQ(thrower->ai->curState, State::idle);
            EXPECT_TRUE(harness.StepUntil(80, [thrower] { return thrower->flame.Get() != nullptr; }));
        }
        if (!thrower->isRecycled) thrower->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

}  // namespace
}  // namespace areatest
