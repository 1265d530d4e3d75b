// A monster's facing, walk on and off, flight and speed through its movement controller, and the
// control entity that binds them and passes the lifecycle on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ControllerTestKit.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/testing/Harness.h"

namespace controllertest {
namespace {

// Gives orders to a monster's movement controller and reads them back as facing, horizontal input
// and speed. A land monster's orders end up in the walk's input and a sky monster's in the
// flight's, so tests check the side that must change and often the one that must not. Facing and
// input change within the call, and frames are stepped where the body has to act on them. The
// control entity tests cover the layer above: Init collects the pieces of one object, and
// activation and deactivation are passed on to them.
struct SetDirCase {
    const char* name;
    bool startRight;
    int dir;
    bool endRight;
    friend void PrintTo(const SetDirCase& c, std::ostream* os) { *os << c.name; }
};

class SetDirTest : public ::testing::TestWithParam<SetDirCase> {};

TEST_P(SetDirTest, TurnsOnlyForMinusOneAndPlusOne) {
    engine::testing::Harness h;
    MonsterRig rig = MakeMonster("goblin", {0, 0}, LocateType::land, GetParam().startRight);
    // Confirms the start, since half of the cases expect no turn and would mean nothing from the
    // wrong side.
    ASSERT_EQ(rig.movement->IsFacingRight(), GetParam().startRight);
    // The values 2 and -2 are tried while facing the opposite way, 2 facing left and -2 facing
    // right, so a rule that looked just at the sign would turn the monster and fail.
    rig.movement->SetDir(GetParam().dir);
    EXPECT_EQ(rig.movement->IsFacingRight(), GetParam().endRight);
    EXPECT_EQ(rig.character->IsFacingRight(), GetParam().endRight);
    // The direction as a number must agree with the flag: 1 for right, -1 for left, and no 0 even
    // after SetDir(0).
    EXPECT_EQ(rig.movement->curDir(), GetParam().endRight ? 1 : -1);
    EXPECT_EQ(rig.monster->IsFacingRight(), GetParam().endRight);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dirs, SetDirTest, ::testing::ValuesIn(std::vector<SetDirCase>{
    {"ZeroFacingRight", true, 0, true},
    {"ZeroFacingLeft", false, 0, false},
    {"RightWhenRight", true, 1, true},
    {"LeftWhenLeft", false, -1, false},
    {"LeftWhenRight", true, -1, false},
    {"RightWhenLeft", false, 1, true},
    {"TwoIsNoDirection", false, 2, false},
    {"MinusTwoIsNoDirection", true, -2, true},
}), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MovementController, ActivationFacesTheTemplatesInitialDirection) {
    engine::testing::Harness h;
    for (bool initialRight : {true, false}) {
        SCOPED_TRACE(initialRight ? "template faces right" : "template faces left");
        MonsterRig rig = MakeMonster("goblin", {0, 0}, LocateType::land, initialRight);
        // The template's direction is kept apart from the current one. The flip below changes the
        // current one, and activation needs this one to turn back to.
        EXPECT_EQ(rig.movement->initDir(), initialRight ? 1 : -1);
        // A pooled monster comes back turned the other way; activation turns it to the template's.
        rig.movement->FlipDirWithoutMove();
        // Proves the flip worked; otherwise activation would have nothing to undo and the last
        // check would pass by itself.
        ASSERT_NE(rig.movement->IsFacingRight(), initialRight);
        rig.control->Activate();
        EXPECT_EQ(rig.movement->IsFacingRight(), initialRight);
    }
}

TEST(MovementController, WalkGoesTheWayTheMonsterFacesAndStops) {
    engine::testing::Harness h;
    MonsterRig rig = MakeMonster("goblin", {0, 0}, LocateType::land, false);
    rig.movement->SetMove();
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), -1.0f);
    // The argument chooses the outcome, true to stop and false to walk on; it does not switch from
    // whatever was set before.
    rig.movement->ToggleMoveStop(true);
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 0.0f);
    // Turned while standing still. The input is taken from the facing when the walk starts again,
    // so it goes from -1 before the stop to 1 after it.
    rig.movement->SetDir(1);
    rig.movement->ToggleMoveStop(false);
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 1.0f);
    // A land monster's walk never touches the flight.
    EXPECT_FLOAT_EQ(rig.fly->HorizontalInput(), 0.0f);
    EXPECT_FALSE(rig.fly->isFly);
    EXPECT_FALSE(rig.fly->Permitted());
}

TEST(MovementController, FlipWithMoveWalksOnOnlyInTheMoveState) {
    engine::testing::Harness h;
    struct Case {
        Fsm::State state;
        float inputAfter;
    };
    // The monsters start facing right, so after the flip a walk goes left and gives -1. In Idle
    // and Attack the turn happens too, but the input stays 0.
    for (const Case& c :
         {Case{Fsm::State::Move, -1.0f}, Case{Fsm::State::Idle, 0.0f}, Case{Fsm::State::Attack, 0.0f}}) {
        SCOPED_TRACE(engine::ToString(c.state));
        MonsterRig rig = MakeMonster("goblin", {0, 0});
        // Sets the state the test behaviour reports, so no real state machine has to be brought
        // into it.
        rig.ai->current = c.state;
        rig.movement->FlipDirWithMove();
        EXPECT_FALSE(rig.movement->IsFacingRight());
        EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), c.inputAfter);
    }
    // A behaviour without its state machine yet is in no state: only the turn.
    struct NoMachineAI : TestAI {
        // Goes past the test behaviour's own answer to the one in AIEntity, which has no machine
        // to ask here and must still answer.
        bool IsCurrentState(Fsm::State state) const override { return AIEntity::IsCurrentState(state); }
    };
    MonsterRig early = MakeMonster("goblin", {0, 0});
    // The object already has the kit's behaviour, so adding a second one is not enough: the
    // monster has to be pointed at it.
    early.monster->ai = early.object->AddComponent<NoMachineAI>();
    early.movement->FlipDirWithMove();
    EXPECT_FALSE(early.movement->IsFacingRight());
    EXPECT_FLOAT_EQ(early.movement->HorizontalInput(), 0.0f);

    // Without move only turns, even while moving; the walk keeps its old way until told.
    MonsterRig rig = MakeMonster("goblin", {0, 0});
    rig.ai->current = Fsm::State::Move;
    // Starts the walk while facing right, which sets the input to the 1 that must survive the
    // turn.
    rig.movement->SetMove();
    rig.movement->FlipDirWithoutMove();
    EXPECT_FALSE(rig.movement->IsFacingRight());
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 1.0f);
}

TEST(MovementController, AFlyersWalkAndStopGoToTheFlightOnly) {
    engine::testing::Harness h;
    MonsterRig rig = MakeMonster("bat", {0, 0}, LocateType::sky, false);
    EXPECT_TRUE(rig.fly->isFly);
    EXPECT_TRUE(rig.fly->Permitted());
    EXPECT_FLOAT_EQ(rig.fly->FlySpeed(), 4.0f);
    rig.movement->SetMove();
    EXPECT_FLOAT_EQ(rig.fly->HorizontalInput(), -1.0f);
    // The walk's input stays 0, so the flyer is not moved by two controllers at once.
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 0.0f);
    rig.movement->SetStop();
    EXPECT_FLOAT_EQ(rig.fly->HorizontalInput(), 0.0f);

    // Read beforehand because the speed of a flyer must go to the flight and leave this value as
    // it was.
    const float walkSpeed = rig.movement->WalkSpeed();
    rig.SetSpeed(2.5f);
    EXPECT_FLOAT_EQ(rig.fly->FlySpeed(), 2.5f);
    EXPECT_FLOAT_EQ(rig.movement->WalkSpeed(), walkSpeed);
}

TEST(MovementController, AFlyerTakesOffWhenItFirstStartsAndAWalkerDoesNot) {
    engine::testing::Harness h;
    MonsterRig bat = MakeMonster("bat", {0, 0}, LocateType::sky);
    MonsterRig goblin = MakeMonster("goblin", {2, 0});
    // Making the monster does not put it in the air; the take-off belongs to the first frame it
    // lives through.
    EXPECT_FALSE(bat.fly->IsFlying());
    h.StepFrames(1);
    EXPECT_TRUE(bat.fly->IsFlying());
    EXPECT_TRUE(bat.body->Movement().Is(engine::MovementState::Flying));
    EXPECT_FALSE(goblin.fly->IsFlying());
    // Airborne without a floor, the flyer holds its height and the walker falls.
    h.StepFrames(30);
    EXPECT_FLOAT_EQ(bat.Feet().y, 0.0f);
    EXPECT_LT(goblin.Feet().y, -1.0f);
}

TEST(MovementController, ChangeSpeedTakesMovSpdAndResetsTheCurrentSpeed) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = MakeMonster("goblin", {0, FloorY(0)});
    // Puts the current speed away from the walk speed, so the check below shows that a new stat
    // replaces both and not the walk speed alone.
    rig.movement->SetMovementSpeed(9.0f);
    rig.SetSpeed(1.5f);
    EXPECT_FLOAT_EQ(rig.movement->WalkSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(rig.movement->MovementSpeed(), 1.5f);
    rig.movement->SetMove();
    h.StepFrames(3);
    // The new speed has to reach the body: facing right at 1.5 gives a velocity of plus 1.5.
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, 1.5f);

    // No stats yet: nothing changes and it says so.
    rig.battle->stats.reset();
    rig.movement->ChangeSpeed();
    EXPECT_FLOAT_EQ(rig.movement->WalkSpeed(), 1.5f);
    EXPECT_TRUE(h.LogLines().Contains("no stats to take the speed from"));
}

TEST(ControlEntity, DeactivationStopsEverythingAndRestoresCollisions) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = MakeMonster("goblin", {0, FloorY(0)});
    h.StepFrames(2);
    ASSERT_TRUE(rig.body->State().grounded);
    rig.movement->SetMove();
    // Knock-back and jump are set going together with the walk, so one deactivation has to end
    // three things at once.
    rig.body->KnockbackSmooth(6.0f, 1.0f, 30);
    rig.jump->JumpUpSmooth(1);
    // Switched-off collisions and an ignored collider are settings, not routines: stopping the
    // routines would not undo them, and they would still hold at the next activation.
    rig.body->CollisionsOff();
    rig.body->SetIgnoredCollider(rig.object->GetComponent<engine::BoxCollider>());
    // Both must be running here, or finding them stopped afterwards would say nothing.
    ASSERT_TRUE(rig.body->knockbackCo.IsRunning());
    ASSERT_TRUE(rig.jump->jumpCo.IsRunning());

    rig.control->DeActivate();
    EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 0.0f);
    EXPECT_FALSE(rig.body->knockbackCo.IsRunning());
    EXPECT_FALSE(rig.jump->jumpCo.IsRunning());
    EXPECT_TRUE(rig.body->CollisionsActive());
    EXPECT_TRUE(rig.body->OneWayCollisionsActive());
    EXPECT_EQ(rig.body->IgnoredCollider(), nullptr);
}

TEST(ControlEntity, ACopiedMonsterPointsIntoItselfAndRunsNothing) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = MakeMonster("goblin", {0, FloorY(0)});
    h.StepFrames(2);
    rig.body->KnockbackSmooth(6.0f, 1.0f, 30);
    rig.jump->JumpUpSmooth(1);

    // Copied in the middle of a knock-back and a jump, when the original's routine handles are in
    // use.
    engine::Object* copy = engine::Object::Instantiate(*rig.object);
    auto* control = copy->GetComponent<ControlEntity>();
    auto* body = copy->GetComponent<MonsterBodyController>();
    auto* jump = copy->GetComponent<JumpController>();
    // Fatal, because the lines below read through this pointer.
    ASSERT_NE(control, nullptr);
    // These references must lead to the copy's own components. If they still led to the
    // original's, orders to the copy would move the wrong monster.
    EXPECT_EQ(control->character.Get(), copy->GetComponent<engine::PlatformerCharacter>());
    EXPECT_EQ(control->bodyCon.Get(), body);
    EXPECT_EQ(control->movement.Get(), copy->GetComponent<Controller::MovementController>());
    EXPECT_EQ(control->jump.Get(), jump);
    // Empty handles, not just stopped ones: the copy must hold no link to the original's routines,
    // or stopping its own would end theirs.
    EXPECT_FALSE(body->knockbackCo);
    EXPECT_FALSE(jump->jumpCo);
    // Turning the copy leaves the original alone.
    control->movement->SetDir(-1);
    EXPECT_FALSE(control->movement->IsFacingRight());
    EXPECT_TRUE(rig.movement->IsFacingRight());
}

TEST(ControlEntity, InitFindsThePiecesAndLogsAMissingOne) {
    engine::testing::Harness h;
    MonsterRig rig = MakeMonster("goblin", {0, 0});
    EXPECT_EQ(rig.control->character.Get(), rig.character);
    EXPECT_EQ(rig.control->bodyCon.Get(), rig.body);
    EXPECT_EQ(rig.control->movement.Get(), rig.movement);
    EXPECT_EQ(rig.control->jump.Get(), rig.jump);
    EXPECT_EQ(rig.movement->fly.Get(), rig.fly);
    EXPECT_EQ(rig.body->monster(), rig.monster);

    // A template without a jump: the rest still works, the lack is logged.
    engine::Object* bare = engine::Object::Create("bare");
    // The false makes the character face left, which is where the -1 expected from initDir comes
    // from.
    bare->AddComponent<engine::PlatformerCharacter>(false);
    bare->AddComponent<MonsterBodyController>();
    auto* walk = bare->AddComponent<Controller::MovementController>();
    bare->AddComponent<FlyController>();
    auto* control = bare->AddComponent<ControlEntity>();
    auto* monster = bare->AddComponent<TestMonster>();
    // Called by hand, and last, because Init looks up its pieces on the object and would miss one
    // added later.
    control->Init(monster);
    EXPECT_TRUE(h.LogLines().Contains("the monster has no jump controller"));
    EXPECT_EQ(walk->initDir(), -1);
    // Nothing is checked after these calls; the point is that the whole lifecycle runs through
    // with the jump missing.
    control->Activate();
    control->DeActivate();
    control->Fin();
}

}  // namespace
}  // namespace controllertest
