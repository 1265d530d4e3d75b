// The battlefield's art: every effect and projectile the shipped tables name has a template the
// resource manager finds (an effect with its particles, a projectile with its kind); the tile,
// treasure room and treasure templates draw atlas sprites, the tile's look follows its floor and
// block flags; the mantle's covers get the theme's sprites and show for the block number; in a
// battle scene every tile, the covers of the closed tiles and the room draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "app/ResourceMan.h"
#include "app/effects/FxTemplates.h"
#include "app/effects/ParticleFactory.h"
#include "app/effects/ParticleFx.h"
#include "app/visual/BattleArt.h"
#include "battle/hud/panel/PanelWorld.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/BackgroundController.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/MantleController.h"
#include "battle/world/MantleCovers.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Map/TileLook.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WorldGenerator.h"
#include "data/tables/Bullet.h"
#include "data/tables/Fx.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;
using engine::SpriteRenderer;

// The sprite names drawn under an object (itself and its children), in tree order.
std::vector<std::string> DrawnSprites(Object& root) {
    std::vector<std::string> names;
    for (SpriteRenderer* render : root.GetComponentsInChildren<SpriteRenderer>(true))
        if (render->GetSprite()) names.push_back(render->GetSprite()->Name());
    return names;
}

class BattlefieldArtTest : public ::testing::Test {
protected:
    BattlefieldArtTest() {
        AppRegistry::RegisterAll(harness.GetRuntime());
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }

    engine::testing::Harness harness;
};

TEST_F(BattlefieldArtTest, EveryEffectAndProjectileOfTheTablesHasATemplate) {
    ResourceMan::In()->LoadAllPrefabs("Prefabs");
    const auto& effects = Tables::Fx::Db().data;
    ASSERT_FALSE(effects.empty());
    for (const auto& [id, row] : effects) {
        SCOPED_TRACE("Fx " + id);
        ASSERT_NE(ResourceMan::In()->GetPrefab(row.prefabName), nullptr);
        // What the effect pool makes of it: a live copy that has gathered its particle systems.
        ParticleFx* effect = ParticleFactory::Create(row.prefabName, id);
        ASSERT_NE(effect, nullptr);
        ASSERT_FALSE(effect->particleSystems.empty());
        const engine::ParticleSystem* system = effect->particleSystems.front().Get();
        // A one-shot ends by itself; nothing starts before it is activated from its pool.
        EXPECT_GT(system->Duration(), 0.0f);
        EXPECT_FALSE(system->PlayOnAwake());
    }
    const auto& bullets = Tables::Bullet::Db().data;
    ASSERT_FALSE(bullets.empty());
    for (const auto& [id, row] : bullets) {
        SCOPED_TRACE("Bullet " + id);
        Object* shot = ResourceMan::In()->GetPrefab(row.prefabName);
        ASSERT_NE(shot, nullptr);
        EXPECT_NE(shot->GetComponent<Bullet>(), nullptr);
    }
}

TEST_F(BattlefieldArtTest, EffectLooksByKind) {
    struct Case {
        const char* name;
        bool loops;
    };
    for (const Case& c : {Case{"fx_mon_stun", true}, Case{"fx_mon_burn", true}, Case{"fx_mon_poison", true},
                          Case{"fx_mon_stunhit_burst", false}, Case{"fx_mon_death", false},
                          Case{"fx_trap_build", false}, Case{"fx_unknown_kind", false}}) {
        SCOPED_TRACE(c.name);
        const engine::ParticleSettings look = FxTemplates::Look(c.name);
        EXPECT_EQ(look.loop, c.loops);
        EXPECT_FALSE(look.playOnAwake);
        // A one-shot emits all at once and its particles are gone when it recycles itself.
        if (!c.loops) {
            ASSERT_EQ(look.bursts.size(), 1u);
            EXPECT_GT(look.bursts[0].count, 0);
            EXPECT_LE(look.startLifetime.max, look.duration);
        } else {
            EXPECT_GT(look.rateOverTime, 0.0f);
        }
    }
    // Names repeated across rows make one template each.
    EXPECT_EQ(FxTemplates::List({"fx_a", "fx_b"}).size(), 2u);
}

TEST_F(BattlefieldArtTest, TileRoomAndTreasureDrawAtlasSprites) {
    Object* tileObject = engine::Templates::Get().Instantiate(MapTemplates::TILE);
    auto* tile = tileObject->GetComponent<InGame::Tile>();
    auto* look = tileObject->GetComponent<TileLook>();
    ASSERT_NE(look, nullptr);
    struct Case {
        int y;
        bool blocked;
        bool land;
        const char* cell;
        bool strip;
    };
    for (const Case& c :
         {Case{0, false, true, "tile_floor_0", true}, Case{2, false, true, "tile_floor_2", true},
          Case{3, true, true, "tile_blocked", false}, Case{1, false, false, "tile_floor_1", false},
          Case{1, false, true, "tile_floor_1", true}}) {
        SCOPED_TRACE(c.cell);
        tile->coord = Map::Coord(0, c.y);
        tile->isBlocked = c.blocked;
        tile->hasLand = c.land;
        harness.StepFrames(1);
        ASSERT_TRUE(look->cell);
        EXPECT_EQ(look->cell->GetSprite()->Name(), c.cell);
        EXPECT_EQ(look->strip->Owner()->ActiveSelf(), c.strip);
    }

    Object* room = engine::Templates::Get().Instantiate(MapTemplates::TREASURE_ROOM);
    const std::vector<std::string> roomSprites = DrawnSprites(*room);
    EXPECT_EQ(roomSprites,
              (std::vector<std::string>{"treasure_room", "treasure_box", "treasure_box", "treasure_box"}));
    Object* treasure = engine::Templates::Get().Instantiate(MapTemplates::TREASURE);
    EXPECT_EQ(DrawnSprites(*treasure), std::vector<std::string>{"treasure"});
    EXPECT_FALSE(harness.LogLines().Contains("BattleArt: no sprite"));
}

TEST_F(BattlefieldArtTest, MantleCoversShowTheThemeSpritesForTheBlockNumber) {
    Object* holder = Object::Create("tileHolder");
    auto* mantle = Object::Create("world")->AddComponent<MantleController>();
    MantleCovers::Build(*mantle, holder);
    ASSERT_EQ(mantle->mantles_b3.size(), 6u);
    ASSERT_EQ(mantle->mantles_b2.size(), 6u);
    MantleCovers::Build(*mantle, holder);  // a second call adds nothing
    EXPECT_EQ(mantle->mantles_b3.size(), 6u);

    // 5: all of B3 with its extra cover, and the first closing step of B2 (its shaft and (4,2)).
    mantle->Init(ThemeKind::Chapter_2, 5);
    EXPECT_FALSE(harness.LogLines().Contains("no cover sprites"));
    EXPECT_FALSE(harness.LogLines().Contains("extra cover sprite"));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Object* b3 = mantle->mantles_b3[i].Get();
        EXPECT_TRUE(b3->ActiveSelf());
        EXPECT_EQ(b3->GetComponent<SpriteRenderer>()->GetSprite()->Name(),
                  BattleArt::MantleName(ThemeKind::Chapter_2, 3, i));
        EXPECT_EQ(mantle->mantles_b2[i]->ActiveSelf(), i <= 1);
    }
    EXPECT_TRUE(mantle->subMantle_b3->ActiveSelf());
    EXPECT_FALSE(mantle->subMantle_b2->ActiveSelf());
    // Piece 0 of B3 covers the outline tile at x 0, piece 0 of B2 the shaft at x 5.
    EXPECT_LT(mantle->mantles_b3[0]->Tf().LocalPosition().x, mantle->mantles_b3[1]->Tf().LocalPosition().x);
    EXPECT_GT(mantle->mantles_b2[0]->Tf().LocalPosition().x, mantle->mantles_b2[1]->Tf().LocalPosition().x);
}

TEST_F(BattlefieldArtTest, TheAtlasHoldsEveryThemeCover) {
    for (ThemeKind theme :
         {ThemeKind::Invasion, ThemeKind::Defense, ThemeKind::Infinite, ThemeKind::Chapter_1,
          ThemeKind::Chapter_2, ThemeKind::Chapter_3, ThemeKind::Chapter_4}) {
        for (int floor : {2, 3}) {
            SCOPED_TRACE(BattleArt::SubMantleName(theme, floor));
            EXPECT_TRUE(BattleArt::Has(BattleArt::SubMantleName(theme, floor)));
            for (int i = 0; i < BattleArt::MANTLE_PIECES; ++i)
                EXPECT_TRUE(BattleArt::Has(BattleArt::MantleName(theme, floor, i)));
        }
    }
    EXPECT_FALSE(BattleArt::Has("no_such_sprite"));
    // A missing picture still draws something.
    EXPECT_NE(BattleArt::Sprite("no_such_sprite"), nullptr);
}

// The panel tests' battle scene, with the world generator the game's scene gives its stage.
class BattleSceneArtTest : public paneltest::PanelWorld {
protected:
    void Play(const WorldData& worldData) {
        world = Object::Create("World")->AddComponent<WorldGenerator>();
        world->AddMissingParts();
        world->bgController->backgrounds = BackgroundController::SceneBackgrounds();
        stage->world = world;
        stageMan->PrepareScene(BattleLayout::BuiltIn());
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolFactory::CreatePool(GameScene::Game);
        stage->Init(worldData);
        harness.StepFrames(2);
        stage->StartStage();
        harness.StepFrames(2);
    }
    WorldGenerator* world = nullptr;
};

TEST_F(BattleSceneArtTest, TilesCoversAndRoomDraw) {
    WorldData worldData;
    worldData.theme = ThemeKind::Chapter_3;
    worldData.mantleBlockNo = 2;  // (0,3), (1,3) and (2,3) closed
    worldData.maxTrCount = 3;
    Play(worldData);

    TileController* tiles = world->tileCon.Get();
    ASSERT_NE(tiles, nullptr);
    int blocked = 0;
    for (int x = 0; x < TileController::MAP_X; ++x) {
        for (int y = 0; y < TileController::MAP_Y; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            InGame::Tile* tile = tiles->GetTile(Map::Coord(x, y));
            ASSERT_NE(tile, nullptr);
            const TileLook* look = tile->GetComponent<TileLook>();
            ASSERT_NE(look, nullptr);
            ASSERT_TRUE(look->cell && look->cell->GetSprite());
            EXPECT_TRUE(look->cell->Owner()->ActiveInHierarchy());
            EXPECT_EQ(look->cell->GetSprite()->Name(),
                      tile->isBlocked ? std::string("tile_blocked") : BattleArt::TileName(y));
            blocked += tile->isBlocked ? 1 : 0;
        }
    }
    EXPECT_EQ(blocked, 3);
    MantleController* mantle = world->mantle.Get();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mantle->mantles_b3[i]->ActiveInHierarchy(), i <= 2) << i;
    EXPECT_EQ(mantle->mantles_b3[0]->GetComponent<SpriteRenderer>()->GetSprite()->Name(),
              BattleArt::MantleName(ThemeKind::Chapter_3, 3, 0));
    EXPECT_FALSE(harness.LogLines().Contains("MantleController: no"));

    TreasureRoom* room = stage->treasureRoom.Get();
    ASSERT_NE(room, nullptr);
    const std::vector<std::string> drawn = DrawnSprites(*room->Owner());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "treasure_room"), drawn.end());
    EXPECT_FALSE(harness.LogLines().Contains("BattleArt: no sprite"));
}

}  // namespace
