// The area templates against the shipped rows: each row's prefabName gives its kind with a zone
// trigger on the sensor, and the flame thrower's skill row gives the flame.
#include <gtest/gtest.h>

#include <string>

#include "battle/traps/Area/Flame.h"
#include "battle/traps/Area/FlameThrower.h"
#include "battle/traps/Area/SawBlade.h"
#include "battle/traps/Area/SpineVine.h"
#include "battle/traps/Area/VenomEruptor.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "engine/physics/BoxCollider.h"

namespace areatest {
namespace {

class AreaTemplatesTest : public AreaWorld {
protected:
    template <class T>
    void ExpectKind(const char* trapId) {
        SCOPED_TRACE(trapId);
        const Tables::Trap::Data* row = Tables::Trap::Get(trapId, 1);
        ASSERT_NE(row, nullptr);
        Trap* trap = PoolFactory::GenerateTrap<Trap>(row->prefabName, nullptr);
        ASSERT_NE(dynamic_cast<T*>(trap), nullptr);
        ASSERT_NE(trap->targetChecker.Get(), nullptr);
        const auto* zone = trap->targetChecker->Owner()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->IsTrigger());
    }
};

TEST_F(AreaTemplatesTest, EachAreaRowNamesItsKindAndTheFlameRowItsSkill) {
    ExpectKind<SawBlade>(kSawId);
    ExpectKind<SpineVine>(kVineId);
    ExpectKind<VenomEruptor>(kVenomId);
    ExpectKind<FlameThrower>(kFlameId);

    const Tables::Trap::Data* row = Tables::Trap::Get(kFlameId, 1);
    ASSERT_NE(row, nullptr);
    auto* flame = dynamic_cast<Flame*>(PoolFactory::GenerateSkill<Skill>(row->GetSkillPrefab(), nullptr));
    ASSERT_NE(flame, nullptr);
    EXPECT_NE(flame->fx.Get(), nullptr);
}

}  // namespace
}  // namespace areatest
