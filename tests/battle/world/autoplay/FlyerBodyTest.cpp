// A flyer's body is not stopped by wall traps (it would take a wall's top for the ground it cruises
// over and climb into the floor above, where it never meets the way down); walkers still are.
#include <gtest/gtest.h>

#include "app/ResourceMan.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterFactory.h"
#include "data/tables/TableMan.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

namespace {

TEST(FlyerBodyTest, WallTrapsStopWalkersButNotFlyersAndTheFloorEndWallsStopBoth) {
    engine::testing::Harness harness;
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    for (const TemplateRegistry::Entry& entry : MonsterFactory::Templates())
        engine::Templates::Get().Register(entry.name, entry.builder);
    ResourceMan::In()->LoadAllPrefabs("Prefabs");

    struct Case {
        const char* prefab;
        const char* row;
        bool stoppedByWallTraps;
    };
    for (const Case& c : {Case{"MonsterLand", "m101", true}, Case{"MonsterBoss", "m121", true},
                          Case{"MonsterSky", "m103", false}}) {
        SCOPED_TRACE(c.prefab);
        Monster* monster = MonsterFactory::Create(c.prefab, Velmora::PoolingSystem::PoolParam(c.row));
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(monster->control.Get(), nullptr);
        const MonsterBodyController* body = monster->control->bodyCon.Get();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Settings().platformMask.Contains(BattleLayers::Trap), c.stoppedByWallTraps);
        EXPECT_TRUE(body->Settings().platformMask.Contains(BattleLayers::Platform));
    }
}

}  // namespace
