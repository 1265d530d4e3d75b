// The actives the attack reaches on a live monster: the Fire active that replaces the bullet at the
// hit event only while it is ready, and the Wall active that teleports the monster past the wall
// trap it chose as its target.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Bullet/BulletSkill.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/StageHolder.h"
#include "battle/world/ai/AITestWorld.h"
#include "data/tables/MonsterActive.h"
#include "engine/core/Templates.h"

namespace aitest {
namespace {

// Remembers the skill payload it held when it was launched.
class PayloadBullet : public BulletSkill {
public:
    SkillData atLaunch{-1.0f, -1.0f};
    void Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                  Dir dir) override {
        atLaunch = skillData();
        BulletSkill::Activate(affectData, startPos, endPoint, dir);
    }
};

// The shipped rows: m204 shoots RivetBullet and has the Fire active ma_m204_fire (6 s, skill shot
// GoblinEngineerBulletSkill); m205 has the Wall teleport ma_m205_blink (no wait, two uses).
constexpr const char* kShot = "RivetBullet";
constexpr const char* kSkillShot = "GoblinEngineerBulletSkill";
constexpr const char* kFolder = "Test/ActiveBullets/";

class ActiveAttackTest : public AIEntityTest {
protected:
    ActiveAttackTest() {
        TemplateRegistry::Register(
            harness.GetRuntime().TemplateStore(), "active-bullets",
            {{std::string(kFolder) + kShot, [](engine::Object& root) { root.AddComponent<Bullet>(); }},
             {std::string(kFolder) + kSkillShot,
              [](engine::Object& root) { root.AddComponent<PayloadBullet>(); }}});
        Velmora::PoolingSystem::PoolMan::In()->Init();
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->CreatePool<Bullet>(
            PoolFactory::BULLET,
            [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) -> Bullet* {
                engine::Object* object = engine::Templates::Get().Instantiate(kFolder + name);
                return object != nullptr ? object->GetComponent<Bullet>() : nullptr;
            });
        for (const char* name : {kShot, kSkillShot})
            pool->Preload(name, std::nullopt, 1);
        holders = engine::Object::Create("holders")->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        stageMan->holders = holders;
    }
    ~ActiveAttackTest() override { Velmora::PoolingSystem::PoolMan::In()->DestroyAll(); }

    // A monster of the design row standing on floor 1 at x, walking dir, with the real behaviour,
    // actives and animation events, and a wall trap 1 unit ahead that it has chosen as its target.
    struct Attacker {
        Rig rig;
        BehaviourAI* ai = nullptr;
        MonsterActiveEntity* actives = nullptr;
        MonsterAnimEventEntity* events = nullptr;
        WallTrap* wall = nullptr;
    };
    Attacker Make(const std::string& name, const std::string& monsterId, float x, int dir) {
        Attacker a{Standing(name, 1, x)};
        a.ai = Behaviour(a.rig, monsterId, 8.0f);
        a.rig.movement->SetDir(dir);
        engine::Object::Create("fireBone", a.rig.object)->Tf().SetLocalPosition(glm::vec3(0.0f, 0.8f, 0.0f));
        a.rig.monster->OnCreate();  // finds the muzzle
        a.actives = a.rig.object->AddComponent<MonsterActiveEntity>();
        a.events = a.rig.object->AddComponent<MonsterAnimEventEntity>();
        a.rig.monster->activeController = a.actives;
        a.rig.monster->eventHandler = a.events;
        a.actives->Init(a.rig.monster);
        a.events->Init(a.rig.monster);
        a.actives->Activate();
        a.wall = Trap("t006", 1, x + 1.0f * static_cast<float>(dir), false);
        return a;
    }
    // Game time passing for the actives' timers, as the monster's step advances them.
    void Wait(float seconds, MonsterActiveEntity& actives) {
        for (float waited = 0.0f; waited < seconds; waited += kStep) {
            harness.StepFrames(1);
            actives.Process();
        }
    }
    static size_t Queued(const char* name) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Bullet>(PoolFactory::BULLET);
        return pool != nullptr ? pool->QueueCount(name) : 0;
    }

    StageHolder* holders = nullptr;
};

TEST_F(ActiveAttackTest, TheFireActiveReplacesTheBulletOnlyWhileReady) {
    const_cast<Tables::MonsterActive::Data*>(Tables::MonsterActive::Get("ma_m204_fire"))->skill_opt_int = 150;
    Attacker a = Make("engineer", "m204", 0.0f, 1);
    ASSERT_TRUE(a.ai->CheckAttackRoutine());
    ASSERT_EQ(a.ai->GetTarget(), a.wall);

    // Cooling from the spawn: the normal bullet flies.
    a.events->OnAnimEventCall("attack_hit_01");
    EXPECT_EQ(Queued(kShot), 0u) << "the normal bullet must fly while the Fire active cools";
    EXPECT_EQ(Queued(kSkillShot), 1u);
    ASSERT_TRUE(harness.StepUntil(600, [&] { return Queued(kShot) == 1u; })) << "the shot never landed";

    // Ready after its 6 s: the skill shot flies with the row's share of the attack.
    Wait(6.1f, *a.actives);
    a.events->OnAnimEventCall("attack_hit_01");
    EXPECT_EQ(Queued(kShot), 1u);
    ASSERT_EQ(Queued(kSkillShot), 0u) << "the ready Fire active must fire the skill shot";
    auto* skillShot = holders->bulletHolder->GetComponentInChildren<PayloadBullet>();
    ASSERT_NE(skillShot, nullptr);
    EXPECT_EQ(skillShot->data.target.Get(), a.wall);
    EXPECT_FLOAT_EQ(skillShot->atLaunch.damage, 12.0f);  // attack 8 x 150 %
    EXPECT_FLOAT_EQ(skillShot->atLaunch.duration, 2.0f);

    // Its wait starts again: the next hit is a normal bullet.
    a.events->OnAnimEventCall("attack_hit_01");
    EXPECT_EQ(Queued(kShot), 0u);
}

TEST_F(ActiveAttackTest, AWallTeleportLandsPastTheTrapInTheWalkingDirectionAtItsHeight) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir == 1 ? "walking right" : "walking left");
        Attacker a = Make(dir == 1 ? "blinker right" : "blinker left", "m205", dir == 1 ? -4.0f : 4.0f, dir);
        const glm::vec3 wallAt = a.wall->position() + glm::vec3(0.0f, 0.5f, 0.0f);
        a.wall->SetPosition(wallAt);  // a wall stands higher than the feet of those it stops

        ASSERT_TRUE(a.ai->CheckAttackRoutine());
        ASSERT_TRUE(a.ai->IsCurrentState(State::Teleport));
        const auto* teleport = CurrentData<Fsm::TeleportData>(*a.ai);
        ASSERT_NE(teleport, nullptr);
        EXPECT_NEAR(teleport->targetPos.x, wallAt.x + 1.2f * static_cast<float>(dir), 1e-5f);
        EXPECT_FLOAT_EQ(teleport->targetPos.y, wallAt.y);
        EXPECT_FLOAT_EQ(teleport->teleportDelay, 0.6f);
        a.rig.object->SetActive(false);
        a.wall->Owner()->SetActive(false);
    }
}

TEST_F(ActiveAttackTest, AWallTeleportOutOfUsesLeavesTheWallToBeAttacked) {
    Attacker a = Make("blinker", "m205", 0.0f, 1);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        a.ai->fsm->Transition(State::Move, nullptr, true);
        ASSERT_TRUE(a.ai->CheckAttackRoutine());
        EXPECT_TRUE(a.ai->IsCurrentState(State::Teleport));
    }
    a.ai->fsm->Transition(State::Move, nullptr, true);
    ASSERT_TRUE(a.ai->CheckAttackRoutine());
    EXPECT_TRUE(a.ai->IsCurrentState(State::Attack));
}

}  // namespace
}  // namespace aitest
