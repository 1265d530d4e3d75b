// Every trap kind that hangs from its tile's ceiling holder senses the floor under it (walkers, and
// flyers when its row targets them) and nothing on the floor above the slab it hangs from, and it
// counts as standing on the floor it serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/traps/Blade/BladeTemplates.h"
#include "battle/traps/Gun/GunTemplates.h"
#include "battle/traps/Laser/LaserTemplates.h"
#include "battle/traps/shooter/ShooterTestWorld.h"
#include "data/tables/GameConfig.h"

namespace {

class HangingZoneTest : public shootertest::ShooterWorld {
protected:
    static constexpr float kFloorY = 0.0f;
    static constexpr float kHolderY = kFloorY + TrapFactory::kHangHeight;

    HangingZoneTest() {
        engine::Templates& templates = engine::Templates::Get();
        TemplateRegistry::Register(templates, "battle-trap-blade", BladeTemplates::List());
        TemplateRegistry::Register(templates, "battle-trap-laser", LaserTemplates::List());
        TemplateRegistry::Register(templates, "battle-trap-gun", GunTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
    }

    static bool Senses(const Trap& trap, const Monster* monster) {
        const std::vector<engine::Ref<Monster>>& targets = trap.targetChecker->targets;
        return std::any_of(targets.begin(), targets.end(),
                           [monster](const engine::Ref<Monster>& entry) { return entry.Get() == monster; });
    }
    shootertest::ShotMonster* MonsterAt(const char* row, float x, float y) {
        shootertest::ShotMonster* monster = MakeMonster(x);
        monster->id = row;
        monster->Owner()->Tf().SetPosition(glm::vec3(x, y, 0.0f));
        return monster;
    }
};

TEST_F(HangingZoneTest, AHangingTrapSensesItsOwnFloorAndNotTheFloorAbove) {
    struct Case {
        const char* prefab;
        const char* trapId;  // the shipped row, whose card has the same number
        const char* cardId;
        bool sensesFlyers;   // the row's targetableLocate holds sky
    };
    const float flyerY = kFloorY + GameConfig::InOrDefault().airtMaxHeight;  // the top of the cruise
    float x = 0.0f;
    for (const Case& c : {Case{"Guillotine", "t009", "c009", false}, Case{"LaserGun", "t024", "c024", true},
                          Case{"MachineGun", "t008", "c008", true}, Case{"RifleSpider", "t013", "c013", true}}) {
        SCOPED_TRACE(c.prefab);
        x += 40.0f;
        Trap* trap = TrapFactory::Create(c.prefab, c.trapId);
        ASSERT_NE(trap, nullptr);
        trap->floor = 1;
        trap->Activate(TrapData::New(c.cardId, c.trapId, nullptr, 1, 1, nullptr), glm::vec3(x, kHolderY, 0.0f));
        stage->units.emplace_back(trap);

        shootertest::ShotMonster* walker = MonsterAt("m101", x + 0.3f, kFloorY);
        shootertest::ShotMonster* flyer = MonsterAt("m103", x - 0.3f, flyerY);
        shootertest::ShotMonster* above = MonsterAt("m101", x, kHolderY + 0.4f);  // on the slab
        harness.StepFrames(2);

        EXPECT_TRUE(Senses(*trap, walker));
        EXPECT_EQ(Senses(*trap, flyer), c.sensesFlyers);
        EXPECT_FALSE(Senses(*trap, above));
        // The anchor the stage reads the floor from hangs under the holder, on the trap's floor.
        ASSERT_NE(trap->body(), nullptr);
        EXPECT_LT(trap->body()->Position().y, kHolderY);
        EXPECT_GT(trap->body()->Position().y, kFloorY);

        for (shootertest::ShotMonster* monster : {walker, flyer, above})
            monster->Owner()->SetActive(false);
        trap->ai->Transition(TrapAI::State::die, true);
        trap->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

}  // namespace
