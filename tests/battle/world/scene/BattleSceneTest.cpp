// The game's own battle scene, booted headless and played through the Game mode: once its stage
// plays, the scene holds the floors and walls of the layout on their layers, the camera rig with
// its letter-box camera, tiles that taps and the dragged card find on the tile layer, the guide
// and ghost the hover takes from their pools, and a monster spawned the way waves spawn it walks
// the ground and arrives standing on B1 instead of falling out of the map, where a range guide held
// over it takes it in.
#include <gtest/gtest.h>

#include <string>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/boot/BootWorld.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/CardGhost.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Guide.h"
#include "battle/world/Hover.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/InputMan.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "data/tables/Monster.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

using boottest::BootWorld;

constexpr const char* kStage = "normal_2_2";
constexpr const char* kWalker = "m101";  // a land monster of the shipped rows

class BattleSceneTest : public BootWorld {
protected:
    BattleSceneTest() {
        PrepareSave([](LocalData& data) {
            AgreeTerms(data);
            data.stages()->StageClear(TutorialStage(), 0);
        });
        Start();
        EXPECT_TRUE(StepUntilScene(GameScene::Lobby));
    }

    // Plays the Game scene until its stage is playing.
    StageMan* PlayGame() {
        UserDataMan::cacheData()->SetStage(kStage);
        GameMan::ChangeScene(GameScene::Game);
        if (!StepUntilScene(GameScene::Game)) return nullptr;
        if (!harness.StepUntil(240, [] { return StageMan::In() != nullptr && StageMan::In()->IsPlaying(); }))
            return nullptr;
        harness.StepFrames(2);
        return StageMan::In();
    }

    // The collider of the mask holding the point that is no trigger, or null.
    static engine::Collider* SolidAt(glm::vec2 point, engine::LayerMask mask) {
        for (engine::Collider* collider : engine::Physics::OverlapPointAll(point, mask))
            if (!collider->IsTrigger()) return collider;
        return nullptr;
    }
};

TEST_F(BattleSceneTest, TheGameSceneLaysTheLayoutsFloorsWallsCamerasAndTileLayer) {
    StageMan* stageMan = PlayGame();
    ASSERT_NE(stageMan, nullptr);
    ASSERT_NE(dynamic_cast<StageWorld*>(stageMan->stage.Get()), nullptr);
    const BattleLayout& layout = stageMan->layout();
    const engine::LayerMask slabs = engine::LayerMask::Of(BattleLayers::OneWay);
    const engine::LayerMask walls = engine::LayerMask::Of(BattleLayers::Platform);
    ASSERT_NE(stageMan->ground.Get(), nullptr);

    // Every floor is a slab just under its surface, from the first to the last column with land.
    const float columnX[] = {-5.24f, -3.14f, -1.04f, 1.06f, 3.16f, 5.26f};
    for (int32_t floor = 0; floor < BattleLayout::FLOOR_COUNT; ++floor) {
        const float surface = layout.floors[static_cast<size_t>(floor)];
        for (int32_t x = 0; x < TileController::MAP_X; ++x) {
            SCOPED_TRACE("floor " + std::to_string(floor) + " column " + std::to_string(x));
            const bool land = TileController::HasLand(Map::Coord(x, floor));
            EXPECT_EQ(SolidAt({columnX[x], surface - 0.1f}, slabs) != nullptr, land);
            EXPECT_EQ(SolidAt({columnX[x], surface + 0.1f}, slabs), nullptr) << "the top is the surface";
        }
    }
    ASSERT_FALSE(layout.walls.empty());
    for (const BattleLayout::Area& wall : layout.walls)
        EXPECT_NE(SolidAt(wall.position, walls), nullptr) << wall.name;

    // The camera rig zooms the main camera; the letter-box camera stands apart and draws nothing.
    GameCameraController* rig = stageMan->cameraCon.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->cam.Get(), stageMan->mainCam.Get());
    ASSERT_NE(rig->letterBoxCam.Get(), nullptr);
    EXPECT_NE(rig->letterBoxCam.Get(), rig->cam.Get());
    EXPECT_EQ(rig->letterBoxCam->CullingMask(), 0u);
    EXPECT_FLOAT_EQ(rig->_originSize, layout.cameraOrthoSize);
    rig->ZoomIn(3.0f, glm::vec3(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(rig->letterBoxCam->OrthographicSize(), 1.0f);
    rig->ZoomOut(0.0f);
    harness.StepFrames(2);
    EXPECT_FLOAT_EQ(rig->letterBoxCam->OrthographicSize(), rig->_originLetterBoxOrtho);

    // Taps and the dragged card find tiles on the tile layer, and only there.
    EXPECT_EQ(InputMan::In()->layers, BattleLayers::TapMask());
    EXPECT_EQ(Hover::In()->layers, BattleLayers::TileMask());
    engine::Collider* tileBox = nullptr;
    for (engine::Collider* hit :
         engine::Physics::OverlapPointAll({columnX[2], 4.0f}, BattleLayers::TileMask()))
        if (hit->Owner()->GetComponent<InGame::Tile>() != nullptr) tileBox = hit;
    ASSERT_NE(tileBox, nullptr);
    EXPECT_EQ(tileBox->Owner()->GetComponent<InGame::Tile>()->coord, Map::Coord(2, 1));

    // What the hover takes while a card is dragged is in its pools.
    engine::Object* ux = stageMan->holders->uxHolder.Get();
    Guide* guide = PoolFactory::GenerateGuide<Guide>(Hover::kRangeTemplate, ux);
    ASSERT_NE(dynamic_cast<GuideRange*>(guide), nullptr);
    EXPECT_NE(dynamic_cast<GuideRange*>(guide)->targetChecker.Get(), nullptr);
    guide->Recycle();
    UI::HUD* ghost = PoolFactory::GenerateHUD<UI::HUD>(Hover::kGhostTemplate, nullptr);
    ASSERT_NE(dynamic_cast<UI::CardGhost*>(ghost), nullptr);
    ghost->Recycle();
}

TEST_F(BattleSceneTest, ASpawnedMonsterWalksTheGroundAndStandsOnB1) {
    StageMan* stageMan = PlayGame();
    ASSERT_NE(stageMan, nullptr);
    const Tables::Monster::Data* row = Tables::Monster::Get(kWalker);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->locate, LocateType::land);
    auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Monster>(PoolFactory::MONSTER);
    ASSERT_NE(pool, nullptr);
    pool->Preload(row->prefabName, Velmora::PoolingSystem::PoolParam(std::string(kWalker)), 1);
    Monster* monster = Logic_Stage::In()->SpawnMonster(kWalker, "");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->Owner()->Layer(), BattleLayers::Monster);

    const float b1 = stageMan->layout().floors[1];
    const float lowest = stageMan->layout().floors[3];
    bool fellThrough = false;
    // Ten units of ground at walking pace, a teleport, and time to land.
    const bool arrived = harness.StepUntil(60 * 60, [&] {
        if (!monster->Owner()->ActiveInHierarchy()) return true;
        if (monster->position().y < lowest - 1.0f) fellThrough = true;
        const auto* body = monster->control->bodyCon.Get();
        return monster->floor == 1 && body != nullptr && body->State().grounded;
    });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(fellThrough);
    ASSERT_TRUE(monster->Owner()->ActiveInHierarchy()) << "taken out of the map";
    EXPECT_EQ(monster->floor, 1);
    EXPECT_NEAR(monster->position().y, b1, 0.05f) << "stands on the B1 slab";

    // The range circle of an instant card, held over it, takes it in.
    auto* guide = dynamic_cast<GuideRange*>(
        PoolFactory::GenerateGuide<Guide>(Hover::kRangeTemplate, stageMan->holders->uxHolder.Get()));
    ASSERT_NE(guide, nullptr);
    guide->Activate(&monster->Tf());
    harness.StepFrames(2);
    ASSERT_NE(guide->targetChecker.Get(), nullptr);
    ASSERT_EQ(guide->targetChecker->targets.size(), 1u);
    EXPECT_EQ(guide->targetChecker->targets[0].Get(), monster);
    guide->Recycle();
}

}  // namespace
