// The trap's lifecycle: merging up to and at level 3, its damage value, wear, hits, facing by
// floor, the animation-event dispatch and the single recycle.
#include "battle/traps/Trap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/TrapRenderEntity.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "data/rules/CondiMan.h"
#include "data/save/LocalData.h"
#include "engine/core/Object.h"

namespace {

using traptest::ProbeTrap;

class TrapTest : public traptest::TrapWorld {
protected:
    // Reads the running count of merges to level 3 from the user data, which the test opens before
    // its first merge.
    static uint64_t MergeCondition() { return CondiMan::GetValueFromUserData(ConditionKind::Merge, 3); }
};

TEST_F(TrapTest, MergeRaisesToThreeThenHealsAtThreeWithPopSoundAndOneCondition) {
    LocalData::In().Open("UserData");
    ProbeTrap* trap = Activated();
    // This first entry is why the sizes below are i + 2: one pop for the activation and one for
    // each merge so far.
    ASSERT_EQ(trap->pops, std::vector<int32_t>({1}));  // the activation's pop

    // The values expected after one merge. The condition is the running total, not the amount this
    // merge adds.
    struct Step {
        int32_t level;
        float maxHp;
        float maxAp;
        uint64_t condition;
    };
    // Bonuses apply to the base stats and do not compound: level 2 has MaxHp 100 + 50 % = 150 and
    // MaxAp 3 + 1 = 4, level 3 has 100 + 100 % = 200 and 3 + 2 = 5. The last two merges stay at
    // level 3, where they only refill, and the condition stays at 1.
    const std::vector<Step> steps = {{2, 150, 4, 0}, {3, 200, 5, 1}, {3, 200, 5, 1}, {3, 200, 5, 1}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("merge " + std::to_string(i + 1));
        // Without this the refill could not be seen at level 3, where the maxima no longer change.
        trap->data.Set(STAT::Hp, 1.0f);  // damaged and worn before each merge
        trap->data.Set(STAT::Ap, 1.0f);
        trap->Merge();
        EXPECT_EQ(trap->data.mgLv, steps[i].level);
        EXPECT_FLOAT_EQ(Stat(*trap, STAT::MaxHp), steps[i].maxHp);
        EXPECT_FLOAT_EQ(Stat(*trap, STAT::Hp), steps[i].maxHp);
        EXPECT_FLOAT_EQ(Stat(*trap, STAT::Ap), steps[i].maxAp);
        EXPECT_EQ(trap->pops.back(), steps[i].level);
        EXPECT_EQ(trap->pops.size(), i + 2);
        EXPECT_EQ(Audio(*trap).Count(Trap::kMergeSfx), i + 1);
        EXPECT_EQ(MergeCondition(), steps[i].condition);
    }
    EXPECT_STREQ(Trap::kMergeSfx, "20140");
    EXPECT_EQ(trap->data.tblTrap()->skinName, "lv3");  // the row follows the merge level
}

TEST_F(TrapTest, DamageIsAtkOrRngAtkWhenAtkIsExactlyZero) {
    struct Case {
        const char* trapId;
        float damage;
    };
    for (const Case& c : {Case{"k_wear", 10.0f}, Case{"k_rng", 7.0f}}) {
        SCOPED_TRACE(c.trapId);
        EXPECT_FLOAT_EQ(Activated(c.trapId)->data.damage(), c.damage);
    }
    ProbeTrap* trap = Activated("k_rng");
    trap->data.Set(STAT::Atk, 0.5f);  // a fraction of attack is attack, not zero
    // A test for zero that first cut 0.5 down to a whole number would give RngAtk's 7 here.
    EXPECT_FLOAT_EQ(trap->data.damage(), 0.5f);
}

TEST_F(TrapTest, WearCountsUsesAndMaxApZeroNeverWearsOut) {
    ProbeTrap* endless = Activated("k_endless");
    // WornOut is more than a query: each call spends one use and then tells whether the trap is
    // worn out. With MaxAp 0 the Ap simply runs below zero.
    for (int use = 0; use < 5; ++use)
        EXPECT_FALSE(endless->WornOut());
    EXPECT_LT(Stat(*endless, STAT::Ap), 0.0f);
    EXPECT_FALSE(endless->data.IsWornOut());
    EXPECT_FALSE(endless->CheckRecycle());
    EXPECT_TRUE(endless->IsActivating());
    EXPECT_EQ(endless->returned, 0);

    ProbeTrap* trap = Activated("k_wear");  // MaxAp 3
    // With uses left, CheckRecycle answers false and leaves the trap in play.
    EXPECT_FALSE(trap->CheckRecycle());
    EXPECT_FALSE(trap->WornOut());
    EXPECT_FALSE(trap->WornOut());
    // The third use takes Ap from 3 through 2 and 1 to 0, and reaching 0 already counts as worn
    // out.
    EXPECT_TRUE(trap->WornOut());
    EXPECT_FALSE(trap->data.IsActivitable());
    // CheckRecycle also acts on its answer: the trap goes back to the pool once and plays the
    // destroy sound its row names.
    EXPECT_TRUE(trap->CheckRecycle());
    EXPECT_EQ(trap->returned, 1);
    EXPECT_EQ(Audio(*trap).Count("sfx_destroy"), 1u);
}

TEST_F(TrapTest, TakeDamageIgnoresNonPositiveHitsAndDestroysAtExactlyZero) {
    struct Case {
        float damage;
        bool destroyed;
        float hpAfter;
    };
    // Hp starts at 100. A negative hit does not heal, 99 leaves 1 and the trap stands, 100
    // destroys it at exactly 0, and 250 leaves -150 because Hp is not clamped.
    const std::vector<Case> cases = {{0.0f, false, 100.0f},
                                     {-5.0f, false, 100.0f},
                                     {99.0f, false, 1.0f},
                                     {100.0f, true, 0.0f},
                                     {250.0f, true, -150.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("damage " + std::to_string(c.damage));
        // Each case gets a new trap, so neither lost Hp nor an earlier return carries over.
        ProbeTrap* trap = Activated();
        EXPECT_EQ(trap->TakeDamage(GD::DamagableData::New(c.damage, nullptr, GD::FxType::normal,
                                                          GD::DmgType::normal, GD::RangeType::melee, "")),
                  c.destroyed);
        EXPECT_FLOAT_EQ(Stat(*trap, STAT::Hp), c.hpAfter);
        EXPECT_EQ(trap->returned, c.destroyed ? 1 : 0);
        EXPECT_EQ(trap->isRecycled, c.destroyed);
        EXPECT_EQ(trap->IsActivating(), !c.destroyed);
    }
}

TEST_F(TrapTest, HitsOnATrapThatIsNotActivatingChangeNothing) {
    ProbeTrap* trap = Activated();
    const auto hit = GD::DamagableData::New(100.0f, nullptr, GD::FxType::normal, GD::DmgType::normal,
                                            GD::RangeType::melee, "");
    // Switching the object off is enough to stop the trap activating, so even a deadly hit is
    // refused and Hp stays at 100.
    trap->Owner()->SetActive(false);
    EXPECT_FALSE(trap->TakeDamage(hit));
    EXPECT_FLOAT_EQ(Stat(*trap, STAT::Hp), 100.0f);
    trap->Owner()->SetActive(true);
    // The same hit lands once the object is active again, which shows that the refusal came from
    // the inactive state and not from the hit.
    ASSERT_TRUE(trap->TakeDamage(hit));
    EXPECT_FALSE(trap->TakeDamage(hit));  // already destroyed
    EXPECT_EQ(trap->returned, 1);
}

TEST_F(TrapTest, FacingByFloorAndFlipInEvenFloor) {
    struct Case {
        const char* trapId;
        int32_t floor;
        bool facingRight;
    };
    // Floor 0 counts as even, so k_flip faces right only on floors 1 and 3. k_wear lacks the flip
    // flag and faces right on every floor.
    const std::vector<Case> cases = {{"k_flip", 0, false}, {"k_flip", 1, true}, {"k_flip", 2, false},
                                     {"k_flip", 3, true},  {"k_wear", 0, true}, {"k_wear", 1, true},
                                     {"k_wear", 2, true},  {"k_wear", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trapId) + " on floor " + std::to_string(c.floor));
        ProbeTrap* trap = Activated(c.trapId, c.floor);
        EXPECT_EQ(trap->IsFacingRight(), c.facingRight);
        // Facing left is a half turn about the vertical axis: its right axis points left.
        EXPECT_NEAR(trap->cTrf()->Right().x, c.facingRight ? 1.0f : -1.0f, 1e-5f);
        // The HUD anchors' holder is mirrored exactly while the trap faces left.
        EXPECT_FLOAT_EQ(trap->hud->Owner()->Tf().LocalScale().x, c.facingRight ? 1.0f : -1.0f);
    }
}

TEST_F(TrapTest, AReusedTrapStartsFacingByItsNewFloorWhateverItsPastTurns) {
    ProbeTrap* trap = Activated("k_flip", 0);
    ASSERT_FALSE(trap->IsFacingRight());
    // Two turns cancel out in direction, but any turn state they left behind would show up in the
    // next life below.
    trap->Flip();
    trap->Flip();  // a kind turning back and forth leaves it facing left
    ASSERT_FALSE(trap->IsFacingRight());
    trap->Recycle();

    for (int32_t floor : {0, 1}) {
        SCOPED_TRACE("again on floor " + std::to_string(floor));
        // Floor 0 must turn the trap left again, and floor 1 must undo the turn left from the life
        // before.
        trap->Reactivate("k_flip", floor);
        const bool right = floor == 1;
        EXPECT_EQ(trap->IsFacingRight(), right);
        EXPECT_FLOAT_EQ(trap->hud->Owner()->Tf().LocalScale().x, right ? 1.0f : -1.0f);
        // A half turn about an axis has the quaternion w = cos(90°) = 0, and no rotation has w =
        // 1, so this tells the two facings of the decoration apart.
        EXPECT_NEAR(trap->decoController->Owner()->Tf().LocalRotation().w, right ? 1.0f : 0.0f, 1e-6f);
        trap->Recycle();
    }
}

TEST_F(TrapTest, AnimationEventsReachTheTrapOnlyWithHitOrActAndNeverWithSfx) {
    struct Case {
        const char* name;
        bool dispatched;
        int hits;
    };
    // A name is passed on if it contains hit or act and does not contain sfx, which wins over
    // both. "attack_start" stays out because "attack" does not contain the letters "act" in a row.
    const std::vector<Case> cases = {
        {"attack_hit_01", true, 1},
        {"attack_sfx_hit_01", false, 0},
        {"hit_sfx", false, 0},
        {"disgorge_act_01", true, 0},  // no such handler on this trap: passed on, logged
        {"attack_start", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTrap* trap = Activated();
        // The filter is checked by itself first, then through the event path, since a name can
        // pass the filter and still find no handler.
        EXPECT_EQ(TrapRenderEntity::IsDispatched(c.name), c.dispatched);
        trap->render->OnAnimEvent(c.name);
        EXPECT_EQ(trap->hits, c.hits);
    }
    EXPECT_TRUE(harness.LogLines().Contains("no handler for the animation event disgorge_act_01"));
}

TEST_F(TrapTest, ASecondRecycleDoesNothingUntilTheNextActivation) {
    ProbeTrap* trap = Activated();
    int recycled = 0;
    trap->onRecycle.Add([&recycled] { ++recycled; });
    trap->Recycle();
    trap->Recycle();
    // Destory is held back by the same recycled state as Recycle, so the trap is not returned a
    // second time.
    trap->Destory();
    EXPECT_EQ(trap->returned, 1);
    EXPECT_EQ(recycled, 1);
    EXPECT_TRUE(trap->onRecycle.Empty());  // the callbacks of one life do not outlive it

    trap->Reactivate("k_wear", 1);
    // Activation clears the flag, which is what lets the next Recycle count again.
    EXPECT_FALSE(trap->isRecycled);
    trap->Recycle();
    EXPECT_EQ(trap->returned, 2);
    // The trap went back a second time, but the callback belonged to its first life and is not
    // called again.
    EXPECT_EQ(recycled, 1);
}

TEST_F(TrapTest, RecordsShareTheirStatsAndTheRowFollowsTheMergeLevel) {
    // Level 2 stats come straight from New without any merge: 100 + 50 % = 150 Hp and 3 + 1 = 4
    // Ap.
    TrapData record = TrapData::New("k_wear", "k_wear", nullptr, 1, 2, nullptr);
    EXPECT_FLOAT_EQ(record.Get(STAT::Hp), 150.0f);  // made full
    EXPECT_FLOAT_EQ(record.Get(STAT::Ap), 4.0f);
    ProbeTrap* trap = MakeTrap();
    trap->Activate(record, glm::vec3(2.0f, 3.0f, 0.0f));
    // Written through the trap's copy and read back through the test's own record, so a change to
    // either is a change to both.
    trap->data.Set(STAT::Hp, 40.0f);
    EXPECT_FLOAT_EQ(record.Get(STAT::Hp), 40.0f);  // one stat block behind both copies
    EXPECT_FLOAT_EQ(trap->data.HpRatio(), 40.0f / 150.0f);
    EXPECT_FLOAT_EQ(trap->data.ApRatio(), 1.0f);
    EXPECT_EQ(trap->data.tblTrap()->skinName, "lv2");
    EXPECT_EQ(trap->position(), glm::vec3(2.0f, 3.0f, 0.0f));

    TrapData empty;  // a record not made by New reads 0 everywhere and never divides by zero
    EXPECT_FLOAT_EQ(empty.HpRatio(), 0.0f);
    EXPECT_FLOAT_EQ(empty.ApRatio(), 0.0f);
    EXPECT_FALSE(empty.IsActivitable());
    EXPECT_FALSE(empty.CalcStat());

    // Ids missing from the tables still give a usable record with stats of 0, and the log names
    // the card.
    TrapData unknown = TrapData::New("no_card", "no_trap", nullptr, 1, 1, nullptr);
    EXPECT_FLOAT_EQ(unknown.Get(STAT::MaxHp), 0.0f);
    EXPECT_TRUE(harness.LogLines().Contains("TrapData: no stats for card no_card"));
}

}  // namespace
