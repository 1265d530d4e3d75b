// The perk units: each made once from its template and registered with the stage, updated on later
// levels, the reaper asked about damaged monsters, and all of them removed at the battle's end;
// without their templates (the units are not built yet) the perks log and go on without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/Monster.h"
#include "battle/world/userskill/UserSkillWorld.h"

namespace userskilltest {
namespace {

// Takes perks that own a unit and follows each unit from its first level to the end of the battle.
// AddSkill makes the unit on the first level and only updates it afterwards, while the test
// doubles write their calls to the Journal, so the exact text and order of its entries is the main
// check. The constructor puts a treasure room on the stage before any skill is added, because the
// bomber is parented to that room's holder. Fin then removes the units, and a later Init lets them
// be made again.
class PerkUnitsTest : public UserSkillWorld {
protected:
    PerkUnitsTest() {
        auto* spawner = engine::Object::Create("spawner")->AddComponent<TreasureRoomSpawner>();
        room = spawner->GenerateTreasureRoom(At(1, 3), 3);
        stage->treasureRoom = room;
        AddRow("s_snipe", UserSkillKind::Sniper, 3,
               {{USStat::SniperDmg, {10, 20, 30}}, {USStat::SniperCD, {3, 2.5f, 2}}});
        AddRow("s_reap", UserSkillKind::Reaper, 3,
               {{USStat::ReaperConHp, {20, 25, 30}}, {USStat::ReaperRatio, {50, 60, 70}}});
        AddRow("s_meteor", UserSkillKind::Meteor, 3,
               {{USStat::MeteorDmg, {40, 50, 60}},
                {USStat::MeteorCDMin, {5, 4, 3}},
                {USStat::MeteorCDMax, {8, 7, 6}}});
        AddRow("s_bomb", UserSkillKind::BomberMan, 3,
               {{USStat::BomberDmg, {15, 25, 35}}, {USStat::BomberRng, {1, 1.5f, 2}}});
    }
    // Stays null if the spawner makes no room, so a test that reads it asserts it first.
    TreasureRoom* room = nullptr;
};

TEST_F(PerkUnitsTest, ASecondLevelUpdatesTheOneUnitEachPerkMade) {
    ASSERT_NE(room, nullptr);
    // Both levels of a skill are taken before the next skill, so the journal comes out grouped by
    // perk.
    for (const char* id : {"s_snipe", "s_reap", "s_meteor", "s_bomb"}) {
        perks->data.AddSkill(id);
        perks->data.AddSkill(id);
    }
    // For three of the units the first level gives Init, Activate and Set and the second gives Set
    // alone. The meteor is different: its values are set before each Activate, so the loop starts
    // with the new ones.
    EXPECT_EQ(Journal(), std::vector<std::string>({
                             "Sniper.Init s_snipe",
                             "Sniper.Activate",
                             "Sniper.Set",
                             "Sniper.Set",
                             "Reaper.Init s_reap",
                             "Reaper.Activate",
                             "Reaper.Set",
                             "Reaper.Set",
                             // The meteor loop starts again with every level.
                             "Meteor.Init s_meteor",
                             "Meteor.Set",
                             "Meteor.Activate",
                             "Meteor.Set",
                             "Meteor.Activate",
                             "Bomber.Init s_bomb",
                             "Bomber.Activate",
                             "Bomber.Set",
                             "Bomber.Set",
                         }));

    // The unit fields hold general types, so the cast reaches the values the double recorded. All
    // numbers below are the second entries of the rows, such as damage 20 from 10, 20, 30.
    auto* sniper = dynamic_cast<SniperDouble*>(perks->sniper.Get());
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(sniper->activatedAt, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(sniper->damage, 20.0f);
    EXPECT_FLOAT_EQ(sniper->coolDown, 2.5f);
    EXPECT_EQ(sniper->Owner()->Parent(), holders->skillHoler.Get());
    auto* reaper = dynamic_cast<ReaperDouble*>(perks->reapSpawner.Get());
    ASSERT_NE(reaper, nullptr);
    EXPECT_FLOAT_EQ(reaper->conHp, 25.0f);
    EXPECT_FLOAT_EQ(reaper->ratio, 60.0f);
    auto* meteor = dynamic_cast<MeteorDouble*>(perks->meteorSpawner.Get());
    ASSERT_NE(meteor, nullptr);
    EXPECT_FLOAT_EQ(meteor->damage, 50.0f);
    EXPECT_FLOAT_EQ(meteor->cdMin, 4.0f);
    EXPECT_FLOAT_EQ(meteor->cdMax, 7.0f);
    auto* bomber = dynamic_cast<BomberDouble*>(perks->bomberMan.Get());
    ASSERT_NE(bomber, nullptr);
    EXPECT_FLOAT_EQ(bomber->damage, 25.0f);
    EXPECT_FLOAT_EQ(bomber->range, 1.5f);
    // The bomber hangs under the treasure room, unlike the sniper, which sits under the shared
    // skill holder.
    EXPECT_EQ(bomber->Owner()->Parent(), room->bomberManHolder.Get());

    for (const Unit* unit : std::vector<const Unit*>{sniper, reaper, meteor, bomber}) {
        EXPECT_TRUE(Listed(unit));
        EXPECT_EQ(unit->kind, Unit::Kind::skillUnit);
    }
    // Eight levels were taken but four units are registered, so the second levels added none.
    EXPECT_EQ(stage->cUnit.skillUnits.size(), 4u);
}

TEST_F(PerkUnitsTest, TheReaperHearsOfDamagedMonstersOnlyOnceItExists) {
    Monster* hit = engine::Object::Create("monster")->AddComponent<Monster>();
    // Must pass quietly while reapSpawner is null; the final check holds the monster once, so this
    // call is not remembered or replayed.
    perks->DoReaper(hit);  // no spawner yet: nothing to ask
    perks->data.AddSkill("s_reap");
    perks->DoReaper(hit);
    auto* reaper = dynamic_cast<ReaperDouble*>(perks->reapSpawner.Get());
    ASSERT_NE(reaper, nullptr);
    EXPECT_EQ(reaper->reaped, std::vector<Monster*>({hit}));
}

TEST_F(PerkUnitsTest, TheBattlesEndFinishesUnregistersAndDestroysEveryUnitInOrder) {
    // Fin is expected to finish the units in the reverse of this order: the meteor first and the
    // sniper last.
    for (const char* id : {"s_snipe", "s_bomb", "s_reap", "s_meteor"})
        perks->data.AddSkill(id);
    // Taken before Fin, which clears the perk manager's own pointers. These references go null
    // once their objects are destroyed, which is what the last loop checks.
    std::vector<engine::Ref<engine::Object>> objects = {perks->sniper->Owner(), perks->reapSpawner->Owner(),
                                                        perks->meteorSpawner->Owner(),
                                                        perks->bomberMan->Owner()};
    // Drops the entries from making the units, leaving only what Fin writes.
    Journal().clear();

    perks->Fin();
    EXPECT_EQ(Journal(), std::vector<std::string>({"Meteor.Fin", "Reaper.Fin", "Bomber.Fin", "Sniper.Fin"}));
    EXPECT_EQ(perks->sniper.Get(), nullptr);
    EXPECT_EQ(perks->reapSpawner.Get(), nullptr);
    EXPECT_EQ(perks->meteorSpawner.Get(), nullptr);
    EXPECT_EQ(perks->bomberMan.Get(), nullptr);
    EXPECT_TRUE(stage->cUnit.skillUnits.empty());
    EXPECT_TRUE(stage->units.empty());
    // Destruction is not complete when Fin returns, so one frame runs before the references are
    // checked.
    harness.StepFrames(1);
    for (const engine::Ref<engine::Object>& object : objects)
        EXPECT_EQ(object.Get(), nullptr);

    // A new battle makes its units afresh.
    perks->Init(stage);
    Journal().clear();
    perks->data.AddSkill("s_snipe");
    // Init appearing again shows that a new unit was made; an update of an old one would give
    // Sniper.Set alone.
    EXPECT_EQ(Journal(), std::vector<std::string>({"Sniper.Init s_snipe", "Sniper.Activate", "Sniper.Set"}));
}

// Passes false to the base world, so no unit templates are registered.
class UnbuiltUnitsTest : public UserSkillWorld {
protected:
    UnbuiltUnitsTest() : UserSkillWorld(false) {}
};

TEST_F(UnbuiltUnitsTest, APerkWhoseUnitIsNotBuiltYetIsStillTakenAndLogsIt) {
    AddRow("s_snipe", UserSkillKind::Sniper, 3, {{USStat::SniperDmg, {10, 20, 30}}});
    perks->data.AddSkill("s_snipe");
    // The second level finds no unit to update, and must still raise the level to 2 and the stat
    // to 20.
    perks->data.AddSkill("s_snipe");
    EXPECT_EQ(perks->data.GetLv("s_snipe"), 2);
    EXPECT_FLOAT_EQ(perks->GetStat(USStat::SniperDmg), 20.0f);
    EXPECT_EQ(perks->sniper.Get(), nullptr);
    EXPECT_TRUE(Logged("no Sniper template is registered in this scene"));
    EXPECT_TRUE(stage->units.empty());
    perks->Fin();  // nothing to remove
}

}  // namespace
}  // namespace userskilltest
