// Transporters: who each kind moves and how, the gate on mid-air and incapable monsters, the
// carrier's way out, and the real trigger path from a collider entering the entry box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/world/Map/TransporterEnter.h"
#include "battle/world/Map/TransporterExit.h"
#include "battle/world/triggers/TriggerTestWorld.h"

namespace triggertest {
namespace {

using controllertest::FloorY;

// Holds one builder for an entry and its exit. Apart from the last test, the tests call Transport
// themselves and then look at what the monster recorded: a state request, a flipped facing, or
// neither. No request is ever carried out, so a monster stays where it stood after being
// transported.
class TransporterTest : public TriggerWorld {
protected:
    // Builds the entry and its exit as two objects and links them. The default center of (100,
    // 100) is far from the floors where the monsters stand, so the box never meets one by itself
    // and the requests counted come from the direct Transport calls alone. Only the walking test
    // passes a center within reach.
    TransporterEnter* MakeTransporter(TransportKind kind, int32_t enterFloor, int32_t exitFloor,
                                      glm::vec2 center = glm::vec2(100.0f, 100.0f),
                                      glm::vec2 size = glm::vec2(0.6f, 2.0f)) {
        engine::Object* object = engine::Object::Create("Enter");
        object->Tf().SetPosition(glm::vec3(center, 0.0f));
        auto* box = object->AddComponent<engine::BoxCollider>(size);
        // A trigger reports who overlaps it without blocking, so a walker can pass into the box
        // instead of stopping at its edge.
        box->SetTrigger(true);
        engine::Object* exitObject = engine::Object::Create("Exit");
        exitObject->Tf().SetPosition(glm::vec3(exitPoint, 0.0f));
        auto* exit = exitObject->AddComponent<TransporterExit>();
        // The exit object serves as its own exit point, so the place a request aims at is
        // exitPoint itself.
        exit->trfExit = exitObject;
        auto* enter = object->AddComponent<TransporterEnter>();
        enter->exit = exit;
        enter->kind = kind;
        enter->enterFloor = enterFloor;
        enter->exitFloor = exitFloor;
        return enter;
    }

    // Stays on B1 whatever exitFloor a test passes. A request's target position and its floor
    // number are therefore checked as two separate values: a row with enterFloor 3 has exitFloor 4
    // but still this point.
    glm::vec2 exitPoint{1.5f, FloorY(1)};
};

// None and Turned both mean that no state was requested; they differ in that Turned flips the
// monster's facing and None leaves it. The other values each name the one state that must have
// been requested, with the facing unchanged.
enum class Outcome { None, Transport, JumpDown, VerticalMove, JumpUp, Turned };

// One row of the table: the kind of entry, the condition of the monster, and what Transport must
// do with it.
struct Case {
    const char* name;
    TransportKind kind;
    bool flyer;
    bool carrying;
    // Copied to everBeenTreasureRoom. It is separate from carrying: a monster can have been in the
    // room and come back with nothing.
    bool beenInRoom;
    // The exit floor is this plus one in each row, also for the kinds that lead up, so the outcome
    // has to follow from the kind and not from comparing the two floors.
    int32_t enterFloor;
    Outcome outcome;
    int32_t dir;  // of VerticalMove and JumpUp
};

// The rows set each kind against monsters it takes and monsters it leaves or turns. For JumpUp the
// parity of enterFloor picks the direction: 3 gives -1 and 2 gives 1. No row puts a treasure into
// the stage's list, so the outcomes rest on the monster's own condition.
const Case kCases[] = {
    {"teleport takes a seeker down", TransportKind::Teleport, false, false, false, 0, Outcome::Transport, 0},
    {"teleport takes a flyer too", TransportKind::Teleport, true, false, false, 0, Outcome::Transport, 0},
    {"teleport leaves a carrier", TransportKind::Teleport, false, true, false, 0, Outcome::None, 0},
    {"teleport-out takes a carrier out", TransportKind::TeleportOut, false, true, false, 1,
     Outcome::Transport, 0},
    {"teleport-out leaves a seeker", TransportKind::TeleportOut, false, false, false, 1, Outcome::None, 0},
    {"jump-down drops a seeker", TransportKind::JumpDown, false, false, false, 1, Outcome::JumpDown, 0},
    {"jump-down turns a carrier", TransportKind::JumpDown, false, true, false, 1, Outcome::Turned, 0},
    {"jump-down ignores a flyer", TransportKind::JumpDown, true, false, false, 1, Outcome::None, 0},
    {"fly-down ignores a walker", TransportKind::VerticalMoveDown, false, false, false, 1, Outcome::None, 0},
    {"fly-down sinks a seeking flyer", TransportKind::VerticalMoveDown, true, false, false, 1,
     Outcome::VerticalMove, -1},
    {"fly-down turns a flying carrier", TransportKind::VerticalMoveDown, true, true, false, 1,
     Outcome::Turned, 0},
    {"fly-down turns a flyer back from the room", TransportKind::VerticalMoveDown, true, false, true, 1,
     Outcome::Turned, 0},
    {"jump-up from an odd floor heads left", TransportKind::JumpUp, false, true, false, 3, Outcome::JumpUp,
     -1},
    {"jump-up from an even floor heads right", TransportKind::JumpUp, false, false, true, 2, Outcome::JumpUp,
     1},
    {"jump-up leaves a seeker", TransportKind::JumpUp, false, false, false, 2, Outcome::None, 0},
    {"jump-up leaves a flyer", TransportKind::JumpUp, true, true, false, 2, Outcome::None, 0},
    {"fly-up turns a seeking flyer", TransportKind::VerticalMoveUp, true, false, false, 2, Outcome::Turned,
     0},
    {"fly-up lifts a flying carrier", TransportKind::VerticalMoveUp, true, true, false, 2,
     Outcome::VerticalMove, 1},
    {"fly-up ignores a walking carrier", TransportKind::VerticalMoveUp, false, true, false, 2, Outcome::None,
     0},
};

TEST_F(TransporterTest, EachKindMovesWhomItShould) {
    // The 19 rows stand half a unit apart, from -4 to 5.
    float x = -4.0f;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A floor the case's entry does not matter for; each monster stands at a place of its own.
        const glm::vec2 feet(x, c.flyer ? FloorY(1) + 1.5f : FloorY(1));
        x += 0.5f;
        Rig rig = MakeMonster(feet, c.flyer ? LocateType::sky : LocateType::land);
        // Has to come before Transport, which refuses a monster that is neither grounded nor
        // flying.
        Settle(rig);
        // Settle stops on either condition, so this makes sure that the monster ended up in the
        // way its row asks for. A failed ASSERT leaves the whole test, not just the row.
        ASSERT_EQ(rig.fly->IsFlying(), c.flyer);
        // Both sides of the carrying are set: the behaviour's pointer and the treasure's owner.
        if (c.carrying) rig.ai->carried = MakeTreasure(1, rig.monster);
        rig.ai->everBeenTreasureRoom = c.beenInRoom;
        TransporterEnter* enter = MakeTransporter(c.kind, c.enterFloor, c.enterFloor + 1);
        // Read just before the call. No step runs in between, so a difference afterwards can only
        // come from Transport.
        const bool facedRight = rig.FacingRight();

        enter->Transport(rig.monster);

        // Neither outcome leaves a request to inspect, so the row ends here after the facing
        // check.
        if (c.outcome == Outcome::None || c.outcome == Outcome::Turned) {
            EXPECT_TRUE(rig.monster->requests.empty());
            EXPECT_EQ(rig.FacingRight(), c.outcome == Outcome::Turned ? !facedRight : facedRight);
            continue;
        }
        EXPECT_EQ(rig.FacingRight(), facedRight);
        // Null for several requests as well as for none, so the row also fails if one call asks
        // for a state twice.
        const StateRequest* request = rig.Only();
        ASSERT_NE(request, nullptr);
        EXPECT_FALSE(request->forced);
        switch (c.outcome) {
            case Outcome::Transport: {
                ASSERT_EQ(request->state, Fsm::State::Transport);
                // The data is held through its base type; the cast gives null if the request
                // carries the data of another state.
                auto* ride = dynamic_cast<Fsm::TransportData*>(request->data.get());
                ASSERT_NE(ride, nullptr);
                // Transport carries a position, unlike JumpDown and VerticalMove, which refer to
                // the exit object. The conversion to vec2 drops z from the comparison.
                EXPECT_EQ(glm::vec2(ride->targetPos), exitPoint);
                EXPECT_EQ(ride->floor, c.enterFloor + 1);
                EXPECT_FLOAT_EQ(ride->disappearDelay, 0.2f);
                EXPECT_FALSE(ride->isDisappear);
                break;
            }
            case Outcome::JumpDown: {
                ASSERT_EQ(request->state, Fsm::State::JumpDown);
                auto* jump = dynamic_cast<Fsm::JumpDownData*>(request->data.get());
                ASSERT_NE(jump, nullptr);
                // Compares the reference and not a position: the request must point to the very
                // exit of this row's entry.
                EXPECT_EQ(jump->target.Get(), enter->exit->trfExit.Get());
                EXPECT_EQ(jump->floor, c.enterFloor + 1);
                break;
            }
            case Outcome::VerticalMove: {
                ASSERT_EQ(request->state, Fsm::State::VerticalMove);
                auto* move = dynamic_cast<Fsm::VerticalMoveData*>(request->data.get());
                ASSERT_NE(move, nullptr);
                EXPECT_EQ(move->dir, c.dir);
                // The floor comes from the entry even when the move goes up: the fly-up row enters
                // at 2 with dir 1 and expects 3.
                EXPECT_EQ(move->exitFloor, c.enterFloor + 1);
                EXPECT_EQ(move->target.Get(), enter->exit->trfExit.Get());
                break;
            }
            case Outcome::JumpUp: {
                ASSERT_EQ(request->state, Fsm::State::JumpUp);
                auto* jump = dynamic_cast<Fsm::JumpUpData*>(request->data.get());
                ASSERT_NE(jump, nullptr);
                EXPECT_EQ(jump->dir, c.dir);
                break;
            }
            // None and Turned have already left through the continue above, so no row gets here.
            default:
                break;
        }
    }
}

// Uses a Teleport entry and monsters without treasure, a pairing that would otherwise be moved, so
// a missing request can only come from the gate.
TEST_F(TransporterTest, OnlyAGroundedOrFlyingMonsterThatMayDecideIsMoved) {
    TransporterEnter* enter = MakeTransporter(TransportKind::Teleport, 0, 1);

    // In mid-air, two units above its floor, before it has landed.
    Rig airborne = MakeMonster(glm::vec2(-3.0f, FloorY(1) + 2.0f));
    // No step has run since the monster was made, so it cannot have landed yet.
    ASSERT_FALSE(airborne.body->State().grounded);
    enter->Transport(airborne.monster);
    EXPECT_TRUE(airborne.monster->requests.empty());
    Settle(airborne);
    enter->Transport(airborne.monster);
    // The same monster and entry now give a request, so landing made the difference. A count of
    // exactly one also shows that the refused call left nothing behind.
    EXPECT_EQ(airborne.monster->requests.size(), 1u);

    // Points to a member of Status, so that one loop can flip a different flag in each round.
    struct Flag {
        const char* name;
        bool Status::*flag;
    };
    // Each flag is inverted from its value after Reset. That is why isLive can stand in the same
    // list for the dead monster, although it blocks when false and the others block when true.
    const Flag flags[] = {{"stunned", &Status::isStun},           {"frozen", &Status::isFrozen},
                          {"knocked back", &Status::isKnockback}, {"jumping", &Status::isJumping},
                          {"digging", &Status::isDigging},        {"dead", &Status::isLive}};
    Rig standing = MakeMonster(glm::vec2(2.0f, FloorY(1)));
    Settle(standing);
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        Status* status = standing.monster->status();
        // Clears the flag of the round before, so that only one condition at a time can be the
        // cause of a refusal.
        status->Reset();
        status->*f.flag = !(status->*f.flag);
        // The recording monster goes by its own live field and not by Status, so it would still
        // accept a request here. An empty list therefore means that Transport never asked.
        enter->Transport(standing.monster);
        EXPECT_TRUE(standing.monster->requests.empty());
    }
}

// The way out also opens to a monster that does not carry while a loose treasure lies on the
// ground floor; a carried one or one on another floor does not open it.
TEST_F(TransporterTest, TeleportOutOpensForALooseTreasureOnTheGroundFloor) {
    // A floor of -1 stands for no treasure at all; the loop then adds nothing to the stage.
    struct TreasureCase {
        const char* name;
        bool carried;
        int32_t floor;
        bool opens;
    };
    const TreasureCase cases[] = {
        {"no treasure out", false, -1, false},
        {"loose on the ground floor", false, 0, true},
        {"loose on B1", false, 1, false},
        {"carried on the ground floor by another", true, 0, false},
    };
    // Leads from B1 to the ground floor. For a seeker this kind stays shut, as the table test
    // shows, so an opening here is owed to the treasure.
    TransporterEnter* enter = MakeTransporter(TransportKind::TeleportOut, 1, 0);
    // Serves only as the owner of the carried treasure; it is never sent through the entry.
    Rig carrier = MakeMonster(glm::vec2(4.0f, FloorY(0)));
    float x = -4.0f;
    for (const TreasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the loose treasure of the second row would still be listed in the third and
        // open the way there too.
        stage->cUnit.Init();
        if (c.floor >= 0) stage->cUnit.AddCUnit(MakeTreasure(c.floor, c.carried ? carrier.monster : nullptr));
        // A new seeker for each row, so its request list starts empty and the count belongs to
        // this row alone.
        Rig seeker = MakeMonster(glm::vec2(x, FloorY(1)));
        x += 1.0f;
        Settle(seeker);
        enter->Transport(seeker.monster);
        EXPECT_EQ(seeker.monster->requests.size(), c.opens ? 1u : 0u);
    }
}

// A flyer back from an emptied room is turned back from the way down, unless a loose treasure
// lies deeper down: then it goes for it (otherwise it could only pace its floor for good).
TEST_F(TransporterTest, AFlyerBackFromTheRoomGoesDownOnlyForALooseTreasureBelow) {
    struct TreasureCase {
        const char* name;
        bool carried;
        int32_t floor;
        bool sinks;
    };
    // The entry is on floor 1, so only loose treasures on 2 and 3 count as deeper. Floor 1 itself
    // is the boundary and does not count.
    const TreasureCase cases[] = {
        {"no treasure out", false, -1, false},
        {"loose on the floor below", false, 2, true},
        {"loose two floors below", false, 3, true},
        {"loose on the entry's own floor", false, 1, false},
        {"loose above", false, 0, false},
        {"carried below by another", true, 2, false},
    };
    TransporterEnter* enter = MakeTransporter(TransportKind::VerticalMoveDown, 1, 2);
    Rig carrier = MakeMonster(glm::vec2(4.0f, FloorY(2)));
    float x = -4.0f;
    for (const TreasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        stage->cUnit.Init();
        if (c.floor >= 0) stage->cUnit.AddCUnit(MakeTreasure(c.floor, c.carried ? carrier.monster : nullptr));
        Rig flyer = MakeMonster(glm::vec2(x, FloorY(1) + 1.5f), LocateType::sky);
        x += 1.0f;
        Settle(flyer);
        // This is what makes the treasure matter: a seeking flyer that has not been in the room
        // sinks without any, as the table test shows.
        flyer.ai->everBeenTreasureRoom = true;
        const bool facedRight = flyer.FacingRight();
        enter->Transport(flyer.monster);
        if (c.sinks) {
            const StateRequest* request = flyer.Only();
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->state, Fsm::State::VerticalMove);
        } else {
            EXPECT_TRUE(flyer.monster->requests.empty());
            // Being turned back is more than being refused: the facing must flip as well.
            EXPECT_NE(flyer.FacingRight(), facedRight);
        }
    }
    // A flyer that carries is turned back whatever lies below.
    stage->cUnit.Init();
    // The same loose treasure on floor 2 that let the flyer sink in the loop, so carrying is what
    // stops this one.
    stage->cUnit.AddCUnit(MakeTreasure(2, nullptr));
    Rig flyingCarrier = MakeMonster(glm::vec2(x, FloorY(1) + 1.5f), LocateType::sky);
    Settle(flyingCarrier);
    flyingCarrier.ai->carried = MakeTreasure(1, flyingCarrier.monster);
    enter->Transport(flyingCarrier.monster);
    EXPECT_TRUE(flyingCarrier.monster->requests.empty());
}

// The one test that never calls Transport: the request has to come from the physics step reporting
// the overlap. The entry box spans x 2.7 to 3.3, and the seeker faces right and walks towards it
// from 1.5.
TEST_F(TransporterTest, AMonsterWalkingIntoTheEntryIsTransported) {
    // The entry box stands on B1 around x 3; the seeker starts left of it, the carrier inside it.
    TransporterEnter* enter = MakeTransporter(TransportKind::Teleport, 1, 2,
                                              glm::vec2(3.0f, FloorY(1) + 1.0f), glm::vec2(0.6f, 2.0f));
    Rig seeker = MakeMonster(glm::vec2(1.5f, FloorY(1)));
    Settle(seeker);
    // The rig leaves the battle stats unset. The speed is filled in before ChangeSpeed, and only
    // then is the walk started.
    seeker.monster->battle->stats = std::make_shared<MonsterStat>();
    (*seeker.monster->battle->stats)[STAT::MovSpd] = 3.0f;
    seeker.movement->ChangeSpeed();
    seeker.movement->SetMove();

    // An untagged object crossing it is no monster.
    engine::Object* crate = engine::Object::Create("crate");
    crate->Tf().SetPosition(glm::vec3(3.0f, FloorY(1) + 0.5f, 0.0f));
    // Spans x 2.8 to 3.2 and so lies within the entry box before the seeker arrives. It has no
    // Monster component, so the entry has to let it pass.
    crate->AddComponent<engine::BoxCollider>(glm::vec2(0.4f, 0.4f));

    // Stops at the first request. The ASSERT guards the access to requests[0] below in case 120
    // steps bring none.
    ASSERT_TRUE(harness.StepUntil(120, [&] { return !seeker.monster->requests.empty(); }));
    EXPECT_EQ(seeker.monster->requests[0].state, Fsm::State::Transport);
    // The contact begins at the edges of the two boxes and not at their centers, so the seeker is
    // still short of 3 when it is taken. The tolerance accepts 2.3 to 3.7.
    EXPECT_NEAR(seeker.object->Tf().Position().x, 3.0f, 0.7f);
    (void)enter;
}

}  // namespace
}  // namespace triggertest
