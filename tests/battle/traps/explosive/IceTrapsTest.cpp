// The ice mine and the ice bomb: who is frozen for how long and who gets the freeze buff, the ice
// mine's fuse and stun, and the ice bomb bursting once, a frame after it is built, off its tile and
// the stage's units.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/traps/Explosive/IceBomb.h"
#include "battle/traps/Explosive/IceMine.h"
#include "battle/traps/explosive/ExplosiveWorld.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Battle.h"
#include "engine/core/Object.h"

namespace explosivetest {
namespace {

using TrapAI::State;

class IceTrapsTest : public ExplosiveWorld {
protected:
    IceMine* PlaceIceMine(float x = 0.0f) { return Place<IceMine>("IceMine", kIceMineId, kIceMineCard, x); }
    bool StageLists(const Trap* trap) const {
        const auto listed = [trap](const auto& list) {
            return std::any_of(list.begin(), list.end(), [trap](const auto& entry) { return entry.GetEvenIfDead() == trap; });
        };
        return listed(stage->units) || listed(stage->cUnit.traps);
    }
};

TEST_F(IceTrapsTest, TheIceMineFreezesByItsStatAndTheRulesAddTheResistedFreezeAndBuff) {
    // FrozenResist -> the rules' second freeze and the buff (none at 100, nor for an immune one);
    // the mine's own freeze is always the full 2.5 s.
    struct Case {
        const char* name;
        float resist;
        bool immune;
        float ruled;  // 0: no second freeze and no buff
    };
    const std::vector<Case> cases{
        {"no resist", 0.0f, false, 2.5f},
        {"resist 40", 40.0f, false, 1.5f},
        {"resist 100", 100.0f, false, 0.0f},
        {"immune", 0.0f, true, 0.0f},
    };
    IceMine* mine = PlaceIceMine();
    ASSERT_NE(mine, nullptr);
    std::vector<BlastMonster*> monsters;
    for (size_t i = 0; i < cases.size(); ++i) {
        BlastMonster* monster = MakeMonster(-0.6f + 0.4f * static_cast<float>(i));
        SetStat(monster, STAT::FrozenResist, cases[i].resist);
        monster->status()->isCCImmune = cases[i].immune;
        monsters.push_back(monster);
    }
    ASSERT_FLOAT_EQ(mine->_frozenDuration(), 2.5f);

    ASSERT_TRUE(harness.StepUntil(4, [mine] { return mine->ai->curState == State::attack; }));
    EXPECT_FALSE(mine->action->isReady());
    harness.StepSeconds(0.375);  // the fuse: 0.5 s
    for (BlastMonster* monster : monsters) EXPECT_TRUE(monster->taken.empty());
    ASSERT_TRUE(harness.StepUntil(4, [mine] { return mine->isRecycled; }));
    harness.StepFrames(2);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        BlastMonster* monster = monsters[i];
        ASSERT_EQ(monster->taken.size(), 1u);
        EXPECT_FLOAT_EQ(monster->taken[0].damage, mine->data.damage());
        EXPECT_EQ(monster->taken[0].fxType, GD::FxType::ice);
        const std::vector<Change> frozen = ChangesTo(monster, Fsm::State::Frozen);
        ASSERT_EQ(frozen.size(), cases[i].ruled > 0.0f ? 2u : 1u);
        EXPECT_FLOAT_EQ(frozen[0].duration, 2.5f);
        const std::vector<Buff::BuffBase*> buffs = BuffsOfKind(monster, Buff::Kind::Freeze);
        if (cases[i].ruled > 0.0f) {
            EXPECT_FLOAT_EQ(frozen[1].duration, cases[i].ruled);
            ASSERT_EQ(buffs.size(), 1u);
            EXPECT_NEAR(buffs[0]->data.duration, cases[i].ruled, 0.2f);  // counting down since
        } else {
            EXPECT_TRUE(buffs.empty());
        }
    }
    EXPECT_EQ(Audio(*mine).Count("31151"), 1u);
    EXPECT_EQ(Pooled("IceMine"), 1u);
}

TEST_F(IceTrapsTest, AStunDuringTheFusePutsItOutAndTheIceMineArmsAgain) {
    IceMine* mine = PlaceIceMine();
    BlastMonster* monster = MakeMonster(0.3f);
    ASSERT_TRUE(harness.StepUntil(4, [mine] { return mine->ai->curState == State::attack; }));
    Logic_Battle::In()->AffectStunToTrap(nullptr, mine, 1.0f);
    ASSERT_EQ(mine->ai->curState, State::stun);
    harness.StepSeconds(1.0);
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_FALSE(mine->isRecycled);

    // Back in idle it charges a full second (AtkSpd 1), lights the fuse again and bursts once.
    ASSERT_TRUE(harness.StepUntil(4, [mine] { return mine->ai->curState == State::idle; }));
    harness.StepSeconds(0.5);
    EXPECT_EQ(mine->ai->curState, State::idle);
    ASSERT_TRUE(harness.StepUntil(24, [mine] { return mine->isRecycled; }));
    harness.StepSeconds(1.0);
    EXPECT_EQ(monster->taken.size(), 1u);
    EXPECT_EQ(Audio(*mine).Count("31151"), 1u);
}

TEST_F(IceTrapsTest, TheIceBombFreezesAndBuffsEvenAnImmuneMonster) {
    BlastMonster* immune = MakeMonster(1.0f);
    SetStat(immune, STAT::FrozenResist, 100.0f);
    immune->status()->isCCImmune = true;
    BlastMonster* ghost = MakeMonster(-1.0f, true);  // a trigger collider: left out
    BlastMonster* far = MakeMonster(5.0f);
    harness.StepFrames(1);

    auto* bomb = Place<IceBomb>("IceBomb", kIceBombId, kIceBombCard, 0.0f);
    ASSERT_NE(bomb, nullptr);
    ASSERT_FLOAT_EQ(bomb->_frozenDuration(), 3.0f);
    ASSERT_TRUE(harness.StepUntil(2, [bomb] { return bomb->isRecycled; }));
    harness.StepFrames(2);

    ASSERT_EQ(immune->taken.size(), 1u);
    EXPECT_FLOAT_EQ(immune->taken[0].damage, bomb->data.damage());
    EXPECT_EQ(immune->taken[0].fxType, GD::FxType::ice);
    EXPECT_EQ(immune->taken[0].attacker.Get(), bomb->Owner());
    ASSERT_EQ(immune->changes.size(), 1u);
    EXPECT_EQ(immune->changes[0].state, Fsm::State::Frozen);
    EXPECT_FLOAT_EQ(immune->changes[0].duration, 3.0f);
    const std::vector<Buff::BuffBase*> buffs = BuffsOfKind(immune, Buff::Kind::Freeze);
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->data.user.Get(), bomb);
    EXPECT_TRUE(ghost->taken.empty());
    EXPECT_TRUE(far->taken.empty());
    EXPECT_TRUE(Audio(*bomb).played.empty());  // the bomb has no sound
    EXPECT_EQ(Pooled("IceBomb"), 1u);
}

// The build activates a trap, then puts it on its tile and among the stage's units. The bomb must
// still be out of its pool then, burst in the next frame and take itself off both; taken again it
// bursts again, once.
TEST_F(IceTrapsTest, TheIceBombBurstsAfterTheBuildHasPlacedItAndLeavesNothingBehind) {
    engine::Object* tileObject = engine::Object::Create("tile");
    auto* tile = tileObject->AddComponent<InGame::Tile>();
    BlastMonster* monster = MakeMonster(0.5f);
    harness.StepFrames(1);

    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        auto* bomb = Place<IceBomb>("IceBomb", kIceBombId, kIceBombCard, 0.0f, tile);
        ASSERT_NE(bomb, nullptr);
        EXPECT_FALSE(bomb->isRecycled);
        EXPECT_TRUE(bomb->Owner()->ActiveInHierarchy());
        EXPECT_EQ(Pooled("IceBomb"), 0u);
        tile->Build(bomb);
        stage->GenerateUnit(bomb);
        EXPECT_FALSE(tile->socket.IsEmpty());
        EXPECT_EQ(monster->taken.size(), static_cast<size_t>(life));

        harness.StepFrames(1);
        EXPECT_TRUE(bomb->isRecycled);
        EXPECT_EQ(monster->taken.size(), static_cast<size_t>(life + 1));
        EXPECT_TRUE(tile->socket.IsEmpty());
        EXPECT_FALSE(StageLists(bomb));
        EXPECT_EQ(Pooled("IceBomb"), 1u);
        harness.StepFrames(3);
        EXPECT_EQ(monster->taken.size(), static_cast<size_t>(life + 1));
    }
}

TEST_F(IceTrapsTest, AnIceBombStoppedBeforeItsBurstFreezesNothing) {
    BlastMonster* monster = MakeMonster(0.5f);
    harness.StepFrames(1);
    auto* bomb = Place<IceBomb>("IceBomb", kIceBombId, kIceBombCard, 0.0f);
    stage->GenerateUnit(bomb);
    stage->StopAllTraps();  // the stage ended in the build's frame
    harness.StepFrames(3);
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_FALSE(bomb->isRecycled);
    bomb->Recycle();

    bomb = Place<IceBomb>("IceBomb", kIceBombId, kIceBombCard, 0.0f);
    bomb->Recycle();  // sold or destroyed in that frame
    harness.StepFrames(3);
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_EQ(Pooled("IceBomb"), 1u);
}

}  // namespace
}  // namespace explosivetest
