// The pushing templates against the shipped rows: each row's prefabName gives its kind with a zone
// trigger on the sensor and its own parts, and the fan's skill row gives the wind.
#include <gtest/gtest.h>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Push/Fan.h"
#include "battle/traps/Push/PowerFan.h"
#include "battle/traps/Push/Punch.h"
#include "battle/traps/Push/PunchMachine.h"
#include "battle/traps/Push/Spring.h"
#include "battle/traps/push/PushTestWorld.h"

namespace pushtest {
namespace {

class PushTemplatesTest : public PushWorld {
protected:
    template <class T>
    T* ExpectKind(const char* trapId) {
        SCOPED_TRACE(trapId);
        const Tables::Trap::Data* row = Tables::Trap::Get(trapId, 1);
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return nullptr;
        auto* trap = dynamic_cast<T*>(PoolFactory::GenerateTrap<Trap>(row->prefabName, nullptr));
        EXPECT_NE(trap, nullptr);
        if (trap == nullptr) return nullptr;
        EXPECT_NE(trap->targetChecker.Get(), nullptr);
        const auto* zone = trap->targetChecker->Owner()->template GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(zone != nullptr && zone->IsTrigger());
        return trap;
    }
};

TEST_F(PushTemplatesTest, EachPushingRowNamesItsKindWithItsPartsAndTheFanRowItsWind) {
    if (auto* fan = ExpectKind<PowerFan>(kFanId)) {
        EXPECT_NE(fan->fanHolder.Get(), nullptr);
    }
    if (auto* machine = ExpectKind<PunchMachine>(kPunchId)) {
        Punch* fist = machine->punch.Get();
        ASSERT_NE(fist, nullptr);
        EXPECT_EQ(fist->machine.Get(), machine);  // bound to its own machine, not the template's
        EXPECT_NE(fist->col2D.Get(), nullptr);
    }
    if (auto* spring = ExpectKind<Spring>(kSpringId)) {
        ASSERT_NE(spring->affectAreaBurster.Get(), nullptr);
        EXPECT_NE(spring->affectAreaBurster->burstCol.Get(), nullptr);
        EXPECT_FLOAT_EQ(spring->shotDelay, 0.5f);
        EXPECT_EQ(spring->callbackIdx, -1);
    }

    const Tables::Trap::Data* row = Tables::Trap::Get(kFanId, 1);
    ASSERT_NE(row, nullptr);
    auto* wind = dynamic_cast<Fan*>(PoolFactory::GenerateSkill<Skill>(row->GetSkillPrefab(), nullptr));
    ASSERT_NE(wind, nullptr);
    EXPECT_NE(wind->fx.Get(), nullptr);
}

}  // namespace
}  // namespace pushtest
