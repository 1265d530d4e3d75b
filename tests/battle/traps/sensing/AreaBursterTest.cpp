// The area bursts: which colliders a burst finds (mask, triggers, shared area) and the damage
// record the damaging burst hands each unit.
#include <gtest/gtest.h>

#include <vector>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/DamageBurster.h"
#include "battle/traps/sensing/SensingWorld.h"

namespace {

using sensingtest::SensedMonster;
using sensingtest::SensingWorld;

constexpr int kMonsterLayer = 9;
constexpr int kOtherLayer = 12;

class AreaBursterTest : public SensingWorld {
protected:
    // A burst box of 2 x 2 around the origin on a disabled collider: an area, not a zone.
    template <class Burster>
    Burster* MakeBurster() {
        engine::Object* object = engine::Object::Create("burster");
        auto* box = object->AddComponent<engine::BoxCollider>(glm::vec2(2.0f), glm::vec2(0.0f), true);
        box->SetEnabled(false);
        auto* burster = object->AddComponent<Burster>();
        burster->burstCol = box;
        burster->layerMask = engine::LayerMask::Of(kMonsterLayer);
        return burster;
    }
    SensedMonster* MonsterOnLayer(glm::vec2 at, int layer) {
        SensedMonster* monster = MakeMonster("m_land", at);
        monster->Owner()->SetLayer(layer);
        return monster;
    }
};

TEST_F(AreaBursterTest, ABurstListsTheOverlappingCollidersOfItsLayersTriggersIncluded) {
    auto* burster = MakeBurster<AffectAreaBurster>();
    EXPECT_EQ(burster->Burst(), nullptr);

    SensedMonster* inside = MonsterOnLayer({0.5f, 0.0f}, kMonsterLayer);
    SensedMonster* trigger = MonsterOnLayer({-0.5f, 0.5f}, kMonsterLayer);
    trigger->Owner()->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    MonsterOnLayer({0.5f, 0.0f}, kOtherLayer);     // outside the mask
    MonsterOnLayer({1.25f, 0.0f}, kMonsterLayer);  // only touches the box's edge
    MonsterOnLayer({5.0f, 0.0f}, kMonsterLayer);   // away

    std::vector<engine::Collider*>* hits = burster->Burst();
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits, &burster->hits);
    ASSERT_EQ(hits->size(), 2u);
    EXPECT_EQ((*hits)[0]->Owner(), inside->Owner());
    EXPECT_EQ((*hits)[1]->Owner(), trigger->Owner());

    // The box is read where it stands at the burst.
    burster->Owner()->Tf().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(burster->Burst(), nullptr);
    EXPECT_TRUE(burster->hits.empty());

    burster->burstCol = nullptr;
    EXPECT_EQ(burster->Burst(), nullptr);
}

TEST_F(AreaBursterTest, ADamageBurstHitsEveryActivatingUnitInTheBoxWithAPlainMeleeRecord) {
    auto* burster = MakeBurster<DamageBurster>();
    engine::Object* attacker = engine::Object::Create("attacker");
    burster->Burst(5.0f, attacker);  // nothing in the box: nothing happens

    SensedMonster* hit = MonsterOnLayer({0.5f, 0.0f}, kMonsterLayer);
    SensedMonster* twice = MonsterOnLayer({-0.5f, 0.0f}, kMonsterLayer);
    twice->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.5f), glm::vec2(0.2f, 0.0f));
    SensedMonster* inactive = MonsterOnLayer({0.0f, 0.5f}, kMonsterLayer);
    inactive->active = false;
    SensedMonster* masked = MonsterOnLayer({0.0f, -0.5f}, kOtherLayer);
    // A collider whose object carries no unit is skipped.
    engine::Object* wall = engine::Object::Create("wall");
    wall->SetLayer(kMonsterLayer);
    wall->AddComponent<engine::BoxCollider>(glm::vec2(0.5f));

    burster->Burst(7.5f, attacker);
    ASSERT_EQ(hit->taken.size(), 1u);
    const GD::DamagableData& record = hit->taken[0];
    EXPECT_FLOAT_EQ(record.damage, 7.5f);
    EXPECT_EQ(record.attacker.Get(), attacker);
    EXPECT_EQ(record.fxType, GD::FxType::none);
    EXPECT_EQ(record.dmgType, GD::DmgType::normal);
    EXPECT_EQ(record.rangeType, GD::RangeType::melee);
    EXPECT_TRUE(record.fxId.empty());
    EXPECT_EQ(twice->taken.size(), 2u);  // one hit per collider in the box
    EXPECT_TRUE(inactive->taken.empty());
    EXPECT_TRUE(masked->taken.empty());
}

}  // namespace
