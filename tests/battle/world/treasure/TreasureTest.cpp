// A treasure out of the room: carried, dropped, taken up again and flown back, with the flights
// that must count once.
#include <gtest/gtest.h>

#include "battle/world/treasure/TreasureTestWorld.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/particles/ParticleSystem.h"

namespace treasuretest {
namespace {

// The fixture starts with a room of three and one carrier; PickOut moves a treasure to that
// carrier, and Dropped leaves it loose with the room at two. The tests then call Drop,
// OnTriggerEnter, RetrieveToRoom, Recycle or Toggle, and step the harness where a flight has to
// run. The outcome is read from the completion callback, the pool's idle count, the stage's unit
// list and the sounds the perk double recorded. The room is refilled by the test's own callback,
// not by the treasure.
class TreasureTest : public TreasureWorld {
protected:
    TreasureTest() {
        room = MakeRoom(3);
        carrier = MakeMonster("carrier");
    }

    // A treasure the carrier took out of the room.
    Treasure* PickOut() {
        room->PickOutTreasure(carrier);
        return carrier->recordingAI()->carried.Get();
    }
    // The carrier dies where it stands: its behaviour lets go, the treasure drops.
    Treasure* Dropped() {
        Treasure* treasure = PickOut();
        // Cleared by hand because the AI double does not react to a drop; left set, the carrier
        // would still report a treasure in its hands.
        carrier->recordingAI()->carried = nullptr;
        treasure->Drop(carrier);
        return treasure;
    }

    TreasureRoom* room = nullptr;
    MonsterDouble* carrier = nullptr;
};

TEST_F(TreasureTest, ACarriedTreasureFollowsItsCarrierWithItsPhysicsOff) {
    Treasure* treasure = PickOut();
    ASSERT_NE(treasure, nullptr);
    EXPECT_TRUE(treasure->HasOwner());
    engine::PlatformerBody* body = treasure->controller.Get();
    EXPECT_FALSE(body->CollisionsActive());
    EXPECT_FALSE(body->GravityActive());
    EXPECT_EQ(body->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(treasure->position(), carrier->headUpDisplayHolder()->Position());

    carrier->SetPosition(glm::vec3(2.0f, 3.0f, 0.0f));
    // Process does the following, so no frame needs stepping. The carrier's anchor sits 1.5 above
    // it, which puts the treasure at 3 + 1.5 = 4.5.
    treasure->Process();
    EXPECT_EQ(treasure->position(), glm::vec3(2.0f, 4.5f, 0.0f));
}

TEST_F(TreasureTest, TheTreasurePerksMarkTheCarrier) {
    const struct {
        bool curse;
        bool weigh;
        float scale;
    } cases[] = {{false, false, 1.0f}, {true, false, 1.0f}, {false, true, 1.2f}, {true, true, 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curse << c.weigh);
        // The flags go in before the pick-out, since the perk manager is asked for its buffs while
        // the treasure changes hands.
        perks->curse = c.curse;
        perks->weigh = c.weigh;
        MonsterDouble* monster = MakeMonster();
        // Four rounds would drain a room of three, so one treasure goes back before each pick-out.
        // In the first round the room is already full and the count stays at 3; afterwards it goes
        // from 2 to 3 and back to 2.
        room->AbsorbTr();
        room->PickOutTreasure(monster);
        Treasure* treasure = monster->recordingAI()->carried.Get();
        ASSERT_NE(treasure, nullptr);
        EXPECT_EQ(bool(treasure->dmgBuff), c.curse);
        EXPECT_EQ(bool(treasure->slowBuff), c.weigh);
        EXPECT_EQ(treasure->fxCursed->IsPlaying(), c.curse);
        EXPECT_FLOAT_EQ(treasure->localScale().x, c.scale);
        // The monster is new in each round, so its list holds this round's buffs alone: 0, 1, 1
        // and then 2.
        EXPECT_EQ(monster->battle->buffCon()->buffs.size(), size_t(c.curse) + size_t(c.weigh));
    }
}

TEST_F(TreasureTest, WithoutAPerkManagerACarrierGetsNoBuff) {
    engine::Component::Destroy(perks);
    perks = nullptr;
    Treasure* treasure = PickOut();
    EXPECT_FALSE(treasure->dmgBuff);
    EXPECT_FALSE(treasure->slowBuff);
}

TEST_F(TreasureTest, DropWithoutBuffsChangesOnlyPhysicsAndOwner) {
    Treasure* treasure = PickOut();
    const glm::vec3 where = treasure->position();
    treasure->Drop(carrier);
    EXPECT_FALSE(treasure->HasOwner());
    EXPECT_TRUE(treasure->controller->CollisionsActive());
    EXPECT_TRUE(treasure->controller->GravityActive());
    // No frame has run since the drop, so gravity, though active again, has not yet moved the
    // treasure.
    EXPECT_EQ(treasure->position(), where);
    EXPECT_FLOAT_EQ(treasure->localScale().x, 1.0f);
    EXPECT_TRUE(carrier->battle->buffCon()->buffs.empty());
}

TEST_F(TreasureTest, DropTakesTheCarriersTreasureBuffsOff) {
    perks->curse = true;
    perks->weigh = true;
    Treasure* treasure = PickOut();
    ASSERT_EQ(carrier->battle->buffCon()->buffs.size(), 2u);
    treasure->Drop(carrier);
    EXPECT_TRUE(carrier->battle->buffCon()->buffs.empty());
    EXPECT_FALSE(treasure->dmgBuff);
    EXPECT_FALSE(treasure->slowBuff);
    EXPECT_FLOAT_EQ(treasure->localScale().x, 1.0f);
    EXPECT_FALSE(treasure->fxCursed->IsPlaying());
}

TEST_F(TreasureTest, ALooseTreasureGoesOnlyToAMonsterWithHandsFree) {
    Treasure* treasure = Dropped();
    MonsterDouble* busy = MakeMonster("busy");
    // Put in place directly and not through GetTreasure, so the given counter stays at 0 and would
    // show a hand-over of the loose treasure.
    busy->recordingAI()->carried = engine::Object::Create("other")->AddComponent<Treasure>();
    treasure->OnTriggerEnter(ColliderOf(busy));
    EXPECT_FALSE(treasure->HasOwner());
    EXPECT_EQ(busy->recordingAI()->given, 0);

    MonsterDouble* free = MakeMonster("free");
    treasure->OnTriggerEnter(ColliderOf(free));
    EXPECT_EQ(treasure->owner.Get(), free);
    EXPECT_EQ(free->recordingAI()->carried.Get(), treasure);

    // Carried now: a third monster touching it takes nothing.
    MonsterDouble* third = MakeMonster("third");
    treasure->OnTriggerEnter(ColliderOf(third));
    EXPECT_EQ(treasure->owner.Get(), free);
    EXPECT_EQ(third->recordingAI()->given, 0);
}

TEST_F(TreasureTest, RetrievalFliesBackRefillsTheRoomAndRecyclesOnce) {
    Treasure* treasure = Dropped();
    // Taken while the treasure is out of the pool, so its return shows as exactly one more.
    const size_t idle = Idle();
    const glm::vec3 target = room->position();
    int completed = 0;
    treasure->RetrieveToRoom(target, [&] {
        ++completed;
        room->AbsorbTr();
    });
    EXPECT_TRUE(treasure->IsRetrieving());
    EXPECT_TRUE(treasure->fxRetrieved->Owner()->ActiveSelf());
    EXPECT_FALSE(treasure->controller->GravityActive());

    // The flight is unfinished after 1.0 s and over after 2.1 s in total, so a change to its
    // duration has to stay between the two or these steps must change as well.
    harness.StepSeconds(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_NE(treasure->position(), target);
    harness.StepSeconds(1.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(room->trCount, 3);
    EXPECT_EQ(Idle(), idle + 1);
    EXPECT_FALSE(Registered(treasure));
    EXPECT_FALSE(treasure->Owner()->ActiveSelf());
    EXPECT_EQ(perks->sounds, std::vector<UserSkillKind>{UserSkillKind::TreasureRetrieve});
}

TEST_F(TreasureTest, ATreasureInFlightIsNeitherTakenNorRetrievedAgain) {
    Treasure* treasure = Dropped();
    const size_t idle = Idle();
    int completed = 0;
    auto absorb = [&] {
        ++completed;
        room->AbsorbTr();
    };
    treasure->RetrieveToRoom(room->position(), absorb);
    harness.StepSeconds(0.5);
    // Both calls share one callback, so a second flight would raise the counter to 2. The room's
    // count could not reveal it, because it stops at 3 either way.
    treasure->RetrieveToRoom(room->position(), absorb);
    MonsterDouble* grabber = MakeMonster("grabber");
    treasure->OnTriggerEnter(ColliderOf(grabber));
    EXPECT_FALSE(treasure->HasOwner());
    EXPECT_EQ(grabber->recordingAI()->given, 0);
    EXPECT_EQ(completed, 0);

    // This makes 3.5 s in all, enough for a flight begun at 0.5 s to have ended too.
    harness.StepSeconds(3.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(room->trCount, 3);
    EXPECT_EQ(Idle(), idle + 1);
    EXPECT_EQ(perks->sounds.size(), 1u);
}

TEST_F(TreasureTest, RecycleActsOncePerTake) {
    Treasure* treasure = PickOut();
    const size_t idle = Idle();
    ASSERT_TRUE(Registered(treasure));
    treasure->Recycle();
    // A second push would queue the same treasure twice and raise the idle count by 2, letting two
    // later takers share one object.
    treasure->Recycle();
    EXPECT_EQ(Idle(), idle + 1);
    EXPECT_FALSE(Registered(treasure));
    EXPECT_FALSE(treasure->HasOwner());
    // A recycled treasure does not fly.
    int completed = 0;
    treasure->RetrieveToRoom(room->position(), [&] { ++completed; });
    harness.StepSeconds(2.5);
    EXPECT_EQ(completed, 0);
}

TEST_F(TreasureTest, AFlightCutShortByARecycleNeverCounts) {
    Treasure* treasure = Dropped();
    int completed = 0;
    treasure->RetrieveToRoom(room->position(), [&] { ++completed; });
    // The recycle falls in mid-flight, and the 2.5 s after it outlast what was left of the flight.
    // The empty sound list also shows that the retrieval sound belongs to the arrival, not to the
    // start.
    harness.StepSeconds(0.5);
    treasure->Recycle();
    harness.StepSeconds(2.5);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(perks->sounds.empty());
}

TEST_F(TreasureTest, HiddenWithItsCarrierAndCursedAgainWhenShown) {
    perks->curse = true;
    Treasure* treasure = PickOut();
    treasure->Toggle(false);
    EXPECT_FALSE(treasure->Owner()->ActiveSelf());
    treasure->Toggle(true);
    EXPECT_TRUE(treasure->Owner()->ActiveSelf());
    EXPECT_TRUE(treasure->fxCursed->IsPlaying());
}

}  // namespace
}  // namespace treasuretest
