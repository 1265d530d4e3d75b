// The actives that spawn a skill unit (bomb, summon) fill its record from the row and the
// monster's attack, and place it at the body or at the monster.
#include "ActiveTestWorld.h"

#include "battle/traps/Skill/Skill.h"
#include "data/tables/Skill.h"

namespace activetest {
namespace {

using Cond = MonsterActiveCondition;
using Kind = MonsterActiveKind;

// Runs the real activation first, then notes the call and its position. Recycle is empty, so a
// recycle call cannot take the unit away before the test has read its record.
class RecordingSkill : public Skill {
public:
    int activations = 0;
    glm::vec3 placedAt{0.0f};
    void Activate(glm::vec3 position) override {
        Skill::Activate(position);
        ++activations;
        placedAt = position;
    }
    void Recycle() override {}
};

// Adds a skill row and a pool whose template name matches the row's prefabName, so an active
// naming sk_test can be followed from its row to a spawned unit.
class SkillSpawnWorld : public ActiveWorld {
protected:
    static constexpr const char* kTemplate = "RecordingSkill";

    SkillSpawnWorld() {
        // Db() hands out a const table; the cast lets the fixture add its own row under the id
        // that the actives' skillId refers to.
        auto& skills = const_cast<Tables::SkillDataSet&>(Tables::Skill::Db()).data;
        Tables::Skill::Data row;
        row.id = "sk_test";
        row.prefabName = kTemplate;
        skills.Set(row.id, row);
        using Velmora::PoolingSystem::PoolMan;
        auto* pool = PoolMan::In()->CreatePool<Skill>(
            PoolFactory::SKILL, [this](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                made = engine::Object::Create(name)->AddComponent<RecordingSkill>();
                return made;
            });
        // Preloading runs the factory at once, so made is set before any test body starts. A
        // non-null made is therefore no proof of a spawn; only activations is.
        pool->Preload(kTemplate, std::nullopt, 1);
    }

    RecordingSkill* made = nullptr;  // the one skill of the pool, taken by every spawn
};

TEST_F(SkillSpawnWorld, BombDealsTheRowsShareOfTheAttackAtTheBody) {
    Tables::MonsterActive::Data& row = ActiveRow("bomb", Cond::Die, Kind::Bomb);
    row.skillId = "sk_test";
    row.skill_opt_int = 150;
    row.skill_opt_float_1 = 2.5f;
    MonsterRow("m1", {"bomb"});
    ActiveMonster* monster = MakeMonster("m1", glm::vec3(1.0f, 2.0f, 0.0f));
    // The body is a child 0.5 above the monster at height 2, so the bomb must appear at 2.5. It is
    // added after MakeMonster, hence the second OnCreate call to look it up.
    engine::Object* body = engine::Object::Create("body", monster->Owner());
    body->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    monster->OnCreate();  // finds the body

    ASSERT_TRUE(Actives(*monster).DoActive(Cond::Die));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->activations, 1);
    EXPECT_EQ(made->data.id, "sk_test");
    EXPECT_EQ(made->data.owner.Get(), monster);
    EXPECT_EQ(made->data.target.Get(), nullptr);
    EXPECT_FLOAT_EQ(made->data.damage, 15.0f);  // attack 10 x 150 %
    EXPECT_FLOAT_EQ(made->data.range, 2.5f);
    EXPECT_FLOAT_EQ(made->data.duration, 0.0f);
    EXPECT_EQ(made->placedAt, glm::vec3(1.0f, 2.5f, 0.0f));
}

// The same integer option that is a percentage for the bomb is a head count here, passed on
// unchanged with the monster id. The unit is placed at the monster's own position.
TEST_F(SkillSpawnWorld, SummonNamesTheMonstersAndTheirCountAtTheMonster) {
    Tables::MonsterActive::Data& row = ActiveRow("call", Cond::Timer, Kind::Summon);
    row.skillId = "sk_test";
    row.skill_opt_str = "m_small";
    row.skill_opt_int = 3;
    MonsterRow("m1", {"call"});
    ActiveMonster* monster = MakeMonster("m1", glm::vec3(-2.0f, 4.0f, 0.0f));

    ASSERT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->data.OptString, "m_small");
    EXPECT_EQ(made->data.OptInt, 3);
    EXPECT_EQ(made->data.owner.Get(), monster);
    EXPECT_EQ(made->placedAt, glm::vec3(-2.0f, 4.0f, 0.0f));
}

TEST_F(SkillSpawnWorld, ASkillRowMissingFromTheTableSpawnsNothingButSpendsTheUse) {
    // The last argument allows a single use. The first call reports success although nothing
    // spawned, and the second is refused because that use is gone.
    ActiveRow("bomb", Cond::Die, Kind::Bomb, {0.0f}, 1).skillId = "no_such_skill";
    MonsterRow("m1", {"bomb"});
    ActiveMonster* monster = MakeMonster("m1");
    EXPECT_TRUE(Actives(*monster).DoActive(Cond::Die));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->activations, 0);
    EXPECT_TRUE(harness.LogLines().Contains("no skill to spawn"));
    EXPECT_FALSE(Actives(*monster).DoActive(Cond::Die));
}

// Unlike a monster's first attack, this active starts with its wait uncharged: refused at once, it
// runs after 5.1 seconds against a wait of 5, then is refused again because running restarted the
// wait.
TEST_F(ActiveWorld, AFireActiveRunsOnlyOnceItsWaitHasPassed) {
    ActiveRow("shot", Cond::Fire, Kind::Fire, {5.0f});
    MonsterRow("m1", {"shot"});
    ActiveMonster* monster = MakeMonster("m1");
    EXPECT_FALSE(Actives(*monster).DoActive(Cond::Fire));
    Wait(5.1f, {monster});
    // No behaviour on this monster: the ready active runs (and spends its wait) without a shot.
    EXPECT_TRUE(Actives(*monster).DoActive(Cond::Fire));
    EXPECT_FALSE(Actives(*monster).DoActive(Cond::Fire));
}

}  // namespace
}  // namespace activetest
