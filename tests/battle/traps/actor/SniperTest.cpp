// The sniper: its round of wait, drift, aim and shot with a monster in view; a target that dies
// while aimed at; a new level's numbers; the stage's end stopping a round in progress; and the
// perk manager summoning the real sniper and bomber from their templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/Sniper.h"
#include "battle/traps/actor/SniperBomberWorld.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/UserSkill/BattleUserSkillMan.h"
#include "data/tables/UserSkill.h"
#include "engine/tween/Tweens.h"

namespace actortest {
namespace {

using State = Sniper::State;

class SniperTest : public ActorWorld {};

TEST_F(SniperTest, ShootsOnceEveryCoolDownPlusOnePointEightSecondsWhileAMonsterIsInView) {
    struct Case {
        float coolDown;
    };
    for (const Case c : {Case{3.0f}, Case{2.0f}}) {
        SCOPED_TRACE(c.coolDown);
        const double start = engine::Time::Elapsed();
        Sniper* sniper = MakeSniper(40.0f, c.coolDown);
        ASSERT_NE(sniper, nullptr);
        TargetMonster* monster = MakeMonster(1.0f);
        harness.StepSeconds(3 * (c.coolDown + 1.8) + 0.5);

        ASSERT_EQ(monster->taken.size(), 3u);
        // The first round: the wait, then 0.5 s of drift and 0.5 s of aim.
        EXPECT_NEAR(monster->taken[0].at - start, c.coolDown + 1.0, 2 * kStep);
        for (size_t i = 1; i < monster->taken.size(); ++i)
            EXPECT_NEAR(monster->taken[i].at - monster->taken[i - 1].at, c.coolDown + 1.8, 2 * kStep);

        const GD::DamagableData& shot = monster->taken[0].record;
        EXPECT_FLOAT_EQ(shot.damage, 40.0f);
        EXPECT_EQ(shot.attacker.Get(), sniper->Owner());
        EXPECT_EQ(shot.fxType, GD::FxType::normal);
        EXPECT_EQ(shot.dmgType, GD::DmgType::userSkill);
        EXPECT_EQ(shot.rangeType, GD::RangeType::melee);

        sniper->Fin();
        engine::Object::Destroy(sniper->Owner());
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
        stage->units.clear();
    }
}

TEST_F(SniperTest, ItWaitsOffTheFieldUntilAMonsterIsInViewAndThenAimsAtItsHead) {
    Sniper* sniper = MakeSniper(10.0f, 3.0f);
    ASSERT_NE(sniper, nullptr);
    // Off the battle view (it ends at x 5.4): never a target.
    TargetMonster* monster = MakeMonster(7.0f);
    harness.StepSeconds(5.0);
    EXPECT_EQ(sniper->state(), State::idle);
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_NEAR(glm::length(sniper->position()), Sniper::kReloadRadius, 1e-3f);

    // The wait is long over: the drift starts with the first frame the monster is in view.
    monster->Owner()->Tf().SetPosition(glm::vec3(2.0f, kFloorY[1], 0.0f));
    harness.StepFrames(1);
    EXPECT_EQ(sniper->state(), State::focus);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return sniper->state() == State::aim; }));
    const glm::vec3 head = monster->head()->Position();
    EXPECT_LT(glm::distance(sniper->position(), head), 1e-3f);

    // While aiming the reticle keeps on the head of a monster that moves.
    monster->Owner()->Tf().SetPosition(glm::vec3(2.5f, kFloorY[1], 0.0f));
    harness.StepFrames(4);
    EXPECT_LT(glm::distance(sniper->position(), monster->head()->Position()), 0.05f);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return !monster->taken.empty(); }));
    EXPECT_EQ(monster->taken.size(), 1u);
}

TEST_F(SniperTest, ATargetThatDiesWhileAimedAtIsSparedAndTheRoundGoesOn) {
    Sniper* sniper = MakeSniper(10.0f, 1.0f);
    ASSERT_NE(sniper, nullptr);
    TargetMonster* monster = MakeMonster(0.0f);
    ASSERT_TRUE(harness.StepUntil(48, [&] { return sniper->state() == State::aim; }));
    monster->alive = false;
    harness.StepSeconds(1.4);  // the rest of the aim and the pause after the shot
    EXPECT_EQ(sniper->state(), State::idle);
    EXPECT_TRUE(monster->taken.empty());

    // The next monster in view is the next round's target.
    TargetMonster* next = MakeMonster(-1.0f);
    harness.StepSeconds(1.0 + 1.0 + 2 * kStep);
    EXPECT_EQ(next->taken.size(), 1u);
    EXPECT_TRUE(monster->taken.empty());
}

TEST_F(SniperTest, ANewLevelsNumbersRestartTheWait) {
    Sniper* sniper = MakeSniper(10.0f, 3.0f);
    ASSERT_NE(sniper, nullptr);
    TargetMonster* monster = MakeMonster(0.0f);
    harness.StepSeconds(2.5);
    sniper->Set(25.0f, 2.0f);
    const double set = engine::Time::Elapsed();
    harness.StepSeconds(3.5);
    ASSERT_EQ(monster->taken.size(), 1u);
    EXPECT_NEAR(monster->taken[0].at - set, 2.0 + 1.0, 2 * kStep);
    EXPECT_FLOAT_EQ(monster->taken[0].record.damage, 25.0f);
}

TEST_F(SniperTest, TheStagesEndOrTheBattlesCleanUpStopsARoundInProgress) {
    struct Case {
        std::string name;
        State stopIn;
        bool byFin;  // the perk manager's clean-up instead of the stage's end
    };
    const std::vector<Case> cases = {
        {"the stage ends during the drift", State::focus, false},
        {"the stage ends during the aim", State::aim, false},
        {"the clean-up during the drift", State::focus, true},
        {"the clean-up during the aim", State::aim, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->state = StageBase::State::Play;
        Sniper* sniper = MakeSniper(10.0f, 1.0f);
        ASSERT_NE(sniper, nullptr);
        TargetMonster* monster = MakeMonster(0.0f);
        ASSERT_TRUE(harness.StepUntil(48, [&] { return sniper->state() == c.stopIn; }));
        harness.StepFrames(1);

        if (c.byFin)
            sniper->Fin();
        else
            stage->state = StageBase::State::End;
        harness.StepFrames(1);
        EXPECT_EQ(PendingCalls(), 0u);
        EXPECT_FALSE(engine::Tweens::IsTweening(&sniper->Tf()));
        harness.StepSeconds(5.0);
        EXPECT_TRUE(monster->taken.empty());
        EXPECT_EQ(PendingCalls(), 0u);

        engine::Object::Destroy(sniper->Owner());
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
        stage->units.clear();
    }
}

// A skill row of the test's own with one value per level for each of its two stats.
void AddRow(const std::string& id, UserSkillKind kind, USStat first, std::vector<float> firstValues,
            USStat second, std::vector<float> secondValues) {
    Tables::UserSkill::Data row;
    row.id = id;
    row.enId = kind;
    row.maxLv = static_cast<int32_t>(firstValues.size());
    row.stat_1 = first;
    row.effects_1 = std::move(firstValues);
    row.stat_2 = second;
    row.effects_2 = std::move(secondValues);
    const_cast<Tables::UserSkillDataSet&>(Tables::UserSkill::Db()).data.Set(id, row);
}

TEST_F(SniperTest, ThePerkManagerSummonsTheSniperAndTheBomberFromTheirTemplates) {
    AddRow("s_snipe", UserSkillKind::Sniper, USStat::SniperDmg, {40, 55}, USStat::SniperCD, {3, 2.5f});
    AddRow("s_bomb", UserSkillKind::BomberMan, USStat::BomberDmg, {50, 65}, USStat::BomberRng, {1.5f, 1.6f});
    auto* room = engine::Object::Create("room")->AddComponent<TreasureRoom>();
    room->bomberManHolder = engine::Object::Create("bomberManHolder", room->Owner());
    room->bomberManHolder->Tf().SetPosition(glm::vec3(0.0f, kFloorY[3] + 1.0f, 0.0f));
    stage->treasureRoom = room;
    auto* perks = engine::Object::Create("UserSkillMan")->AddComponent<BattleUserSkillMan>();
    perks->Init(stage);

    for (const char* id : {"s_snipe", "s_bomb"}) {
        perks->data.AddSkill(id);
        perks->data.AddSkill(id);
    }
    Sniper* sniper = perks->sniper.Get();
    BomberMan* bomber = perks->bomberMan.Get();
    ASSERT_NE(sniper, nullptr);
    ASSERT_NE(bomber, nullptr);
    EXPECT_FALSE(harness.LogLines().Contains("template is registered in this scene"));
    EXPECT_EQ(sniper->Owner()->Parent(), holders->skillHoler.Get());
    EXPECT_EQ(bomber->Owner()->Parent(), room->bomberManHolder.Get());
    EXPECT_FLOAT_EQ(sniper->_damage, 55.0f);
    EXPECT_FLOAT_EQ(sniper->_cooldown, 2.5f);
    EXPECT_FLOAT_EQ(bomber->_damage, 65.0f);
    EXPECT_FLOAT_EQ(bomber->_range, 1.6f);
    EXPECT_EQ(bomber->_skillId, "s_bomb");
    EXPECT_EQ(bomber->state(), BomberMan::State::summon);
    EXPECT_EQ(stage->cUnit.skillUnits.size(), 2u);

    // The battle's end finishes both: nothing of theirs is left pending.
    harness.StepFrames(2);
    perks->Fin();
    EXPECT_EQ(PendingCalls(), 0u);
    EXPECT_EQ(perks->sniper.Get(), nullptr);
    EXPECT_EQ(perks->bomberMan.Get(), nullptr);
    EXPECT_TRUE(stage->cUnit.skillUnits.empty());
}

}  // namespace
}  // namespace actortest
