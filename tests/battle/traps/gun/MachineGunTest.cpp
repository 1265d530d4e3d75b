// The machine gun's burst (its length, a merge mid-burst, a target lost before the shot), the aim
// of the gun heads, and every gun kind staying still once the stage has stopped it.
#include "battle/traps/Gun/MachineGun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Gun/HoneycombRocket.h"
#include "battle/traps/Gun/TeleportGun.h"
#include "battle/traps/gun/GunTestWorld.h"
#include "engine/core/Object.h"

namespace {

using TrapAI::State;

class MachineGunTest : public guntest::GunWorld {
protected:
    static constexpr int kBudget = 200;  // frames (12.5 s)

    bool StepUntilState(const Trap& trap, State state) {
        return harness.StepUntil(kBudget, [&] { return trap.ai->curState == state; });
    }
    // From idle: waits for the next burst to start and to end, plus the flight of its last shot;
    // the hits the monster took meanwhile.
    size_t OneBurst(MachineGun& gun, guntest::GunMonster& monster,
                    const std::function<void()>& midBurst = {}) {
        const size_t before = monster.taken.size();
        EXPECT_TRUE(StepUntilState(gun, State::attack));
        if (midBurst) {
            EXPECT_TRUE(harness.StepUntil(kBudget, [&] { return monster.taken.size() > before; }));
            midBurst();
        }
        EXPECT_TRUE(StepUntilState(gun, State::idle));
        harness.StepSeconds(0.25);  // less than the charge (0.5 s) plus the time to the next shot
        return monster.taken.size() - before;
    }
    // Where the part's local x axis points in the screen plane (its turn about the depth axis).
    static glm::vec2 Pointing(const engine::Object& part) {
        const glm::vec3 axis = part.Tf().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        return {axis.x, axis.y};
    }
};

TEST_F(MachineGunTest, ABurstIsBulletOpt1ShotsAndIdleRefillsIt) {
    MachineGun* gun = MakeGun<MachineGun>(guntest::kMachineGun, "MachineGun");
    guntest::GunMonster* monster = MakeMonster(guntest::kCommon, 2.0f);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->maxBulletCount(), 3);

    EXPECT_EQ(OneBurst(*gun, *monster), 3u);
    EXPECT_EQ(gun->_curBullet, 3);  // refilled on entering idle
    EXPECT_EQ(OneBurst(*gun, *monster), 3u);
    for (const GD::DamagableData& hit : monster->taken) {
        EXPECT_FLOAT_EQ(hit.damage, 10.0f);
        EXPECT_EQ(hit.rangeType, GD::RangeType::range);
    }
}

TEST_F(MachineGunTest, AMergeMidBurstRefillsTheBurstToTheNewLevelsCount) {
    MachineGun* gun = MakeGun<MachineGun>(guntest::kMachineGun, "MachineGun");
    guntest::GunMonster* monster = MakeMonster(guntest::kCommon, 2.0f);
    ASSERT_NE(gun, nullptr);

    // Merged after the first shot of the burst: the burst holds the level-2 count of 5 shots,
    // the one whose animation is running included.
    EXPECT_EQ(OneBurst(*gun, *monster, [gun] { gun->Merge(); }), 5u);
    EXPECT_EQ(gun->data.mgLv, 2);
    EXPECT_EQ(OneBurst(*gun, *monster), 5u);
}

TEST_F(MachineGunTest, ATargetLostBeforeTheShotSendsTheGunBackToIdleWithoutFiring) {
    MachineGun* gun = MakeGun<MachineGun>(guntest::kMachineGun, "MachineGun");
    guntest::GunMonster* monster = MakeMonster(guntest::kCommon, 2.0f);
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(StepUntilState(*gun, State::attack));

    monster->alive = false;    // died between the decision and the shot
    harness.StepSeconds(0.3);  // past the shot's event
    EXPECT_EQ(gun->ai->curState, State::idle);
    EXPECT_EQ(gun->_curBullet, 3);
    EXPECT_TRUE(Flying().empty());
    harness.StepSeconds(2.0);
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_EQ(gun->ai->curState, State::idle);
}

TEST_F(MachineGunTest, TheHeadTurnsToTheTargetsBodyWhenTheAttackStarts) {
    struct Case {
        const char* cardId;
        const char* prefab;
        float dx;           // the monster's offset from the gun
        float angleOffset;  // degrees the kind adds to the aim angle
    };
    const std::vector<Case> cases = {
        {guntest::kMachineGun, "MachineGun", 2.0f, 90.0f},
        {guntest::kMachineGun, "MachineGun", -2.5f, 90.0f},
        {guntest::kTeleportGun, "TeleportGun", 2.0f, 0.0f},
        {guntest::kTeleportGun, "TeleportGun", -2.5f, 0.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.prefab) + " at dx " + std::to_string(c.dx));
        const float x = 20.0f * static_cast<float>(i);  // each pair far from the others
        Trap* gun = c.prefab == std::string("MachineGun")
                        ? static_cast<Trap*>(MakeGun<MachineGun>(c.cardId, c.prefab, x))
                        : static_cast<Trap*>(MakeGun<TeleportGun>(c.cardId, c.prefab, x));
        ASSERT_NE(gun, nullptr);
        guntest::GunMonster* monster = MakeMonster(guntest::kCommon, x + c.dx);
        ASSERT_TRUE(StepUntilState(*gun, State::attack));

        auto* machine = dynamic_cast<MachineGun*>(gun);
        auto* teleport = dynamic_cast<TeleportGun*>(gun);
        const engine::Object* head = machine != nullptr ? machine->headTrf.Get() : teleport->headTrf.Get();
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(head->IsChildOf(gun->Owner()));  // the instance's own head, not the template's
        const glm::vec3 from = head->Tf().Position();
        const glm::vec3 to = monster->body()->Position();
        const float expected = std::atan2(to.y - from.y, to.x - from.x) + glm::radians(c.angleOffset);
        const glm::vec2 pointing = Pointing(*head);
        EXPECT_NEAR(pointing.x, std::cos(expected), 1e-4f);
        EXPECT_NEAR(pointing.y, std::sin(expected), 1e-4f);
    }
}

TEST_F(MachineGunTest, EveryGunStoppedByTheStageEndStaysStillWhileItsAttackPlaysOut) {
    struct Case {
        const char* cardId;
        const char* prefab;
    };
    for (const Case& c : std::vector<Case>{{guntest::kMachineGun, "MachineGun"},
                                           {guntest::kTeleportGun, "TeleportGun"},
                                           {guntest::kHoneycomb, "HoneycombRocket"}}) {
        SCOPED_TRACE(c.prefab);
        Trap* gun = TrapFactory::Create(c.prefab, std::string(c.cardId));
        ASSERT_NE(gun, nullptr);
        gun->floor = 1;
        gun->Activate(TrapData::New(c.cardId, c.cardId, nullptr, 1, 1, nullptr), glm::vec3(0.0f));
        stage->units.emplace_back(gun);
        guntest::GunMonster* monster = MakeMonster(guntest::kRare, 2.0f);
        ASSERT_TRUE(StepUntilState(*gun, State::attack));

        gun->ai->Transition(State::die, true);  // the stage's end, before the attack's shot
        harness.StepSeconds(3.0);
        EXPECT_EQ(gun->ai->curState, State::die);
        EXPECT_TRUE(monster->taken.empty());
        EXPECT_TRUE(Flying().empty());

        // The next case starts alone.
        gun->Owner()->SetActive(false);
        monster->Owner()->SetActive(false);
    }
}

}  // namespace
