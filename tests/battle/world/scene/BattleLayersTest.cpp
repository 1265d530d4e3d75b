// The battle's physics layers as the game's templates lay them: a trap made from the trap template
// stands on the layer a monster's burst aims at and is found there, while the bursts of traps,
// built with their default masks, reach monsters and never a trap or a wall trap beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/TemplateRegistry.h"
#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/DamageBurster.h"
#include "battle/traps/TrapFactory.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/SkillUnit/QueenBurst.h"
#include "battle/world/skillunits/SkillUnitWorld.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"

namespace skillunittest {
namespace {

constexpr const char* kTrapTemplate = "SceneLayerTrap";
constexpr const char* kQuake = "sk_m221_quake";  // prefabName "QueenBurst"

class BattleLayersTest : public SkillUnitWorld {
protected:
    BattleLayersTest() {
        // The shared trap layout around a kind that records its hits.
        const TemplateRegistry::Entry entry = TrapFactory::Template(
            kTrapTemplate, [](engine::Object& root) -> Trap* { return root.AddComponent<HitTrap>(); });
        trapTemplate = entry.name;
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "scene-traps", {entry});
    }

    // A trap of the template, standing at pos.
    HitTrap* TemplateTrap(glm::vec3 pos) {
        engine::Object* object = engine::Templates::Get().Instantiate(trapTemplate);
        if (object == nullptr) return nullptr;
        object->Tf().SetPosition(pos);
        return object->GetComponent<HitTrap>();
    }

    // A burst area of 3 x 3 around the origin, on a disabled box (a shape to query).
    template <class Burster>
    Burster* MakeBurster() {
        engine::Object* object = engine::Object::Create("burster");
        auto* box = object->AddComponent<engine::BoxCollider>(glm::vec2(3.0f), glm::vec2(0.0f), true);
        box->SetEnabled(false);
        auto* burster = object->AddComponent<Burster>();
        burster->burstCol = box;
        return burster;
    }

    std::string trapTemplate;
};

TEST_F(BattleLayersTest, ATrapFromTheTemplateStandsOnTheBurstLayerAndTheQueenBurstReachesIt) {
    HitTrap* trap = TemplateTrap(glm::vec3(1.4f, 0.0f, 0.0f));
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->Owner()->Layer(), BattleLayers::Trap);
    EXPECT_EQ(BattleLayers::Trap, QueenBurst::kTargetLayer) << "the burst aims at the traps' layer";
    // Its figure is found by a burst but stops no body.
    const auto* box = trap->Owner()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FALSE(BattleLayers::BodySettings().platformMask.Contains(BattleLayers::Monster))
        << "monsters walk through each other";

    SkillMonster* queen = MakeMonster("m221", glm::vec3(0.0f), 100.0f, 100.0f, 10.0f);
    auto* burst = Cast<QueenBurst>("QueenBurst", Record(kQuake, queen, 120), queen->position());
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(harness.StepUntil(
        200, [] { return SkillUnitWorld::Idle<Skill>(PoolFactory::SKILL, "QueenBurst") == 1u; }));
    ASSERT_EQ(trap->hits.size(), 1u);
    EXPECT_FLOAT_EQ(trap->hits[0].damage, 12.0f);  // attack 10 x 120 %
}

TEST_F(BattleLayersTest, ATrapsBurstHitsTheMonsterInItsAreaButNoTrapOrWallTrap) {
    SkillMonster* monster = MakeMonster("m101", glm::vec3(0.5f, 0.0f, 0.0f));
    monster->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f), false);
    HitTrap* neighbour = TemplateTrap(glm::vec3(-0.5f, 0.0f, 0.0f));
    ASSERT_NE(neighbour, nullptr);
    // A wall trap's solid box, on its trap's layer, right in the area.
    HitTrap* wall = TemplateTrap(glm::vec3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(wall, nullptr);
    wall->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 2.0f), glm::vec2(0.0f, 1.0f), false);

    auto* damage = MakeBurster<DamageBurster>();
    damage->Burst(5.0f, damage->Owner());
    EXPECT_LT(Hp(*monster), 100.0f);
    EXPECT_TRUE(neighbour->hits.empty());
    EXPECT_TRUE(wall->hits.empty());

    auto* area = MakeBurster<AffectAreaBurster>();
    std::vector<engine::Collider*>* hits = area->Burst();
    ASSERT_NE(hits, nullptr);
    for (engine::Collider* hit : *hits)
        EXPECT_EQ(hit->Owner()->Layer(), BattleLayers::Monster) << hit->Owner()->Name();
    EXPECT_TRUE(std::any_of(hits->begin(), hits->end(),
                            [monster](engine::Collider* hit) { return hit->Owner() == monster->Owner(); }));
}

}  // namespace
}  // namespace skillunittest
