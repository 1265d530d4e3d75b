// The monster's behaviour on the four-floor layout: the attack cool-down, the attack on a wall
// trap, the wall a monster without attacks walks into, a walker in the air, and the way
// directions by floor parity.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/traps/Trap.h"
#include "battle/world/AIEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/fsm/movement/MovementStateKit.h"
#include "data/rules/MonsterStat.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/STAT.h"

namespace {

using Fsm::State;
using movementtest::MovementStateTest;
using movementtest::Rig;

constexpr float kStep = 1.0f / 60.0f;  // the harness's frame, seconds

// The real behaviour, stepped in the update phase as the monster steps it while the stage plays;
// the attack roll is fixed by the test.
class BehaviourAI : public AIEntity {
public:
    int roll = 1;
    void OnUpdate() override { Process(); }

private:
    int32_t RollPercent() const override { return roll; }
};

class WorldStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class WallTrap : public Trap {
public:
    int hits = 0;
    float lastDamage = 0.0f;
    void Init(const std::string& unitId) override { id = unitId; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Merge() override {}
    void ToggleMergeArrow(bool /*isOn*/) override {}
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        ++hits;
        lastDamage = data.damage;
        return false;
    }
};

class AIEntityTest : public MovementStateTest {
protected:
    AIEntityTest() {
        stage = engine::Object::Create("World")->AddComponent<WorldStage>();
        stageMan->stage = stage;
    }

    // A monster of the design row on floor at x with the real behaviour, in Idle.
    BehaviourAI* Behaviour(Rig& rig, const std::string& monsterId, float atk = 5.0f, float atkSpd = 1.0f) {
        rig.ai->stepping = false;
        rig.monster->id = monsterId;
        auto* ai = rig.object->AddComponent<BehaviourAI>();
        rig.monster->ai = ai;
        rig.battle->stats = std::make_shared<MonsterStat>();
        rig.battle->stats->stats.Set(STAT::Atk, atk);
        rig.battle->stats->stats.Set(STAT::AtkSpd, atkSpd);
        rig.battle->stats->stats.Set(STAT::Range, 2.0f);
        rig.battle->stats->stats.Set(STAT::AtkRatio, 100.0f);
        ai->Init(rig.monster);
        ai->Activate();
        return ai;
    }

    WallTrap* Trap(const std::string& trapId, int floor, float x, bool solid) {
        engine::Object* object = engine::Object::Create(trapId);
        object->Tf().SetPosition(glm::vec3(x, movementtest::FloorY(floor), 0.0f));
        if (solid) {
            object->SetLayer(controllertest::kPlatformLayer);
            object->AddComponent<engine::BoxCollider>(glm::vec2(0.5f, 1.5f), glm::vec2(0.0f, 0.75f));
        }
        auto* trap = object->AddComponent<WallTrap>();
        trap->kind = Unit::Kind::trap;
        trap->floor = floor;
        trap->data.trapId = trapId;
        trap->data.mgLv = 1;
        stage->units.push_back(trap);
        return trap;
    }

    WorldStage* stage = nullptr;
};

TEST_F(AIEntityTest, FirstAttackIsImmediateThenEveryOneOverAtkSpd) {
    Rig rig = Standing("attacker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201", 5.0f, 2.0f);  // two attacks per second
    rig.movement->SetDir(1);
    Trap("t001", 1, 1.0f, false);  // a bottom trap in range, ahead

    ASSERT_TRUE(ai->action.isReady()) << "a freshly activated monster must attack at once";
    ai->OnFsmIdle();
    EXPECT_TRUE(ai->IsCurrentState(State::Attack));
    EXPECT_FLOAT_EQ(ai->action.curDelay, 0.0f);

    // Back to Idle: the cool-down charges at STAT_AtkSpd per second of game time.
    ai->fsm->Transition(State::Idle, nullptr, true);
    int frames = 0;
    while (!ai->action.isReady() && frames < 120) {
        harness.StepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, 0.5f, 1.5f * kStep) << "the next attack waits 1 / AtkSpd seconds";
}

TEST_F(AIEntityTest, FailedRollRestartsTheCoolDownWithoutAttacking) {
    Rig rig = Standing("misser", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    rig.battle->stats->stats.Set(STAT::AtkRatio, 40.0f);
    rig.movement->SetDir(1);
    Trap("t001", 1, 1.0f, false);
    ai->roll = 41;
    EXPECT_FALSE(ai->CheckAttackRoutine());
    EXPECT_FLOAT_EQ(ai->action.curDelay, 0.0f);
    EXPECT_FALSE(ai->IsCurrentState(State::Attack));
}

TEST_F(AIEntityTest, WallTrapIsAttackedWithoutTheRollAndWaitedForInIdle) {
    Rig rig = Standing("breaker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    rig.movement->SetDir(1);
    Trap("t006", 1, 1.0f, false);
    ai->roll = 100;  // any roll above AtkRatio would fail a normal target
    rig.battle->stats->stats.Set(STAT::AtkRatio, 1.0f);

    EXPECT_TRUE(ai->CheckAttackRoutine());
    EXPECT_TRUE(ai->IsCurrentState(State::Attack));

    // While the cool-down runs the monster stays in Idle in front of the wall.
    ai->fsm->Transition(State::Move, nullptr, true);
    EXPECT_TRUE(ai->CheckAttackRoutine());
    EXPECT_TRUE(ai->IsCurrentState(State::Idle));
}

TEST_F(AIEntityTest, NoneAttributeDamagesAWallTrapItWalksIntoAndTurns) {
    Rig rig = Standing("walker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m101", 7.0f);
    rig.movement->SetDir(1);
    WallTrap* wall = Trap("t006", 1, 1.2f, true);
    ai->fsm->Transition(State::Move, nullptr, true);
    harness.StepUntil(240, [&] { return wall->hits > 0; });
    ASSERT_GT(wall->hits, 0) << "the walker never hit the wall trap";
    EXPECT_FLOAT_EQ(wall->lastDamage, 7.0f);
    harness.StepFrames(3);
    EXPECT_FALSE(rig.monster->IsFacingRight()) << "the walker must turn at the wall";
    EXPECT_FALSE(ai->IsCurrentState(State::Attack)) << "a monster without attacks never attacks";
}

TEST_F(AIEntityTest, WalkerInTheAirDoesNotDecide) {
    Rig rig = movementtest::MakeRig("airborne", {0.0f, movementtest::FloorY(1) + 3.0f});
    rig.monster->floor = 1;
    BehaviourAI* ai = Behaviour(rig, "m201");
    rig.movement->SetDir(1);
    Trap("t001", 1, 1.0f, false);
    ASSERT_FALSE(rig.body->State().grounded);
    ai->OnFsmIdle();
    EXPECT_TRUE(ai->IsCurrentState(State::Idle));
    EXPECT_FALSE(ai->CheckAttackRoutine());
}

TEST_F(AIEntityTest, WayDirectionsFollowFloorParity) {
    struct Case {
        int floor;
        bool wayBack;
        int dir;
    };
    const Case cases[] = {
        {0, false, 1}, {1, false, -1}, {2, false, 1}, {3, false, -1},
        {0, true, -1}, {1, true, 1},   {2, true, -1}, {3, true, 1},
    };
    Rig rig = Standing("seeker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + (c.wayBack ? " way back" : " seeking"));
        rig.monster->floor = c.floor;
        ai->everBeenTreasureRoom = c.wayBack;
        EXPECT_EQ(ai->GetDirForCurState(), c.dir);
        ai->LookAtDirForCurState();
        EXPECT_EQ(rig.monster->IsFacingRight(), c.dir == 1);
    }
}

}  // namespace
