// The two mana rules of the chapter battle that are plain sums: the bonus for starting a wave
// early and the refund of a sold trap, both with the rounding the design tuned.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "battle/traps/Trap.h"
#include "battle/world/rewards/RewardWorld.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UserMan.h"
#include "data/tables/Card.h"

namespace {

using namespace rewardstest;

// Adds card rows and bare traps to the reward world, so a refund can be asked for any cost and
// level without placing a trap on the map.
class ManaRulesTest : public RewardWorld {
protected:
    // Runs before the base destructor closes the live save, so the research stats a test hung on
    // UserMan are dropped first.
    ~ManaRulesTest() override {
        if (UserMan::HasInstance()) UserMan::In()->rStat = nullptr;
    }
    // Writes through the const table. A second call with the same id gives later lookups the new
    // cost, which lets the refund test reuse one card.
    static void SetCard(const std::string& id, int32_t manaCost) {
        Tables::Card::Data row;
        row.id = id;
        row.manaCost = manaCost;
        const_cast<Tables::CardDataSet&>(Tables::Card::Db()).data.Set(id, row);
    }
    Trap* MakeTrap(const std::string& cardId, int32_t mgLv) {
        Trap* trap = engine::Object::Create("trap")->AddComponent<Trap>();
        trap->data.cardId = cardId;
        trap->data.mgLv = mgLv;
        return trap;
    }
};

TEST_F(ManaRulesTest, WaveSkipBonusCountsWholeSecondsPerDivisorPlusOne) {
    struct Case {
        float leftTime;  // seconds
        int32_t div;
        int32_t bonus;
        int32_t mana;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Any time above zero earns the 1, even when the divisor does not fit once: 1.0 s gives 1 / 2
    // = 0, so 0 x 3 + 1 = 1, while 2.0 s gives 1 x 3 + 1 = 4. Zero, negative and NaN times earn
    // nothing.
    const Case cases[] = {
        {7.9f, 2, 3, 10},  // trunc 7 / 2 = 3, x 3, + 1
        {0.5f, 2, 3, 1},   {0.0f, 2, 3, 0},   {-2.0f, 2, 3, 0}, {nan, 2, 3, 0},
        {1.0f, 2, 3, 1},   {2.0f, 2, 3, 4},
        {7.9f, 0, 3, 1},  // a divisor of 0: only the 1 for starting early
        {1e30f, 1, 2, std::numeric_limits<int32_t>::max()},  // capped, not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftTime) + " s, div " + std::to_string(c.div));
        Rules().waveSkipBonusDiv = c.div;
        Rules().waveSkipBonus = c.bonus;
        EXPECT_EQ(Logic_StageWorld::In()->GetWaveDelaySkipManaBonus(c.leftTime), c.mana);
    }
}

TEST_F(ManaRulesTest, SellRefundRoundsHalvesToEvenAndMarksEitherBonus) {
    struct Case {
        int32_t cost;
        int32_t mgLv;
        float perk;      // RefundBonus %
        float research;  // R_SellRefundManaUp %
        int32_t refund;
        bool hasBonus;
    };
    // The refund is cost x level x rate, and both bonuses are added to the 50 % as points: 10 x 2
    // x (50 + 10 + 20) % = 16.
    const Case cases[] = {
        {10, 3, 0.0f, 0.0f, 15, false},
        {5, 1, 0.0f, 0.0f, 2, false},  // 2.5 to the even 2
        {7, 1, 0.0f, 0.0f, 4, false},  // 3.5 to the even 4
        {10, 1, 10.0f, 0.0f, 6, true},
        {10, 1, 0.0f, 20.0f, 7, true},
        {10, 2, 10.0f, 20.0f, 16, true},
    };
    Rules().refundRate = 50.0f;
    UserMan::In()->rStat = std::make_shared<StatResearch>();
    for (const Case& c : cases) {
        SCOPED_TRACE("cost " + std::to_string(c.cost) + " level " + std::to_string(c.mgLv));
        SetCard("q_card", c.cost);
        perks->stats[USStat::RefundBonus] = c.perk;
        (*UserMan::In()->rStat)[STAT::R_SellRefundManaUp] = c.research;
        // Starts as the opposite of the expected flag, so a call that left it untouched would
        // fail.
        bool hasBonus = !c.hasBonus;
        EXPECT_EQ(Logic_StageWorld::In()->GetTrapSellMana(MakeTrap("q_card", c.mgLv), hasBonus), c.refund);
        EXPECT_EQ(hasBonus, c.hasBonus);
    }
}

TEST_F(ManaRulesTest, ATrapWithoutItsCardRefundsNothing) {
    bool hasBonus = true;
    EXPECT_EQ(Logic_StageWorld::In()->GetTrapSellMana(MakeTrap("q_no_card", 2), hasBonus), 0);
    EXPECT_FALSE(hasBonus);
    EXPECT_TRUE(harness.LogLines().Contains("q_no_card"));
    // A null trap also refunds 0, with no card id to look up.
    EXPECT_EQ(Logic_StageWorld::In()->GetTrapSellMana(nullptr, hasBonus), 0);
}

}  // namespace
