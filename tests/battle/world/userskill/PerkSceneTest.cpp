// The chapter and tutorial battle scenes carry the real perk manager, so the condition bus, the
// waves and the card play reach working perks there.
#include <gtest/gtest.h>

#include "app/modes/BattleModeLinks.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkill/BattleUserSkillMan.h"
#include "data/tables/TableMan.h"
#include "data/tables/TableTestFixture.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace userskilltest {
namespace {

TEST(PerkSceneTest, TheBattleStageComesWithTheBattlesPerkManager) {
    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    EXPECT_EQ(UserSkillMan::In(), nullptr);
    StageMan* stageMan = engine::Object::Create("StageMan")->AddComponent<StageMan>();
    BattleModeLinks::BuildStage(*stageMan, StageMode::Chapter);
    EXPECT_NE(dynamic_cast<BattleUserSkillMan*>(UserSkillMan::In()), nullptr);
}

}  // namespace
}  // namespace userskilltest
