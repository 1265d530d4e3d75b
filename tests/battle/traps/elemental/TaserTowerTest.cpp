// The taser tower's shot: it strikes the nearest monsters of its zone, as many as its row's strike
// count (at least one), skipping those gone before its event; each bolt hurts and stuns its
// target and goes back to its pool; nothing strikes once the stage has ended, even from a bolt
// already placed.
#include "battle/traps/Elemental/TaserTower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Elemental/TaserLightning.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/elemental/ElementalTestWorld.h"
#include "battle/world/Fsm/StateDatas.h"

namespace {

using elementaltest::ElementalMonster;
using TrapAI::State;

class TaserTowerTest : public elementaltest::ElementalWorld {
protected:
    // The tower hangs at the ceiling over x = 0; four monsters below it, nearest first.
    void SetUpShot(int32_t mgLv) {
        tower =
            MakeTrap<TaserTower>(elementaltest::kTaser, "TaserTower", {0.0f, elementaltest::kCeiling}, mgLv);
        ASSERT_NE(tower, nullptr);
        for (float x : {0.4f, -1.0f, 1.6f, -2.5f})
            monsters.push_back(MakeMonster(x));
    }
    // Steps until the first bolt lands, then a frame more: every bolt of one shot lands together.
    std::vector<bool> StruckOnce() {
        EXPECT_TRUE(harness.StepUntil(48, [&] {
            for (const ElementalMonster* monster : monsters)
                if (!monster->taken.empty()) return true;
            return false;
        }));
        harness.StepFrames(1);
        std::vector<bool> struck;
        for (const ElementalMonster* monster : monsters) {
            EXPECT_LE(monster->taken.size(), 1u);
            struck.push_back(!monster->taken.empty());
        }
        return struck;
    }

    TaserTower* tower = nullptr;
    std::vector<ElementalMonster*> monsters;
};

TEST_F(TaserTowerTest, AShotStrikesTheNearestMonstersUpToTheRowsCountAndAtLeastOne) {
    struct Case {
        int32_t mgLv;
        std::vector<bool> struck;
    };
    const Case cases[] = {
        {1, {true, true, true, false}},    // skill_opt2 3
        {2, {true, false, false, false}},  // skill_opt2 0: still one
        {3, {true, true, false, false}},   // skill_opt2 2.5, cut to 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("merge level " + std::to_string(c.mgLv));
        SetUpShot(c.mgLv);
        EXPECT_EQ(StruckOnce(), c.struck);
        tower->Recycle();
        for (ElementalMonster* monster : monsters)
            engine::Object::Destroy(monster->Owner());
        monsters.clear();
        harness.StepFrames(1);
    }
}

TEST_F(TaserTowerTest, ABoltHurtsAndStunsItsTargetForTheTowersStunThenGoesBackToItsPool) {
    SetUpShot(2);  // one strike
    ElementalMonster* resistant = monsters[0];
    (*resistant->battle->stats)[STAT::StunResist] = 40.0f;
    const size_t idleBolts = IdleSkills("TaserLightning");
    ASSERT_EQ(StruckOnce(), (std::vector<bool>{true, false, false, false}));

    ASSERT_EQ(resistant->taken.size(), 1u);
    EXPECT_FLOAT_EQ(resistant->taken[0].damage, 10.0f);
    EXPECT_EQ(resistant->taken[0].fxType, GD::FxType::none);
    EXPECT_EQ(resistant->taken[0].rangeType, GD::RangeType::melee);
    ASSERT_EQ(resistant->requests.size(), 1u);
    EXPECT_EQ(resistant->requests[0].state, Fsm::State::Stun);
    const auto* stun = dynamic_cast<const Fsm::StunData*>(resistant->requests[0].data.get());
    ASSERT_NE(stun, nullptr);
    EXPECT_FLOAT_EQ(stun->duration, elementaltest::kStun * 0.6f);

    harness.StepSeconds(TaserLightning::kEndTime);
    EXPECT_EQ(IdleSkills("TaserLightning"), idleBolts);  // the bolt is back
}

TEST_F(TaserTowerTest, MonstersGoneBeforeTheEventAreSkippedAndNoLiveTargetMeansNoStrike) {
    SetUpShot(1);  // three strikes
    ASSERT_TRUE(StepUntilState(*tower, State::attack));
    ASSERT_EQ(tower->_cTargets.size(), 4u);
    monsters[1]->alive = false;  // dies before the event: the fourth is struck in its place
    EXPECT_EQ(StruckOnce(), (std::vector<bool>{true, false, true, true}));

    // Next shot: every target gone between the choice and the event.
    ASSERT_TRUE(StepUntilState(*tower, State::idle));
    ASSERT_TRUE(StepUntilState(*tower, State::attack));
    const size_t idleBolts = IdleSkills("TaserLightning");
    for (ElementalMonster* monster : monsters)
        monster->alive = false;
    harness.StepSeconds(1.0);
    EXPECT_EQ(IdleSkills("TaserLightning"), idleBolts);  // none taken out
}

TEST_F(TaserTowerTest, TheStageEndingMidAttackOrWithABoltOutStrikesNobody) {
    for (const bool boltOut : {false, true}) {
        SCOPED_TRACE(boltOut ? "a bolt already placed" : "before the tower's event");
        stage->state = StageBase::State::Play;
        SetUpShot(1);
        if (boltOut) {
            const size_t idle = IdleSkills("TaserLightning");
            ASSERT_TRUE(harness.StepUntil(48, [&] { return IdleSkills("TaserLightning") < idle; }));
        } else {
            ASSERT_TRUE(StepUntilState(*tower, State::attack));
        }
        stage->state = StageBase::State::End;
        stage->StopAllTraps();
        harness.StepSeconds(3.0);
        EXPECT_EQ(tower->ai->curState, State::die);
        for (const ElementalMonster* monster : monsters) {
            EXPECT_TRUE(monster->taken.empty());
            EXPECT_TRUE(monster->requests.empty());
        }
        tower->Recycle();
        for (ElementalMonster* monster : monsters)
            engine::Object::Destroy(monster->Owner());
        monsters.clear();
        harness.StepFrames(1);
    }
}

}  // namespace
