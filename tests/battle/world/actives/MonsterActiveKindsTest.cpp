// What the active kinds do: the teleport past a wall, the dig point, the crouch's counted return,
// and the skill animation.
#include "ActiveTestWorld.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Active/MonsterActiveCrouch.h"
#include "battle/world/Active/MonsterActiveDig.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/Treasure.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/DelayCallbackManager.h"

namespace activetest {
namespace {

using Cond = MonsterActiveCondition;
using Kind = MonsterActiveKind;

// A bare unit for the teleport to pass. It faces right in both passes of the test below, so a
// landing on its left can only come from the monster's own facing.
class Post : public Unit {
public:
    void Init(const std::string& unitId) override { id = unitId; }
    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return true; }
};

// The landing point is measured from the wall, not from the monster. With the wall at x 2, facing
// right lands at 2 + 1.2 = 3.2 and facing left at 2 - 1.2 = 0.8. The height is the wall's 4,
// although the monster starts at 0.
TEST_F(ActiveWorld, TeleportLandsPastTheWallInTheWalkingDirectionAtItsHeight) {
    ActiveRow("hop", Cond::Wall, Kind::Teleport).skill_opt_float_1 = 0.7f;
    MonsterRow("m1", {"hop"});
    auto* wall = engine::Object::Create("wall")->AddComponent<Post>();
    wall->SetPosition(glm::vec3(2.0f, 4.0f, 0.0f));
    struct Case {
        bool facingRight;
        float landX;
    };
    for (const Case c : {Case{true, 3.2f}, Case{false, 0.8f}}) {
        SCOPED_TRACE(c.facingRight);
        // Each pass makes its own monster, so the request list starts empty and a size of one
        // counts this teleport alone.
        ActiveMonster* monster = MakeMonster("m1", glm::vec3(0.0f, 0.0f, 0.0f));
        monster->facingRight = c.facingRight;
        ASSERT_TRUE(Actives(*monster).TryActive(Cond::Wall, wall));
        ASSERT_EQ(monster->requests.size(), 1u);
        EXPECT_EQ(monster->requests[0].state, Fsm::State::Teleport);
        EXPECT_TRUE(monster->requests[0].forced);
        const auto* teleport = monster->Last<Fsm::TeleportData>();
        ASSERT_NE(teleport, nullptr);
        EXPECT_NEAR(teleport->targetPos.x, c.landX, 1e-5f);
        EXPECT_FLOAT_EQ(teleport->targetPos.y, 4.0f);
        EXPECT_FLOAT_EQ(teleport->teleportDelay, 0.7f);
    }
}

TEST_F(ActiveWorld, TeleportWithoutAUnitToPassOnlyLogs) {
    ActiveRow("hop", Cond::Wall, Kind::Teleport);
    MonsterRow("m1", {"hop"});
    ActiveMonster* monster = MakeMonster("m1");
    // DoActive is called without a unit, so the teleport has no position to measure from. It must
    // log and leave the state machine alone rather than request a teleport with a made-up target.
    Actives(*monster).DoActive(Cond::Wall);
    EXPECT_TRUE(monster->requests.empty());
    EXPECT_TRUE(harness.LogLines().Contains("teleport without a unit"));
}

TEST_F(ActiveWorld, SkillAnimationIsPlayedOnceWithTheRowsIndexOnlyWhileActivating) {
    // The index is 1 because the crouch test, whose row leaves skillIdx unset, expects 0. A 1 in
    // the state data therefore has to come from this row.
    ActiveRow("cast", Cond::Timer, Kind::Skill).skillIdx = 1;
    MonsterRow("m1", {"cast"});
    ActiveMonster* monster = MakeMonster("m1");
    ASSERT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
    const auto* skill = monster->Last<Fsm::SkillData>();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(monster->requests.back().state, Fsm::State::Skill);
    EXPECT_FALSE(skill->isLoop);
    EXPECT_EQ(skill->skillIdx, 1);
}

// A monster whose only active is the dig. The rows must exist before MakeMonster, since the tests
// find the dig component and its placed point ready as soon as the constructor ends.
class DigWorld : public ActiveWorld {
protected:
    DigWorld() {
        ActiveRow("dig", Cond::Trigger, Kind::Dig).activeTime = 1.5f;
        MonsterRow("digger", {"dig"});
        monster = MakeMonster("digger");
        collider = monster->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.5f, 1.0f));
        dig = monster->Owner()->GetComponent<MonsterActiveDig>();
    }
    // Calls the point's handler directly, so a test can report a contact without moving the
    // monster or stepping physics. Once the point is gone this does nothing, which is why a late
    // contact has to be sent through a saved pointer instead.
    void Enter() {
        if (TriggerObject* point = dig->trigger.Get()) point->OnTriggerEnter(*collider);
    }

    ActiveMonster* monster = nullptr;
    engine::BoxCollider* collider = nullptr;
    MonsterActiveDig* dig = nullptr;
};

TEST_F(DigWorld, ActivationPlacesAPointOnAMovableWayTileForThisMonsterOnly) {
    ASSERT_NE(dig, nullptr);
    TriggerObject* point = dig->trigger.Get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->waitFor(), monster->Owner());
    ASSERT_NE(point->col.Get(), nullptr);
    EXPECT_EQ(point->col->Size(), glm::vec2(0.25f, 1.0f));
    // The test doesn't fix which tile is chosen: any movable one in the 6 by 4 scan will do. The
    // comparison is exact, so the point must stand on that tile's bottom trap position and not
    // merely near it.
    bool onATile = false;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            const InGame::Tile* tile = tiles->GetTile(Map::Coord(x, y));
            if (tile != nullptr && tile->isMovable() && tile->GetTrapPos(FigureKind::bottom) == point->position())
                onATile = true;
        }
    EXPECT_TRUE(onATile);
}

TEST_F(DigWorld, TheDigRunsOnceAndThePointIsGoneForTheRestOfTheLife) {
    // Kept because the dig clears its own reference; the checks on the returned point need this
    // pointer.
    TriggerObject* point = dig->trigger.Get();
    ASSERT_NE(point, nullptr);
    Enter();
    ASSERT_EQ(monster->requests.size(), 1u);
    EXPECT_EQ(monster->requests[0].state, Fsm::State::Dig);
    const auto* digData = monster->Last<Fsm::DigData>();
    ASSERT_NE(digData, nullptr);
    EXPECT_FLOAT_EQ(digData->digTime, 1.5f);
    EXPECT_EQ(dig->trigger.Get(), nullptr);
    EXPECT_EQ(point->waitFor(), nullptr);  // back in its pool

    // A contact that arrives after the point went back to its pool. Its waitFor is already null,
    // so the monster must not get a second dig request.
    point->OnTriggerEnter(*collider);
    EXPECT_EQ(monster->requests.size(), 1u);

    // The next life has a point again, taken back from the pool.
    monster->DeActivate();
    monster->Activate();
    // Fetched anew because dig still names the first life's component, which is freed after
    // deactivation.
    auto* next = monster->Owner()->GetComponent<MonsterActiveDig>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->trigger.Get(), nullptr);
    EXPECT_EQ(triggersMade, 0);  // the recycled point was taken again
}

TEST_F(DigWorld, WalkingIntoThePointDigsWhileAnotherMonsterPassesItUnheard) {
    TriggerObject* point = dig->trigger.Get();
    ASSERT_NE(point, nullptr);
    harness.StepFrames(1);
    ASSERT_TRUE(monster->requests.empty()) << "the test needs the monster away from the point";

    MonsterRow("passer", {});
    // The passer is created right on the point and has a collider of its own, so the two frames
    // give the point a real contact. It must neither start a dig nor use the point up, because
    // waitFor names the other monster.
    ActiveMonster* passer = MakeMonster("passer", point->position());
    passer->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.5f, 1.0f));
    harness.StepFrames(2);
    EXPECT_TRUE(monster->requests.empty());
    EXPECT_EQ(dig->trigger.Get(), point);

    // Slightly off centre, yet still touching: with both boxes centred, the half widths 0.25 and
    // 0.125 add up to 0.375, more than the 0.2 between them.
    monster->SetPosition(point->position() + glm::vec3(0.2f, 0.0f, 0.0f));
    harness.StepFrames(2);
    ASSERT_EQ(monster->requests.size(), 1u);
    EXPECT_EQ(monster->requests[0].state, Fsm::State::Dig);
    EXPECT_EQ(dig->trigger.Get(), nullptr);
}

// Each Enter has one condition changed: first a carried treasure, then a stun, then neither. The
// last one digs, which shows that the refused contacts left the point usable.
TEST_F(DigWorld, ACarrierOrAStunnedMonsterDoesNotDigAndKeepsThePoint) {
    auto* ai = monster->Owner()->AddComponent<AIEntity>();
    auto* treasure = engine::Object::Create("treasure")->AddComponent<Treasure>();
    ai->aiData.treasure = treasure;
    monster->ai = ai;
    Enter();
    EXPECT_TRUE(monster->requests.empty());
    EXPECT_NE(dig->trigger.Get(), nullptr);

    // The treasure is cleared before the stun is set, so the second refusal can only be due to the
    // stun.
    ai->aiData.treasure = nullptr;
    monster->status()->isStun = true;
    Enter();
    EXPECT_TRUE(monster->requests.empty());
    EXPECT_NE(dig->trigger.Get(), nullptr);

    monster->status()->isStun = false;
    Enter();
    EXPECT_EQ(monster->requests.size(), 1u);
}

TEST_F(DigWorld, DeactivationReturnsThePoint) {
    TriggerObject* point = dig->trigger.Get();
    ASSERT_NE(point, nullptr);
    monster->DeActivate();
    EXPECT_EQ(point->waitFor(), nullptr);
}

TEST_F(DigWorld, APointTheStageAlreadyTookBackIsNotReturnedTwice) {
    TriggerObject* point = dig->trigger.Get();
    ASSERT_NE(point, nullptr);
    point->Recycle();  // the stage's end takes every pooled object back
    monster->DeActivate();
    // A point returned twice would sit in the pool's queue twice, and two takes in a row would
    // hand out the same object. Two different points show that deactivation left the recycled one
    // alone.
    TriggerObject* first = PoolFactory::GenerateTriggerObject<TriggerObject>(TriggerObject::PREFAB, nullptr);
    TriggerObject* second = PoolFactory::GenerateTriggerObject<TriggerObject>(TriggerObject::PREFAB, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

// A monster whose crouch ends after a counted number of skill events. The option value 2 is that
// count. The return is delayed, so a DelayCallbackManager must exist, and the event handler must
// be set on the monster before the crouch starts, as the crouch puts its listener there.
class CrouchWorld : public ActiveWorld {
protected:
    CrouchWorld() {
        engine::Object::Create("delays")->AddComponent<DelayCallbackManager>();
        ActiveRow("crouch", Cond::Timer, Kind::Crouch).skill_opt_float_1 = 2.0f;
        MonsterRow("m1", {"crouch"});
        monster = MakeMonster("m1");
        events = monster->Owner()->AddComponent<MonsterAnimEventEntity>();
        monster->eventHandler = events;
    }
    // Counts over the monster's whole request history, which is not cleared between crouches, so a
    // second return shows up as 2 and not as 1.
    size_t IdleRequests() const {
        size_t count = 0;
        for (const StateRequest& request : monster->requests)
            if (request.state == Fsm::State::Idle) ++count;
        return count;
    }
    void Event() {
        // A fatal assertion leaves only this helper, not the calling test; it keeps an unset
        // listener from being called.
        ASSERT_TRUE(events->onSkillEvent);
        events->onSkillEvent();
    }

    ActiveMonster* monster = nullptr;
    MonsterAnimEventEntity* events = nullptr;
};

TEST_F(CrouchWorld, CrouchLoopsTheSkillAndStandsUpHalfASecondAfterTheCountedEvent) {
    ASSERT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
    const auto* skill = monster->Last<Fsm::SkillData>();
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isLoop);
    EXPECT_EQ(skill->skillIdx, 0);

    Event();
    // Twice the half-second delay, so a return wrongly scheduled by the first event would show up
    // here.
    Wait(1.0f, {});
    EXPECT_EQ(IdleRequests(), 0u);

    Event();
    // The two waits bracket the delay: nothing at 0.4 seconds after the second event, one return
    // by 0.6.
    Wait(0.4f, {});
    EXPECT_EQ(IdleRequests(), 0u);
    Wait(0.2f, {});
    EXPECT_EQ(IdleRequests(), 1u);

    // The count is kept for the life: the next crouch's first event already schedules the return.
    ASSERT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
    Event();
    Wait(0.6f, {});
    EXPECT_EQ(IdleRequests(), 2u);
}

TEST_F(CrouchWorld, TheListenerOutlivingTheActiveDoesNothing) {
    ASSERT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
    monster->DeActivate();
    harness.StepFrames(1);  // the active's component is freed
    monster->Activate();
    Event();  // still the first life's listener
    // Two events, because the count is 2: a single one would prove nothing, as even a live crouch
    // would not stand up after it.
    Event();
    Wait(0.6f, {});
    EXPECT_EQ(IdleRequests(), 0u);
}

}  // namespace
}  // namespace activetest
