// The monster projectiles: the paralysing shot hits only its own live target, paralyses it only
// when it still stands after the damage, and always shows its burst and hit sound; the queen's
// shot spins its drawing as it flies; and every monster skill and projectile row of the tables
// finds a template of its kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "SkillUnitWorld.h"
#include "battle/traps/Bullet/BulletSkill.h"
#include "battle/world/SkillUnit/GoblinEngineerBulletSkill.h"
#include "battle/world/SkillUnit/QueenBombWormBullet.h"
#include "battle/world/SkillUnit/StoneWormBullet.h"
#include "data/tables/Bullet.h"
#include "data/tables/Skill.h"

namespace skillunittest {
namespace {

// Most checks go through one path: the fixture pools the projectile templates, Fire takes a shot
// from the pool, gives it its row and payload and activates it, and a trap records what reaches
// it. The paralysis cases call Hit directly, so the outcome does not depend on flight; the flying
// and spinning tests step the harness instead. The last test bypasses the pool and instantiates
// templates straight from the table rows and class constants.
constexpr const char* kGoblinRow = "GoblinEngineerBulletSkill";

// Counts the burst and hit sound calls, then forwards each to the real class, so the shot under
// test keeps its normal behaviour.
class RecordingGoblin : public GoblinEngineerBulletSkill {
public:
    int bursts = 0;
    int hitSounds = 0;
    void BurstFx() override {
        ++bursts;
        GoblinEngineerBulletSkill::BurstFx();
    }
    void HitSfx() override {
        ++hitSounds;
        GoblinEngineerBulletSkill::HitSfx();
    }
};

class MonsterBulletsTest : public SkillUnitWorld {
protected:
    static constexpr const char* kRecording = "RecordingGoblin";

    // The base constructor has already created the bullet pool, whose factory instantiates
    // "Prefabs/Battle/Bullet/" plus the name. The template must therefore be registered under that
    // path before Preload asks for it.
    MonsterBulletsTest() {
        engine::Templates::Get().Register(
            std::string("Prefabs/Battle/Bullet/") + kRecording,
            [](engine::Object& root) { SkillUnitTemplates::BuildBullet<RecordingGoblin>(root); });
        Preload<Bullet>(PoolFactory::BULLET, kRecording);
        shooter = MakeMonster("m204", glm::vec3(0.0f));
    }

    // A shot of the row's template from the pool, with the monster's attack and a 2 s payload.
    template <class T>
    T* Fire(const char* prefab, const char* rowId, Unit* target, glm::vec3 start) {
        // The pool hands out plain Bullet pointers, so the cast also checks that the template
        // carries the expected class. A failure is reported here and returned as null, which
        // callers must assert on before using the shot.
        auto* bullet = dynamic_cast<T*>(PoolFactory::GenerateBullet<>(prefab, holders->bulletHolder.Get()));
        EXPECT_NE(bullet, nullptr);
        if (bullet == nullptr) return nullptr;
        bullet->Init(rowId);
        // The payload's 15 differs from the shot's damage of 10, so a recorded hit shows which of
        // the two was used. The 2 comes back as the paralysis duration.
        if (auto* skill = dynamic_cast<BulletSkill*>(bullet)) skill->SetData(15.0f, 2.0f);
        Bullet::BulletAffectData shot;
        shot.target = target;
        shot.attacker = shooter;
        shot.damage = 10.0f;
        bullet->Activate(shot, start, glm::vec3(0.0f), Bullet::Dir::right);
        return bullet;
    }

    SkillMonster* shooter = nullptr;
};

TEST_F(MonsterBulletsTest, ParalysingShotParalysesOnlyATargetThatStillStands) {
    enum class Target { stands, diesOfTheHit, alreadyGone };
    struct Case {
        const char* name;
        Target target;
        size_t hits;
        bool paralysed;
        bool recycled;
    };
    const Case cases[] = {
        {"stands", Target::stands, 1, true, true},
        {"dies of the hit", Target::diesOfTheHit, 1, false, true},
        {"already gone", Target::alreadyGone, 0, false, false},  // left to the lose-target rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitTrap* trap = MakeTrap(glm::vec3(2.0f, 0.0f, 0.0f), 0);
        trap->diesOfHit = c.target == Target::diesOfTheHit;
        auto* shot = Fire<RecordingGoblin>(kRecording, kGoblinRow, trap, glm::vec3(0.0f));
        ASSERT_NE(shot, nullptr);
        // A pooled shot can be the one used by the previous case, still holding its counts.
        shot->bursts = shot->hitSounds = 0;
        // Cleared only after firing: the shot is launched at a live target that is gone by the
        // time it hits.
        trap->alive = c.target != Target::alreadyGone;

        shot->Hit(nullptr);
        shot->Hit(nullptr);  // a second hit of the same flight does nothing

        ASSERT_EQ(trap->hits.size(), c.hits);
        if (c.hits > 0) {
            EXPECT_FLOAT_EQ(trap->hits[0].damage, 10.0f);  // the normal attack, not the payload
            EXPECT_EQ(trap->hits[0].attacker.Get(), shot->Owner());
            EXPECT_EQ(trap->hits[0].rangeType, GD::RangeType::range);
        }
        // MakeTrap files each trap's recorder under the trap, so every case reads a fresh list.
        const std::vector<Buff::Data>& taken = buffs[trap]->taken;
        ASSERT_EQ(taken.size(), c.paralysed ? 1u : 0u);
        if (c.paralysed) {
            EXPECT_EQ(taken[0].kind, Buff::Kind::Paralysis);
            EXPECT_EQ(taken[0].bufTags, Buff::BuffTag::Timeout);
            EXPECT_FLOAT_EQ(taken[0].duration, 2.0f);
            EXPECT_FLOAT_EQ(taken[0].power, 0.0f);
            EXPECT_EQ(taken[0].user.Get(), nullptr);
            EXPECT_EQ(taken[0].target.Get(), trap);
        }
        // A hit that deals damage ends the flight, so the second Hit call adds nothing and the
        // count stays 1. With the target gone the flight goes on, and both calls show the burst
        // and play the sound, giving 2.
        EXPECT_EQ(shot->bursts, c.hits > 0 ? 1 : 2);
        EXPECT_EQ(shot->hitSounds, c.hits > 0 ? 1 : 2);
        EXPECT_EQ(shot->isRecycled(), c.recycled);
        // The shot whose target was gone is still out, so it is handed back by hand.
        if (!shot->isRecycled()) shot->Recycle();
    }
}

TEST_F(MonsterBulletsTest, ParalysingShotFliesToItsTarget) {
    HitTrap* trap = MakeTrap(glm::vec3(2.0f, 0.0f, 0.0f), 0);
    auto* shot = Fire<GoblinEngineerBulletSkill>(kGoblinRow, kGoblinRow, trap, glm::vec3(0.0f));
    ASSERT_NE(shot, nullptr);
    // At 1/16 s a frame, 60 frames allow up to 3.75 s for the 2 units of flight.
    ASSERT_TRUE(harness.StepUntil(60, [&] { return shot->isRecycled(); }));
    EXPECT_EQ(trap->hits.size(), 1u);
    EXPECT_EQ(buffs[trap]->taken.size(), 1u);
}

TEST_F(MonsterBulletsTest, QueensShotSpinsFiveTurnsASecond) {
    // Far enough away that the shot is still in flight when its rotation is read.
    HitTrap* trap = MakeTrap(glm::vec3(50.0f, 0.0f, 0.0f), 0);
    auto* shot =
        Fire<QueenBombWormBullet>("QueenBombWormBullet", "QueenBombWormBullet", trap, glm::vec3(0.0f));
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->renderTrf.Get(), nullptr);
    harness.StepFrames(2);  // 2 / 16 s x 180 x 10 = 225 degrees
    // Turning the x axis by the drawing's rotation and taking atan2 gives an angle between -180
    // and 180 degrees, so a turn of 225 reads as -135.
    const glm::vec3 turned = shot->renderTrf->Tf().LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float degrees = glm::degrees(std::atan2(turned.y, turned.x));
    EXPECT_NEAR(degrees, 225.0f - 360.0f, 0.01f);
    EXPECT_FALSE(shot->isRecycled());
    EXPECT_GT(shot->position().x, 0.0f);  // still flying
}

TEST_F(MonsterBulletsTest, EveryMonsterSkillAndShotRowFindsItsTemplate) {
    // Rows are chosen by prefabName, because the template path is built from it and not from the
    // skill id.
    for (const auto& [id, row] : Tables::Skill::Db().data) {
        const std::string& prefab = row.prefabName;
        if (prefab != "Summon" && prefab != "SelfHeal" && prefab != "LowestHeal" && prefab != "StunHit" &&
            prefab != "QueenBurst")
            continue;
        SCOPED_TRACE(id);
        engine::Object* made = engine::Templates::Get().Instantiate("Prefabs/Battle/Skill/" + prefab);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->GetComponent<Skill>(), nullptr);
    }
    for (const char* id : {"GoblinEngineerBulletSkill", "QueenBombWormBullet", "StoneWormBullet"}) {
        SCOPED_TRACE(id);
        // Going through the row checks the link from id to prefabName as well as the template
        // itself.
        const Tables::BulletData* row = Tables::Bullet::Get(id);
        ASSERT_NE(row, nullptr);
        engine::Object* made =
            engine::Templates::Get().Instantiate("Prefabs/Battle/Bullet/" + row->prefabName);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->GetComponent<Bullet>(), nullptr);
    }
    // The classes' own TEMPLATE paths must resolve too, each to an object carrying that class.
    engine::Object* stoneWorm = engine::Templates::Get().Instantiate(StoneWormBullet::TEMPLATE);
    ASSERT_NE(stoneWorm, nullptr);
    EXPECT_NE(stoneWorm->GetComponent<StoneWormBullet>(), nullptr);
    EXPECT_NE(dynamic_cast<GoblinEngineerBulletSkill*>(engine::Templates::Get()
                                                           .Instantiate(GoblinEngineerBulletSkill::TEMPLATE)
                                                           ->GetComponent<Bullet>()),
              nullptr);
}

}  // namespace
}  // namespace skillunittest
