// A trap that hangs from its tile's ceiling holder senses the floor under it, walkers and flyers
// alike, and nothing on the floor above the slab it hangs from; it counts as on that floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../traps/gun/GunTestWorld.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapFactory.h"

namespace {

using guntest::GunWorld;

class HangingTrapReachTest : public GunWorld {
protected:
    static constexpr float kHolderY = kFloorY + TrapFactory::kHangHeight;

    static bool Senses(const Trap& trap, const Monster* monster) {
        const std::vector<engine::Ref<Monster>>& targets = trap.targetChecker->targets;
        return std::any_of(targets.begin(), targets.end(),
                           [monster](const engine::Ref<Monster>& entry) { return entry.Get() == monster; });
    }
    guntest::GunMonster* MonsterAt(float x, float y) {
        guntest::GunMonster* monster = MakeMonster(guntest::kCommon, x);
        monster->Owner()->Tf().SetPosition(glm::vec3(x, y, 0.0f));
        return monster;
    }
};

TEST_F(HangingTrapReachTest, AGunOnTheCeilingHolderSensesItsOwnFloorAndNotTheFloorAbove) {
    const std::pair<const char*, const char*> kinds[] = {
        {"MachineGun", guntest::kMachineGun}, {"TeleportGun", guntest::kTeleportGun}, {"HoneycombRocket", guntest::kHoneycomb}};
    for (const auto& [prefab, card] : kinds) {
        SCOPED_TRACE(prefab);
        Trap* gun = TrapFactory::Create(prefab, card);
        ASSERT_NE(gun, nullptr);
        gun->Activate(TrapData::New(card, card, nullptr, 1, 1, nullptr), glm::vec3(0.0f, kHolderY, 0.0f));
        stage->units.emplace_back(gun);

        guntest::GunMonster* walker = MonsterAt(1.0f, kFloorY);
        guntest::GunMonster* flyer = MonsterAt(-1.0f, kFloorY + 2.0f);  // the top of the cruising band
        guntest::GunMonster* above = MonsterAt(0.5f, kFloorY + 4.0f);   // on the slab the gun hangs from
        harness.StepFrames(3);

        EXPECT_TRUE(Senses(*gun, walker));
        EXPECT_TRUE(Senses(*gun, flyer));
        EXPECT_FALSE(Senses(*gun, above));
        // The anchor the stage reads the floor from hangs under the holder, on the gun's floor.
        ASSERT_NE(gun->body(), nullptr);
        EXPECT_LT(gun->body()->Position().y, kHolderY);
        EXPECT_GT(gun->body()->Position().y, kFloorY);

        for (Monster* monster : {static_cast<Monster*>(walker), static_cast<Monster*>(flyer),
                                 static_cast<Monster*>(above)})
            monster->Owner()->SetActive(false);
        gun->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

}  // namespace
