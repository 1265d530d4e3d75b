// The elemental templates against the shipped rows: each row's prefabName gives its kind with a
// zone trigger on the sensor (the frost colossus is a snowman), and each skill row gives its skill.
#include "battle/traps/Elemental/ElementalTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Elemental/HellFire.h"
#include "battle/traps/Elemental/HellFireFlame.h"
#include "battle/traps/Elemental/Snowman.h"
#include "battle/traps/Elemental/TaserLightning.h"
#include "battle/traps/Elemental/TaserTower.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapFactory.h"
#include "data/tables/Skill.h"
#include "data/tables/TableMan.h"
#include "data/tables/Trap.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/animator/Animator.h"
#include "engine/testing/Harness.h"

namespace {

// Uses its own harness and the client tables instead of the trap tests' fixture cards, so a change
// to a row's prefabName or skill shows up here.
class ElementalTemplatesTest : public ::testing::Test {
protected:
    ElementalTemplatesTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-elemental",
                                   ElementalTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
    }

    // Uses EXPECT with early returns because gtest's ASSERT macros work only in functions
    // returning void. The caller gets null on failure and must check it before using the trap.
    template <class Kind>
    Kind* ExpectKind(const char* trapId) {
        SCOPED_TRACE(trapId);
        const Tables::Trap::Data* row = Tables::Trap::Get(trapId, 1);
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return nullptr;
        auto* trap = dynamic_cast<Kind*>(TrapFactory::Create(row->prefabName, std::string(trapId)));
        EXPECT_NE(trap, nullptr);
        if (trap == nullptr) return nullptr;
        const auto* zone = trap->targetChecker->Owner()->template GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(zone != nullptr && zone->IsTrigger());
        return trap;
    }
    // Returns void, so ASSERT works here, but a failure leaves only this helper and the calling
    // test goes on.
    template <class Kind>
    void ExpectSkill(const char* trapId) {
        SCOPED_TRACE(trapId);
        const Tables::Trap::Data* row = Tables::Trap::Get(trapId, 1);
        ASSERT_NE(row, nullptr);
        // The cast gives null both for a missing skill and for one of another kind, so a single
        // check covers the two.
        auto* skill = dynamic_cast<Kind*>(SkillFactory::Create(row->GetSkillPrefab(), row->skillId));
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->data.id, row->skillId);
        EXPECT_NE(skill->fx.Get(), nullptr);
    }

    engine::testing::Harness harness;
};

TEST_F(ElementalTemplatesTest, EachElementalRowNamesItsKindAndItsSkill) {
    // Two different rows must lead to the same kind, and each must come with a burster that has
    // its collider set.
    for (const char* snowRow : {"t011", "t027"}) {
        auto* snowman = ExpectKind<Snowman>(snowRow);
        ASSERT_NE(snowman, nullptr);
        ASSERT_NE(snowman->affectAreaBurster.Get(), nullptr);
        EXPECT_NE(snowman->affectAreaBurster->burstCol.Get(), nullptr);
    }
    ExpectKind<TaserTower>("t017");
    auto* fire = ExpectKind<HellFire>("t018");
    ASSERT_NE(fire, nullptr);
    EXPECT_NE(fire->flameHolder.Get(), nullptr);

    ExpectSkill<TaserLightning>("t017");
    ExpectSkill<HellFireFlame>("t018");
    const Tables::Trap::Data* taser = Tables::Trap::Get("t017", 1);
    // ExpectSkill does not hand back the skill it makes, so a second one is created to look at its
    // animator.
    auto* bolt = dynamic_cast<TaserLightning*>(SkillFactory::Create(taser->GetSkillPrefab(), taser->skillId));
    ASSERT_NE(bolt, nullptr);
    ASSERT_NE(bolt->anim.Get(), nullptr);
    // An animator can be present without a controller, so both are checked.
    EXPECT_NE(bolt->anim->Controller(), nullptr);
}

}  // namespace
