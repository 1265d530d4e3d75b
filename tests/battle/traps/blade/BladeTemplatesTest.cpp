// The blade kinds' templates: each name gives its kind with a sensing zone on its sensor (the
// thorn also a strike box), so the zone's entries and the stab's overlaps have colliders to use.
#include "battle/traps/Blade/BladeTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Blade/BottomBlade.h"
#include "battle/traps/Blade/Guillotine.h"
#include "battle/traps/Blade/Thorn.h"
#include "battle/traps/Blade/ThornWall.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/blade/BladeWorld.h"
#include "engine/physics/BoxCollider.h"

namespace {

class BladeTemplatesTest : public bladetest::BladeWorld {};

template <class Kind>
bool Is(Trap* trap) {
    return dynamic_cast<Kind*>(trap) != nullptr;
}

TEST_F(BladeTemplatesTest, EachNameGivesItsKindWithItsZone) {
    struct Case {
        std::string name;
        std::function<bool(Trap*)> isKind;
        bool zone;
        bool strikeBox;
    };
    const std::vector<Case> cases = {
        {"Thorn", Is<Thorn>, true, true},
        {"BottomBlade", Is<BottomBlade>, true, false},
        {"Guillotine", Is<Guillotine>, true, false},
        {"ThornWall", Is<ThornWall>, false, false},  // the wall's own boxes, no zone
    };
    ASSERT_EQ(BladeTemplates::List().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trap* trap = TrapFactory::Create(c.name, std::string("b_thorn"));
        ASSERT_NE(trap, nullptr);
        EXPECT_TRUE(c.isKind(trap));
        engine::BoxCollider* zone = trap->targetChecker->Owner()->GetComponent<engine::BoxCollider>();
        EXPECT_EQ(zone != nullptr && zone->IsTrigger(), c.zone);
        AffectAreaBurster* burster = trap->affectAreaBurster.Get();
        EXPECT_EQ(burster != nullptr && burster->burstCol.Get() != nullptr, c.strikeBox);
    }
}

}  // namespace
