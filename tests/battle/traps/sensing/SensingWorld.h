// The sensing tests' world: a headless harness with a monster table of every locate and grade, a
// trap zone (a trigger box with its target checker) and monsters on colliders tagged "Monster"
// whose weight the test sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/TargetChecker.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "data/rules/MonsterStat.h"
#include "data/rules/RulesTestFixture.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"

namespace sensingtest {

// Rows by locate (2 land, 4 sky) and grade (1 normal, 2 rare, 3 boss, 0 none).
constexpr const char* kMonsters = R"({"version": "sensing", "data": {
    "m_land": {"id": "m_land", "grade": 1, "hp": 10, "atkSpd": 1, "weight": 1, "locate": 2},
    "m_sky": {"id": "m_sky", "grade": 1, "hp": 10, "atkSpd": 1, "weight": 1, "locate": 4},
    "m_rare": {"id": "m_rare", "grade": 2, "hp": 10, "atkSpd": 1, "weight": 1, "locate": 2},
    "m_boss": {"id": "m_boss", "grade": 3, "hp": 10, "atkSpd": 1, "weight": 1, "locate": 2},
    "m_nograde": {"id": "m_nograde", "grade": 0, "hp": 10, "atkSpd": 1, "weight": 1, "locate": 2}
}})";

class StatBattle : public BattleEntity {
public:
    BuffContainer* buffCon() const override { return nullptr; }
};

// A monster whose activity the test sets and whose hits are recorded.
class SensedMonster : public Monster {
public:
    bool IsActivating() const override { return active && IsActiveAndEnabled(); }
    bool TakeDamage(GD::DamagableData data) override {
        taken.push_back(std::move(data));
        return false;
    }
    void Recycle() override {}

    bool active = true;
    std::vector<GD::DamagableData> taken;
};

class SensingWorld : public ::testing::Test {
protected:
    static constexpr glm::vec2 kZoneSize{4.0f, 2.0f};  // the zone spans x -2..2, y -1..1 around its trap

    // A monster of that row on its own object, a 0.5 box collider tagged "Monster", at `at`.
    SensedMonster* MakeMonster(const std::string& rowId, glm::vec2 at, float weight = 1.0f,
                               const std::string& tag = TargetChecker::MonsterTag) {
        engine::Object* object = engine::Object::Create(rowId);
        object->SetTag(tag);
        object->Tf().SetPosition(glm::vec3(at, 0.0f));
        object->AddComponent<engine::BoxCollider>(glm::vec2(0.5f));
        auto* battle = object->AddComponent<StatBattle>();
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->stats.Set(STAT::Weight, weight);
        auto* monster = object->AddComponent<SensedMonster>();
        monster->id = rowId;
        monster->battle = battle;
        return monster;
    }
    static void SetWeight(SensedMonster* monster, float weight) {
        monster->battle->stats->stats.Set(STAT::Weight, weight);
    }
    static void MoveTo(Monster* monster, glm::vec2 at) { monster->Owner()->Tf().SetPosition(glm::vec3(at, 0.0f)); }

    // A trap's zone at `at`: the trigger box and the checker on one object, bound to the filter.
    TargetChecker* MakeZone(glm::vec2 at, LocateType locate = LocateType::both,
                            MonsterGrade grade = MonsterGrade::all, int32_t weight = 10) {
        engine::Object* object = engine::Object::Create("zone");
        object->Tf().SetPosition(glm::vec3(at, 0.0f));
        object->AddComponent<engine::BoxCollider>(kZoneSize, glm::vec2(0.0f), true);
        auto* checker = object->AddComponent<TargetChecker>();
        checker->Bind(locate, grade, weight);
        return checker;
    }
    // The targets as plain pointers, in list order.
    static std::vector<Monster*> Targets(const TargetChecker& checker) {
        std::vector<Monster*> list;
        for (const auto& target : checker.targets) list.push_back(target.Get());
        return list;
    }

    engine::testing::Harness harness;
    rulestest::RulesTables tables{{{"Tables/Monster", kMonsters}}};
};

}  // namespace sensingtest
