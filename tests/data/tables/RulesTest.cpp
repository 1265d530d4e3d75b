// The rules row and the values its helpers derive, including data too short or out of range.
#include "data/tables/Rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "data/tables/TableTestFixture.h"

namespace {

using tabletest::LoadedTables;

// Adds nothing to its base, which provides the loaded tables and Logged. It exists so that the
// tests are grouped under their own name.
class RulesTest : public LoadedTables {};

TEST_F(RulesTest, TheRowReadsFromASingleObject) {
    // The rules are one object rather than a set of keyed rows, so they are read directly from
    // data, without a look-up that could fail.
    const Tables::Rules::Data& rules = Tables::Rules::Db().data;
    EXPECT_EQ(rules.maxMana, 10);
    EXPECT_EQ(rules.startCardCount, 4);
    EXPECT_EQ(rules.initCards, (std::vector<std::string>{"c001", "c002", "c003"}));
    EXPECT_EQ(rules.startGold, 0);  // a column the text lacks
    // The draw is random, so each of the three ids in initCards is accepted.
    const std::string pick = Tables::Rules::GetRandFromStarterDeck();
    EXPECT_TRUE(pick == "c001" || pick == "c002" || pick == "c003") << pick;
}

// Time is charged per started unit of 60 s at 5 each: 61 s is two units and costs 10. A streak
// pays from the second win: 10, plus 5 for each further win, up to 30, so 4 wins give 10 + 2 * 5 =
// 20, and 10 wins would give 50 but stop at 30. Research starts at 100 and adds 50 a step up to
// 400. The huge step would reach about 100 billion, more than 32 bits hold, and must still end at
// the cap.
TEST_F(RulesTest, HelpersOverTheFixtureRow) {
    struct Case {
        const char* what;
        // Wrapping the call delays it until the loop runs, so a failure or exception appears under
        // the name of its case. It also lets int and float results share one table as double.
        std::function<double()> call;
        double expected;
    };
    // bonusBoxTimeSkipCosts [60, 5], pvpWinStackBonus [10, 5, 30], researchCosts [100, 50, 400],
    // springWeights [10, 20, 40], punchWeights [25], pvpRouletteCombiBonus [0, 5, 12.5].
    const Case cases[] = {
        {"skip 0 s", [] { return Tables::Rules::GetBonusBoxTimeSkipDiamondCost(0); }, 0},
        {"skip 1 s", [] { return Tables::Rules::GetBonusBoxTimeSkipDiamondCost(1); }, 5},
        {"skip 60 s", [] { return Tables::Rules::GetBonusBoxTimeSkipDiamondCost(60); }, 5},
        {"skip 61 s", [] { return Tables::Rules::GetBonusBoxTimeSkipDiamondCost(61); }, 10},
        {"streak 0", [] { return Tables::Rules::GetPvpWinStackBonus(0); }, 0},
        {"streak 1", [] { return Tables::Rules::GetPvpWinStackBonus(1); }, 0},
        {"streak 2", [] { return Tables::Rules::GetPvpWinStackBonus(2); }, 10},
        {"streak 4", [] { return Tables::Rules::GetPvpWinStackBonus(4); }, 20},
        {"streak 10", [] { return Tables::Rules::GetPvpWinStackBonus(10); }, 30},
        {"research 0", [] { return Tables::Rules::GetResearchRequirePoint(0); }, 100},
        {"research 2", [] { return Tables::Rules::GetResearchRequirePoint(2); }, 200},
        {"research 10", [] { return Tables::Rules::GetResearchRequirePoint(10); }, 400},
        {"research huge", [] { return Tables::Rules::GetResearchRequirePoint(2000000000); }, 400},
        {"spring 1", [] { return Tables::Rules::GetSpringJumpPowerReduceOffset(1); }, 0.1f},
        {"spring 3", [] { return Tables::Rules::GetSpringJumpPowerReduceOffset(3); }, 0.4f},
        {"spring 7", [] { return Tables::Rules::GetSpringJumpPowerReduceOffset(7); }, 0.4f},
        {"punch 3", [] { return Tables::Rules::GetPunchPowerReduceOffset(3); }, 0.25f},
        {"combination 2", [] { return Tables::Rules::GetPvpRouletteCombinationBonus(2); }, 12.5f},
    };
    // Spring and punch weights count from 1 and are percentages: weight 3 reads the third element,
    // 40, as 0.4. A weight past the end uses the last element, so spring 7 gives 0.4 as well. The
    // roulette bonus counts from 0 and is returned undivided.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some expected values are floats widened to double, which differ slightly from the
        // decimal written, hence the tolerance.
        EXPECT_NEAR(c.call(), c.expected, 1e-6);
    }
}

TEST_F(RulesTest, IndexesFromOutsideTheDataFailClearly) {
    // The clamp works on the upper side only: a weight below 1 has no element and throws.
    EXPECT_THROW(Tables::Rules::GetSpringJumpPowerReduceOffset(0), std::out_of_range);
    EXPECT_TRUE(Logged("[Table] Rules.springWeights: weight 0 is below 1"));
    EXPECT_THROW(Tables::Rules::GetPunchPowerReduceOffset(-3), std::out_of_range);
    // The roulette bonus is not clamped at either end. With three elements, 0 to 2 are valid and 3
    // throws.
    EXPECT_THROW(Tables::Rules::GetPvpRouletteCombinationBonus(3), std::out_of_range);
    EXPECT_THROW(Tables::Rules::GetPvpRouletteCombinationBonus(-1), std::out_of_range);
    EXPECT_TRUE(Logged("[Table] Rules.pvpRouletteCombiBonus has no element 3 (3 elements)"));
}

// A rules text whose arrays are too short, or whose bonus-box unit is 0.
class RulesBadDataTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the sandbox is in place before the
    // text source is replaced. The load comes last, because only then does it read the text given
    // here.
    RulesBadDataTest() {
        Tables::TableMan::SetTextSource([](std::string_view path) -> engine::ResourceResult<std::string> {
            if (path == "Tables/Rules")
                return std::string(R"({"data":{"bonusBoxTimeSkipCosts":[0,5],"researchCosts":[100,50],
                                   "pvpWinStackBonus":[10],"springWeights":[],"punchWeights":null}})");
            // Other tables still come from the normal resources, so the rules row is the only
            // damaged one.
            return engine::Resources::LoadText(path);
        });
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }
    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
};

TEST_F(RulesBadDataTest, ShortArraysAndAZeroUnitAreErrorsNotCrashes) {
    // The unit of 0 would be a divisor, so it is refused as an invalid value. The cases below fail
    // for a missing element instead, which is a different exception type.
    EXPECT_THROW(Tables::Rules::GetBonusBoxTimeSkipDiamondCost(61), std::invalid_argument);
    EXPECT_TRUE(harness.LogLines().Contains("[Table] Rules.bonusBoxTimeSkipCosts[0] must be a positive"));
    // The cap is the third element, and this list has two, so even step 1 cannot be worked out.
    EXPECT_THROW(Tables::Rules::GetResearchRequirePoint(1), std::out_of_range);
    EXPECT_THROW(Tables::Rules::GetPvpWinStackBonus(3), std::out_of_range);
    EXPECT_EQ(Tables::Rules::GetPvpWinStackBonus(1), 0);  // reads no element
    // An empty list has no last element to fall back on, so weight 1 throws here. The null list on
    // the next line behaves the same way.
    EXPECT_THROW(Tables::Rules::GetSpringJumpPowerReduceOffset(1), std::out_of_range);
    EXPECT_THROW(Tables::Rules::GetPunchPowerReduceOffset(1), std::out_of_range);
    // The text has no initCards. With nothing to draw from, this helper does not throw like the
    // ones above.
    EXPECT_EQ(Tables::Rules::GetRandFromStarterDeck(), "");
}

}  // namespace
