// The treasure room: its construction on a tile, the monsters that touch it, and the count and
// boxes as treasure leaves and comes back.
#include <gtest/gtest.h>

#include "battle/world/BattleLayout.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/TrRoomBoxController.h"
#include "battle/world/TreasureBox.h"
#include "battle/world/treasure/TreasureTestWorld.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"

namespace treasuretest {
namespace {

// The tests build a room through the fixture's spawner and then drive it by hand: OnTriggerEnter
// gets a monster's collider directly, without waiting for physics to report a contact, and
// PickOutTreasure, LoseTr and AbsorbTr are plain calls. Results are read from the room's count,
// from the box string made here, and from what the monster and stage doubles recorded. A test that
// needs another tile coordinate or template sets it before making the room, because the spawner
// reads both while building.
class TreasureRoomTest : public TreasureWorld {
protected:
    // One character per box in the controller's order, '1' for full and '0' for empty, so a room
    // of three that lost its first two treasures reads "001".
    std::string Boxes(const TreasureRoom* room) const {
        std::string shown;
        for (const engine::Ref<TreasureBox>& box : room->boxCon->boxes)
            shown += box->hasTreasure() ? '1' : '0';
        return shown;
    }
};

TEST_F(TreasureRoomTest, TheSpawnerStandsAFullRoomOnItsTile) {
    TreasureRoom* room = MakeRoom(3);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Owner()->Parent(), holders->treasureHolder.Get());
    // The parent is the stage's holder but the place comes from the tile's holder, so the two are
    // checked against different objects.
    EXPECT_EQ(room->position(), tile->treasureHolder->Tf().Position());
    EXPECT_EQ(room->tile.Get(), tile);
    EXPECT_EQ(tile->socket.trRoom.Get(), room);
    EXPECT_FALSE(tile->IsBuildable());
    EXPECT_EQ(room->maxTrCount, 3);
    EXPECT_EQ(room->trCount, 3);
    EXPECT_TRUE(room->hasTreasure());
    EXPECT_EQ(Boxes(room), "111");
    EXPECT_TRUE(room->IsFacingRight());
    EXPECT_EQ(room->kind, Unit::Kind::treasureRoom);
}

// The stage floors every unit by the height of its body each frame; a room or a loose treasure
// without one would stay on the ground floor for the finder, where flyers would dive for it.
TEST_F(TreasureRoomTest, TheRoomAndATreasureCarryTheBodyTheStageFloorsThemBy) {
    stageMan->PrepareScene(BattleLayout::BuiltIn());
    const FloorFinder* floors = stageMan->floorFinder.Get();
    ASSERT_NE(floors, nullptr);
    TreasureRoom* room = MakeRoom(3);  // on B3, standing at y -6
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->body(), nullptr);
    EXPECT_EQ(floors->GetFloor(room->body()->Position().y), 3);

    // Instantiated straight from the template, with no room or pool involved, so the body found
    // below is the one the template itself carries.
    engine::Object* loose = engine::Templates::Get().Instantiate(MapTemplates::TREASURE);
    ASSERT_NE(loose, nullptr);
    loose->Tf().SetPosition(glm::vec3(1.0f, -1.9f, 0.0f));  // lying on B2
    const Treasure* treasure = loose->GetComponent<Treasure>();
    ASSERT_NE(treasure, nullptr);
    ASSERT_NE(treasure->body(), nullptr);
    EXPECT_EQ(floors->GetFloor(treasure->body()->Position().y), 2);
}

TEST_F(TreasureRoomTest, OnFloorTwoTheRoomIsMirrored) {
    // Only the coordinate changes, from (1, 3) to (4, 2), and the tile object stays where it was.
    // It has to be set before MakeRoom, as the facing is settled while the room is built.
    tile->coord = Map::Coord(4, 2);
    TreasureRoom* room = MakeRoom(3);
    EXPECT_FALSE(room->IsFacingRight());
    EXPECT_NEAR(room->cTrf()->EulerAngles().y, 180.0f, 0.01f);
}

// Each cause is tried alone: first no tile with a good template, then a good tile with an unknown
// template. Neither failure may leave anything in the tile's room socket.
TEST_F(TreasureRoomTest, NoTileOrNoTemplateGivesNoRoom) {
    EXPECT_EQ(spawner->GenerateTreasureRoom(nullptr, 3), nullptr);
    spawner->pfTreasureRoom = "Prefabs/Battle/NoSuchRoom";
    EXPECT_EQ(spawner->GenerateTreasureRoom(tile, 3), nullptr);
    EXPECT_FALSE(tile->socket.trRoom);
}

TEST_F(TreasureRoomTest, AnEmptyRoomOnlyMarksTheVisitor) {
    TreasureRoom* room = MakeRoom(0);
    MonsterDouble* monster = MakeMonster();
    room->OnTriggerEnter(ColliderOf(monster));
    EXPECT_TRUE(monster->ai->everBeenTreasureRoom);
    EXPECT_TRUE(monster->requested.empty());
    EXPECT_EQ(monster->recordingAI()->looks, 0);
}

TEST_F(TreasureRoomTest, AMonsterThatMayDecideIsAskedIn) {
    TreasureRoom* room = MakeRoom(1);
    MonsterDouble* monster = MakeMonster();
    monster->battle->status.isDying = true;  // dying does not stop a decision
    room->OnTriggerEnter(ColliderOf(monster));
    EXPECT_TRUE(monster->ai->everBeenTreasureRoom);
    ASSERT_EQ(monster->requested, std::vector<Fsm::State>{Fsm::State::EnterTreasure});
    EXPECT_FALSE(monster->forced[0]);
}

TEST_F(TreasureRoomTest, AMonsterThatCannotDecideDoesNotEnter) {
    TreasureRoom* room = MakeRoom(3);
    // Pointers to members let one loop raise a single flag on a fresh monster each time, so no
    // flag can hide another. Nothing is taken from the room, so it stays full and emptiness cannot
    // explain the missing request.
    bool Status::*const flags[] = {&Status::isStun,      &Status::isFrozen,  &Status::isDisappear,
                                   &Status::isKnockback, &Status::isJumping, &Status::isFlyaway,
                                   &Status::isDigging};
    for (size_t i = 0; i < std::size(flags); ++i) {
        SCOPED_TRACE(i);
        MonsterDouble* monster = MakeMonster("monster" + std::to_string(i));
        monster->battle->status.*flags[i] = true;
        room->OnTriggerEnter(ColliderOf(monster));
        EXPECT_TRUE(monster->ai->everBeenTreasureRoom);
        EXPECT_TRUE(monster->requested.empty());
    }
}

TEST_F(TreasureRoomTest, ACarrierIsTurnedToItsWayInsteadOfEntering) {
    TreasureRoom* room = MakeRoom(3);
    MonsterDouble* carrier = MakeMonster();
    // Two of the three treasures remain after this, so the carrier is kept out by its load and not
    // by an empty room.
    room->PickOutTreasure(carrier);
    room->OnTriggerEnter(ColliderOf(carrier));
    EXPECT_EQ(carrier->recordingAI()->looks, 1);
    EXPECT_TRUE(carrier->requested.empty());
}

// The first monster lacks only the tag and the second only its life. Unlike a stunned monster,
// which is still marked as a visitor, neither of these leaves any trace.
TEST_F(TreasureRoomTest, OnlyActivatingMonstersTaggedMonsterCount) {
    TreasureRoom* room = MakeRoom(3);
    MonsterDouble* untagged = MakeMonster("untagged");
    untagged->Owner()->SetTag("Untagged");
    MonsterDouble* dead = MakeMonster("dead");
    dead->battle->status.isLive = false;
    for (MonsterDouble* monster : {untagged, dead}) {
        SCOPED_TRACE(monster->Owner()->Name());
        room->OnTriggerEnter(ColliderOf(monster));
        EXPECT_FALSE(monster->ai->everBeenTreasureRoom);
        EXPECT_TRUE(monster->requested.empty());
    }
}

TEST_F(TreasureRoomTest, TwoPickOutsFromAOneTreasureRoomGiveOneTreasure) {
    TreasureRoom* room = MakeRoom(1);
    MonsterDouble* first = MakeMonster("first");
    MonsterDouble* second = MakeMonster("second");
    const size_t idle = Idle();

    room->PickOutTreasure(first);
    Treasure* treasure = first->recordingAI()->carried.Get();
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->owner.Get(), first);
    EXPECT_EQ(treasure->Owner()->Parent(), holders->treasureHolder.Get());
    EXPECT_TRUE(Registered(treasure));
    EXPECT_EQ(stage->pickOuts, 1);
    EXPECT_EQ(room->trCount, 0);
    EXPECT_EQ(Idle(), idle - 1);

    // With the count at 0 the call must change nothing: no hand-over to the monster, no report to
    // the stage and no treasure drawn from the pool.
    room->PickOutTreasure(second);
    EXPECT_EQ(second->recordingAI()->given, 0);
    EXPECT_EQ(stage->pickOuts, 1);
    EXPECT_EQ(room->trCount, 0);
    EXPECT_EQ(Idle(), idle - 1);
}

// Losses empty boxes from the front and gains fill the first empty one: 3 less 2 gives "001", one
// back gives "101". Three more would make 5, but the count stops at 3.
TEST_F(TreasureRoomTest, BoxesEmptyAndRefillInOrderAndTheCountNeverPassesTheMaximum) {
    TreasureRoom* room = MakeRoom(3);
    room->LoseTr();
    room->LoseTr();
    EXPECT_EQ(Boxes(room), "001");
    room->AbsorbTr();
    EXPECT_EQ(Boxes(room), "101");
    EXPECT_EQ(room->trCount, 2);
    room->AbsorbTr();
    room->AbsorbTr();
    room->AbsorbTr();
    EXPECT_EQ(room->trCount, 3);
    EXPECT_EQ(Boxes(room), "111");
}

TEST_F(TreasureRoomTest, AnEmptiedBoxIsGreyed) {
    TreasureRoom* room = MakeRoom(3);
    room->LoseTr();
    const TreasureBox* box = room->boxCon->boxes[0].Get();
    EXPECT_EQ(box->render->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(room->boxCon->boxes[1]->render->GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace treasuretest
