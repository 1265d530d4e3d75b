// The stage manager at a stage start: the scene parts it builds from the battle layout (holders,
// floor markers, camera, the world generator, the map triggers with the mantle's transporter
// switches), the world those parts generate, and the calls it refuses without a stage.
#include "battle/world/StageMan.h"

#include <gtest/gtest.h>

#include "app/TemplateRegistry.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/MantleController.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/StageWorld.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WorldGenerator.h"
#include "battle/world/stage/StageTestWorld.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/tables/TableMan.h"

namespace {

class StageManTest : public ::testing::Test {
protected:
    StageManTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "map", MapTemplates::List());
        engine::Object* object = engine::Object::Create("StageMan");
        manager = object->AddComponent<StageMan>();
        stage = object->AddComponent<stagetest::RecordingStage>();
        manager->stage = stage;
        manager->mode = StageMode::Chapter;
    }

    engine::testing::Harness harness;
    StageMan* manager = nullptr;
    stagetest::RecordingStage* stage = nullptr;
};

TEST_F(StageManTest, InitBuildsTheScenePartsFromTheLayoutAndTheWorldOfTheBlockNumber) {
    WorldData data;
    data.mantleBlockNo = 4;
    data.maxTrCount = 3;
    manager->Init(data);

    EXPECT_EQ(RuntimeCacheMan::In()->playedMode, StageMode::Chapter);
    const BattleLayout& layout = manager->layout();
    StageHolder* holders = manager->holders.Get();
    ASSERT_NE(holders, nullptr);
    const engine::Ref<engine::Object>* fields[] = {
        &holders->tileHolder, &holders->monsterHolder, &holders->monsterSpawnLand, &holders->monsterSpawnSky,
        &holders->trapHolder, &holders->bulletHolder,  &holders->treasureHolder,   &holders->fxHolder,
        &holders->skillHoler, &holders->uxHolder,      &holders->etcHolder};
    for (size_t i = 0; i < BattleLayout::HOLDER_NAMES.size(); ++i) {
        const std::string_view name = BattleLayout::HOLDER_NAMES[i];
        SCOPED_TRACE(name);
        engine::Object* holder = fields[i]->Get();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->Name(), name);
        EXPECT_EQ(glm::vec2(holder->Tf().Position()), layout.Holder(name));
    }
    EXPECT_EQ(layout.Holder("monsterSpawnLand"), glm::vec2(-5.0f, 6.5f));
    ASSERT_NE(manager->floorFinder.Get(), nullptr);
    struct Height {
        float y;
        int32_t floor;
    };
    for (const Height& h : {Height{7.0f, 0}, Height{6.0f, 0}, Height{5.99f, 1}, Height{-2.0f, 2}, Height{-6.0f, 3},
                            Height{-6.01f, -1}}) {
        SCOPED_TRACE(h.y);
        EXPECT_EQ(manager->floorFinder->GetFloor(h.y), h.floor);
    }
    ASSERT_NE(manager->mainCam.Get(), nullptr);
    EXPECT_FLOAT_EQ(manager->mainCam->OrthographicSize(), layout.cameraOrthoSize);

    // The world: 24 tiles, those of block number 4 closed, the others open.
    WorldGenerator* world = stage->world.Get();
    ASSERT_NE(world, nullptr);
    const std::vector<Map::Coord> blocked = *MantleController::GetBlockCoords(4);
    int32_t closed = 0;
    for (int32_t x = 0; x < TileController::MAP_X; ++x) {
        for (int32_t y = 0; y < TileController::MAP_Y; ++y) {
            const InGame::Tile* tile = world->tileCon->GetTile(Map::Coord(x, y));
            ASSERT_NE(tile, nullptr);
            const bool expected = std::find(blocked.begin(), blocked.end(), Map::Coord(x, y)) != blocked.end();
            EXPECT_EQ(tile->isBlocked, expected) << x << "," << y;
            closed += tile->isBlocked ? 1 : 0;
        }
    }
    EXPECT_GT(closed, 0);

    // The start puts the room on the mantle's treasure tile and registers it.
    manager->StartStage();
    TreasureRoom* room = stage->treasureRoom.Get();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->trCount, 3);
    EXPECT_EQ(room->tile->coord, MantleController::GetTreasureCoord(4));
    ASSERT_EQ(stage->units.size(), 1u);
    EXPECT_EQ(stage->units[0].Get(), room);
    EXPECT_EQ(stage->cUnit.GetLeftAliveUnit(Unit::Kind::treasureRoom), 1);

    // The stage end takes the tiles down.
    manager->Fin();
    EXPECT_EQ(world->tileCon->GetTile(Map::Coord(0, 0)), nullptr);
}

TEST_F(StageManTest, PartsTheSceneSetAreKept) {
    auto* holders = engine::Object::Create("sceneHolders")->AddComponent<StageHolder>();
    engine::Object* tiles = engine::Object::Create("sceneTiles");
    holders->tileHolder = tiles;
    manager->holders = holders;
    manager->PrepareScene(BattleLayout::BuiltIn());
    EXPECT_EQ(manager->holders.Get(), holders);
    EXPECT_EQ(holders->tileHolder.Get(), tiles);
    EXPECT_NE(holders->fxHolder.Get(), nullptr);  // the unset ones are built beside it
}

// The mantle reaches the layout's transporters through their switch groups, also when the scene
// was prepared (and its triggers built) before the stage and its world existed.
TEST_F(StageManTest, TheMantleSwitchesOffTheTransportersOfAClosedFloorAlsoWhenTheSceneWasPreparedFirst) {
    manager->stage = nullptr;
    manager->PrepareScene(BattleLayout::BuiltIn());
    manager->stage = stage;
    WorldData data;
    data.mantleBlockNo = 4;  // B3 closed: the B2-B3 transporters go off
    manager->Init(data);

    engine::Object* triggers = manager->mapTriggers.Get();
    ASSERT_NE(triggers, nullptr);
    const MantleController* cover = stage->world.Get() != nullptr ? stage->world->mantle.Get() : nullptr;
    ASSERT_NE(cover, nullptr);
    struct Switch {
        const engine::Ref<engine::Object>& field;
        const char* name;
        bool on;
    };
    for (const Switch& s : {Switch{cover->transporterB1Down, "B1Down", true}, Switch{cover->transporterB2Up, "B2Up", true},
                            Switch{cover->transporterB2Down, "B2Down", false},
                            Switch{cover->transporterB3Up, "B3Up", false}}) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.field.Get(), nullptr);
        EXPECT_EQ(s.field.Get(), triggers->Find(s.name));
        EXPECT_EQ(s.field->ActiveSelf(), s.on);
    }
    // Each switched transporter of the layout sits under its group and goes on and off with it.
    for (const BattleLayout::Transporter& entry : manager->layout().transporters) {
        SCOPED_TRACE(entry.name);
        engine::Object* group = entry.switchName.empty() ? triggers : triggers->Find(entry.switchName);
        ASSERT_NE(group, nullptr);
        engine::Object* transporter = group->Find(entry.name);
        ASSERT_NE(transporter, nullptr);
        const bool off = entry.switchName == "B2Down" || entry.switchName == "B3Up";
        EXPECT_EQ(transporter->ActiveInHierarchy(), !off);
    }
}

TEST_F(StageManTest, WithoutAStageTheCallsAreLoggedAndAnswerSafely) {
    manager->stage = nullptr;
    manager->StartStage();
    manager->GenerateUnit(nullptr);
    EXPECT_EQ(manager->GetMonsterLv("m"), 1);
    EXPECT_EQ(manager->GetWaveId(), "");
    EXPECT_EQ(manager->GetHudHolder(), nullptr);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(manager->GetStageWorld(), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("StartStage: the scene has no stage"));
    harness.StepFrames(1);  // the frame step without a stage does nothing
}

TEST_F(StageManTest, OnlyAChapterOrTutorialStageIsGivenAsTheStageWorld) {
    EXPECT_EQ(manager->GetStageWorld(), nullptr) << "another kind of stage";
    StageWorld* world = engine::Object::Create("StageWorld")->AddComponent<StageWorld>();
    manager->stage = world;
    EXPECT_EQ(manager->GetStageWorld(), world);
}

}  // namespace
