// The monster's shots at the attack's hit event: a pooled bullet of the named template under the
// stage's bullet holder, launched from the muzzle at the current target with the monster's attack,
// a skill bullet given its payload before the launch, and no shot without a live target.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AITestWorld.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Bullet/BulletSkill.h"
#include "battle/world/StageHolder.h"
#include "engine/core/Templates.h"

namespace aitest {
namespace {

using movementtest::FloorY;

// Remembers the skill payload it held when it was launched.
class RecordingSkillBullet : public BulletSkill {
public:
    SkillData atLaunch{-1.0f, -1.0f};
    void Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                  Dir dir) override {
        atLaunch = skillData();
        BulletSkill::Activate(affectData, startPos, endPoint, dir);
    }
};

// Design rows of the bullet table: a plain arc shot and a skill shot.
constexpr const char* kShot = "PebbleBullet";
constexpr const char* kSkillShot = "GoblinEngineerBulletSkill";
constexpr const char* kFolder = "Test/Bullets/";

class AIShotTest : public AIEntityTest {
protected:
    AIShotTest() {
        TemplateRegistry::Register(
            harness.GetRuntime().TemplateStore(), "bullets",
            {{std::string(kFolder) + kShot, [](engine::Object& root) { root.AddComponent<Bullet>(); }},
             {std::string(kFolder) + kSkillShot,
              [](engine::Object& root) { root.AddComponent<RecordingSkillBullet>(); }}});
        Velmora::PoolingSystem::PoolMan::In()->Init();
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->CreatePool<Bullet>(
            PoolFactory::BULLET,
            [this](const std::string& name, const Velmora::PoolingSystem::PoolParam& /*param*/) -> Bullet* {
                ++made;
                engine::Object* object = engine::Templates::Get().Instantiate(kFolder + name);
                return object != nullptr ? object->GetComponent<Bullet>() : nullptr;
            });
        for (const char* name : {kShot, kSkillShot})
            pool->Preload(name, std::nullopt, 1);
        made = 0;  // counts what the takes had to make
        holders = engine::Object::Create("holders")->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        stageMan->holders = holders;
    }

    // A shooter on floor 1 at x facing dir, its muzzle ahead of it and up, with a bottom trap in
    // range ahead that it has chosen as its target.
    struct Shooter {
        Rig rig;
        BehaviourAI* ai = nullptr;
        WallTrap* trap = nullptr;
        engine::Object* muzzle = nullptr;
    };
    Shooter Aim(const std::string& name, float x, int dir) {
        Shooter s{Standing(name, 1, x)};
        s.ai = Behaviour(s.rig, "m201", 5.0f);
        s.rig.movement->SetDir(dir);
        s.muzzle = engine::Object::Create("fireBone", s.rig.object);
        s.muzzle->Tf().SetLocalPosition(glm::vec3(0.3f * static_cast<float>(dir), 0.8f, 0.0f));
        s.trap = Trap("t001", 1, x + 1.5f * static_cast<float>(dir), false);
        EXPECT_TRUE(s.ai->CheckAttackRoutine());
        EXPECT_EQ(s.ai->GetTarget(), s.trap);
        return s;
    }

    static size_t Queued(const char* name) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Bullet>(PoolFactory::BULLET);
        return pool != nullptr ? pool->QueueCount(name) : 0;
    }
    Bullet* Flying() const { return holders->bulletHolder->GetComponentInChildren<Bullet>(); }

    StageHolder* holders = nullptr;
    int made = 0;  // bullets the pool had to make
};

TEST_F(AIShotTest, AShotFliesFromTheMuzzleAtTheTargetWithTheMonstersAttack) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir == 1 ? "facing right" : "facing left");
        Shooter s = Aim(dir == 1 ? "archer right" : "archer left", dir == 1 ? -4.0f : 4.0f, dir);
        const glm::vec3 muzzleAt = s.muzzle->Tf().Position();
        s.ai->OnAttackFire(&s.muzzle->Tf(), kShot);

        Bullet* bullet = Flying();
        ASSERT_NE(bullet, nullptr) << "no bullet under the stage's bullet holder";
        EXPECT_EQ(bullet->id(), kShot);
        EXPECT_FALSE(bullet->isRecycled());
        EXPECT_EQ(bullet->data.target.Get(), s.trap);
        EXPECT_EQ(bullet->data.attacker.Get(), s.rig.monster);
        EXPECT_FLOAT_EQ(bullet->data.damage, 5.0f);
        EXPECT_EQ(bullet->data.lv, 0);
        EXPECT_EQ(bullet->posStart(), muzzleAt);
        EXPECT_EQ(bullet->dir(), dir == 1 ? Bullet::Dir::right : Bullet::Dir::left);

        // The shot lands on the trap with the attack it was fired with, and goes back to its pool.
        ASSERT_TRUE(harness.StepUntil(600, [&] { return s.trap->hits > 0; })) << "the shot never hit";
        EXPECT_EQ(s.trap->hits, 1);
        EXPECT_FLOAT_EQ(s.trap->lastDamage, 5.0f);
        EXPECT_TRUE(bullet->isRecycled());
        s.trap->Owner()->SetActive(false);
        s.rig.object->SetActive(false);
    }
    EXPECT_EQ(made, 0) << "both shots are the one pooled bullet";
}

TEST_F(AIShotTest, ASkillShotCarriesItsPayloadFromTheLaunch) {
    Shooter s = Aim("engineer", 0.0f, 1);
    BulletSkillData payload;
    payload.damage = 12.0f;
    payload.duration = 3.0f;
    s.ai->OnAttackSkillFire(&s.muzzle->Tf(), kSkillShot, payload);

    auto* bullet = dynamic_cast<RecordingSkillBullet*>(Flying());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->id(), kSkillShot);
    EXPECT_FLOAT_EQ(bullet->atLaunch.damage, 12.0f) << "the payload must be set before the launch";
    EXPECT_FLOAT_EQ(bullet->atLaunch.duration, 3.0f);
    EXPECT_FLOAT_EQ(bullet->data.damage, 5.0f) << "the hit itself keeps the monster's attack";
    EXPECT_EQ(bullet->data.target.Get(), s.trap);
}

TEST_F(AIShotTest, ASkillShotOfAPlainTemplateStillFliesWithoutThePayload) {
    Shooter s = Aim("misconfigured", 0.0f, 1);
    s.ai->OnAttackSkillFire(&s.muzzle->Tf(), kShot, BulletSkillData{12.0f, 3.0f});
    Bullet* bullet = Flying();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->data.target.Get(), s.trap);
    EXPECT_TRUE(harness.LogLines().Contains("carries no skill payload"));
}

TEST_F(AIShotTest, NoShotWithoutALiveTargetOrATemplate) {
    // Never searched: no target.
    Rig idle = Standing("unaimed", 1, -4.0f);
    BehaviourAI* unaimed = Behaviour(idle, "m201");
    unaimed->OnAttackFire(nullptr, kShot);
    EXPECT_EQ(Queued(kShot), 1u) << "nothing may be taken from the pool";

    // The target stopped activating between the decision and the hit event.
    Shooter s = Aim("late", 0.0f, 1);
    s.trap->Owner()->SetActive(false);
    s.ai->OnAttackFire(&s.muzzle->Tf(), kShot);
    s.ai->OnAttackSkillFire(&s.muzzle->Tf(), kSkillShot, BulletSkillData{1.0f, 1.0f});
    EXPECT_EQ(Queued(kShot), 1u);
    EXPECT_EQ(Queued(kSkillShot), 1u);
    EXPECT_EQ(Flying(), nullptr);

    // A template nobody registered: nothing flies and nothing breaks.
    s.trap->Owner()->SetActive(true);
    s.ai->OnAttackFire(&s.muzzle->Tf(), "NoSuchBullet");
    EXPECT_EQ(Flying(), nullptr);
}

TEST_F(AIShotTest, WithoutAMuzzleTheShotLeavesFromTheMonster) {
    Shooter s = Aim("muzzleless", 0.0f, 1);
    s.ai->OnAttackFire(nullptr, kShot);
    Bullet* bullet = Flying();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->posStart(), s.rig.monster->position());
    EXPECT_TRUE(harness.LogLines().Contains("no muzzle"));
}

}  // namespace
}  // namespace aitest
