// The perks the card play consults: the attack buffs on every trap and on each new one, the
// wave-start and merge mana, the truncated percent rolls (double merge, level-2 install), the
// random transform of a merged trap and the merge shots that leave with their trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/userskill/UserSkillWorld.h"
#include "data/save/Cards.h"
#include "data/save/Decks.h"
#include "data/tables/Card.h"
#include "foundation/Rands.h"

namespace userskilltest {
namespace {

using CardPerksTest = UserSkillWorld;

// Gives the perk manager design rows and skill levels, then calls its perk methods and checks the
// buffs, mana, traps and orbit that result. The usual path is AddRow, then data.AddSkill once per
// level, then the perk call; a few tests write data.stats directly and so need neither row nor
// skill. Random results are pinned by a fixed seed with many draws, or by rates of 100 and equal
// minimum and maximum. BuffOf answers null both for a trap without a buff container and for a buff
// the trap does not carry.
Buff::BuffBase* BuffOf(const Trap* trap, Buff::Kind kind) {
    const BuffContainer* buffs = trap->buffContainer.Get();
    return buffs != nullptr ? buffs->GetBuff(kind) : nullptr;
}

TEST_F(CardPerksTest, TheAttackPerksBuffEveryTrapOnTheMapAndEachNewOne) {
    Trap* before = Build(At(2, 2), "c001");
    ASSERT_NE(before, nullptr);
    // The braces hold one value per level, so s_atk taken twice gives 20 and s_spd taken once
    // gives 5.
    AddRow("s_atk", UserSkillKind::Atk, 3, {{USStat::Atk, {10, 20, 30}}});
    AddRow("s_spd", UserSkillKind::AtkSpd, 3, {{USStat::AtkSpd, {5, 7, 9}}});
    perks->data.AddSkill("s_atk");
    perks->data.AddSkill("s_atk");
    perks->data.AddSkill("s_spd");

    Buff::BuffBase* atk = BuffOf(before, Buff::Kind::AtkUp);
    ASSERT_NE(atk, nullptr);
    EXPECT_FLOAT_EQ(atk->data.power, 20.0f);  // renewed in place by the second level
    EXPECT_EQ(atk->data.bufTags, Buff::BuffTag::Single);
    EXPECT_EQ(atk->data.user.Get(), before);
    // Three AddSkill calls leave two buffs, one per kind: the second s_atk level did not stack
    // another AtkUp.
    EXPECT_EQ(before->buffContainer->buffs.size(), 2u);
    ASSERT_NE(BuffOf(before, Buff::Kind::AtkSpdUp), nullptr);
    EXPECT_FLOAT_EQ(BuffOf(before, Buff::Kind::AtkSpdUp)->data.power, 5.0f);

    // A trap built afterwards by a card takes both at once.
    Trap* after = Logic_StageWorld::In()->Install(At(3, 2), "c003", 1);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(BuffOf(after, Buff::Kind::AtkUp), nullptr);
    EXPECT_FLOAT_EQ(BuffOf(after, Buff::Kind::AtkUp)->data.power, 20.0f);
    ASSERT_NE(BuffOf(after, Buff::Kind::AtkSpdUp), nullptr);
    EXPECT_FLOAT_EQ(BuffOf(after, Buff::Kind::AtkSpdUp)->data.power, 5.0f);
}

TEST_F(CardPerksTest, WithoutTheAttackPerksANewTrapTakesNoBuff) {
    Trap* trap = Logic_StageWorld::In()->Install(At(3, 2), "c003", 1);
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->buffContainer->buffs.empty());
}

TEST_F(CardPerksTest, WaveStartManaDrawsAWholeAmountWithBothEndsPossible) {
    perks->GetWaveStartMana();  // not held: nothing
    EXPECT_FLOAT_EQ(mana->mana(), 0.0f);

    // All levels share the same values, so the level plays no part in the draw.
    AddRow("s_wave", UserSkillKind::WaveStartMana, 3,
           {{USStat::WaveStartManaMin, {2.9f, 2.9f, 2.9f}}, {USStat::WaveStartManaMax, {4.9f, 4.9f, 4.9f}}});
    perks->data.AddSkill("s_wave");
    // The fixed seed makes the run repeatable, and 200 draws over three possible amounts leave
    // practically no chance of missing one.
    Rands::SetSeed(7);
    std::set<int> gains;
    for (int i = 0; i < 200; ++i) {
        // Mana accumulates over the loop, so each draw is measured as the difference from the
        // value just before it.
        const float was = mana->mana();
        perks->GetWaveStartMana();
        gains.insert(static_cast<int>(mana->mana() - was));
    }
    EXPECT_EQ(gains, std::set<int>({2, 3, 4}));  // 2.9..4.9 truncated to 2..4, 4 included
}

TEST_F(CardPerksTest, TheMergeAndInstallRollsUseTheRateTruncatedToAWholePercent) {
    struct Case {
        float rate;
        bool any;
        bool all;
    };
    Rands::SetSeed(3);
    // 0.99 truncates to 0 and must never succeed, 50.5 becomes 50 and must both succeed and fail,
    // and 100 must succeed on all 300 rolls.
    for (const Case& c : std::vector<Case>{
             {0.0f, false, false}, {0.99f, false, false}, {50.5f, true, false}, {100.0f, true, true}}) {
        SCOPED_TRACE(c.rate);
        // Written straight into the stats, so the rolls are tested without any row or held skill.
        perks->data.stats.Set(USStat::MergeDoubleRate, c.rate);
        perks->data.stats.Set(USStat::InsLv2Ratio, c.rate);
        int doubles = 0;
        int lv2 = 0;
        for (int i = 0; i < 300; ++i) {
            doubles += perks->DoubleMergeCheck() ? 1 : 0;
            lv2 += perks->IsLv2Use() ? 1 : 0;
        }
        EXPECT_EQ(doubles > 0, c.any);
        EXPECT_EQ(doubles == 300, c.all);
        EXPECT_EQ(lv2 > 0, c.any);
        EXPECT_EQ(lv2 == 300, c.all);
    }
}

TEST_F(CardPerksTest, ACertainDoubleMergeMergesTheTrapTwiceForOneCard) {
    AddRow("s_double", UserSkillKind::DoubleMerge, 3, {{USStat::MergeDoubleRate, {100, 100, 100}}});
    perks->data.AddSkill("s_double");
    mana->SetMana(10.0f);
    InGame::Tile* tile = At(2, 2);
    // The first use installs the trap and the second merges it. With a certain double merge that
    // one card adds two levels, taking the trap from 1 to 3.
    ASSERT_TRUE(Logic_StageWorld::In()->UseCardInTile("c001", tile));
    Trap* trap = tile->GetMergePossibleTrap("c001");
    ASSERT_NE(trap, nullptr);
    ASSERT_TRUE(Logic_StageWorld::In()->UseCardInTile("c001", tile));
    // Simulated time has to pass before the merge level is read, as the merges need not be
    // finished when UseCardInTile returns.
    harness.StepSeconds(1.0);
    EXPECT_EQ(trap->data.mgLv, 3);
    // Two cards at 2 mana each leave 6 of the 10; the extra merge costs nothing.
    EXPECT_FLOAT_EQ(mana->mana(), 10.0f - 2 * 2.0f);
}

TEST_F(CardPerksTest, TheMergeManaBonusAddsItsDrawOnlyWhileHeld) {
    Trap* trap = Build(At(2, 2), "c001");
    ASSERT_NE(trap, nullptr);
    perks->DoMergeManaBonus(trap);
    EXPECT_FLOAT_EQ(mana->mana(), 0.0f);
    // Minimum and maximum are both 3, so the draw is certain and needs no seed.
    AddRow("s_mm", UserSkillKind::MergeManaBonus, 3,
           {{USStat::MergeManaBonusMin, {3, 3, 3}}, {USStat::MergeManaBonusMax, {3, 3, 3}}});
    perks->data.AddSkill("s_mm");
    perks->DoMergeManaBonus(trap);
    EXPECT_FLOAT_EQ(mana->mana(), 3.0f);
}

// Holds the transform perk at 100 percent, so whether a trap changes depends only on which cards
// are candidates. Each test narrows those with UnlockOnly before it calls
// DoTransformRandMergeTrap.
class TransformTest : public UserSkillWorld {
protected:
    TransformTest() {
        AddRow("s_rand", UserSkillKind::MergeRandTrap, 3, {{USStat::MergeRandTrapRatio, {100, 100, 100}}});
        perks->data.AddSkill("s_rand");
    }
    // Only these cards stay unlocked; the others move to a chapter never opened.
    static void UnlockOnly(const std::vector<std::string>& open) {
        // Db() gives out a const table, so the cast lets the rows be edited in place. Listed ids
        // keep their own unlockChapter: this can lock cards but not unlock them.
        auto& cards = const_cast<Tables::CardDataSet&>(Tables::Card::Db()).data;
        for (auto& [id, row] : cards) {
            if (std::find(open.begin(), open.end(), id) == open.end()) row.unlockChapter = "never_opened";
        }
    }
};

TEST_F(TransformTest, AMergedTrapThatDrawsItsOwnCardStaysTheSameTrap) {
    UnlockOnly({"c001", "c003"});  // c003 is a bottom trap: never a candidate for a top one
    Trap* trap = Build(At(2, 2), "c001", 2, 2);
    ASSERT_NE(trap, nullptr);
    // The card is drawn at random, so a single pass could miss a wrong candidate; twenty passes
    // make c003 slipping in very likely to show.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(perks->DoTransformRandMergeTrap(trap), trap);
        EXPECT_FALSE(trap->isRecycled);
        EXPECT_EQ(At(2, 2)->GetMergePossibleTrap("c001"), trap);
        EXPECT_EQ(trap->data.mgLv, 2);
    }
}

TEST_F(TransformTest, AnotherCardReplacesTheTrapKeepingItsMergeLevel) {
    UnlockOnly({"c005"});  // not owned by a new player
    UserDataMan::data().cards()->AddCard("c001", 1);
    Trap* trap = Build(At(2, 2), "c001", 4, 2);
    ASSERT_NE(trap, nullptr);
    // Read before the transform, so the expected level cannot be affected by it.
    const int32_t average = UserDataMan::data().decks()->GetCurDeckAverageLv();

    Trap* made = perks->DoTransformRandMergeTrap(trap);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->data.cardId, "c005");
    EXPECT_EQ(made->data.mgLv, 2);
    EXPECT_EQ(made->data.lv, average);  // a card the player lacks takes the deck's average level
    EXPECT_EQ(At(2, 2)->GetMergePossibleTrap("c005"), made);
    EXPECT_TRUE(Listed(made));
    // The new trap may be the same object as the old one, in which case it is in use and listed
    // again. The recycle checks hold only when the two differ.
    if (made != trap) {
        EXPECT_TRUE(trap->isRecycled);
        EXPECT_FALSE(Listed(trap));
    }
}

TEST_F(TransformTest, NoCandidateLeavesTheTrapAlone) {
    // With an empty list every card is locked, so the perk must hand back the trap it was given.
    UnlockOnly({});
    Trap* trap = Build(At(2, 2), "c001");
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(perks->DoTransformRandMergeTrap(trap), trap);
    EXPECT_FALSE(trap->isRecycled);
}

TEST_F(CardPerksTest, MergeShotsCircleTheTrapsBodyAndLeaveWithTheTrap) {
    Trap* trap = Build(At(2, 2), "c001");
    ASSERT_NE(trap, nullptr);
    perks->DoMergeShot(trap);  // no shots yet
    EXPECT_TRUE(Journal().empty());

    AddRow("s_shot", UserSkillKind::MergeShot, 3,
           {{USStat::MergeShotCount, {2.7f, 3, 4}}, {USStat::MergeShotDamage, {15, 20, 25}}});
    perks->data.AddSkill("s_shot");
    perks->DoMergeShot(trap);
    ASSERT_EQ(Journal(), std::vector<std::string>({"Orbit.Activate"}));
    auto* orbit = holders->bulletHolder->GetComponentInChildren<OrbitDouble>();
    ASSERT_NE(orbit, nullptr);
    // The orbit is centred on the trap's body, not on the trap's own position, and both the
    // activation point and the rotation base must agree on it.
    EXPECT_EQ(orbit->at, trap->body()->Position());
    EXPECT_EQ(orbit->data.rotateBasePos, trap->body()->Position());
    EXPECT_EQ(orbit->data.count, 2);  // 2.7 shots are 2
    EXPECT_FLOAT_EQ(orbit->data.damage, 15.0f);

    // Selling removes the trap, and that has to reach the orbit. The exact journal below also
    // shows it is told once and not activated again.
    Logic_Stage::In()->SellTrap(trap);
    EXPECT_EQ(Journal(), std::vector<std::string>({"Orbit.Activate", "Orbit.OnTrapRemoved"}));
}

// Passes false to the base world, which leaves the pool unable to supply an orbit.
class UnbuiltOrbitTest : public UserSkillWorld {
protected:
    UnbuiltOrbitTest() : UserSkillWorld(false) {}
};

TEST_F(UnbuiltOrbitTest, WithoutTheOrbitTheMergeGoesOnAndLogsIt) {
    Trap* trap = Build(At(2, 2), "c001");
    ASSERT_NE(trap, nullptr);
    // A count above zero is needed here: with no shots the perk stops early and never asks the
    // pool.
    perks->data.stats.Set(USStat::MergeShotCount, 2.0f);
    perks->DoMergeShot(trap);
    EXPECT_TRUE(Logged("no merge-shot orbit came from its pool"));
    // No handler may stay on the trap when there is no orbit, or recycling the trap would later
    // call into nothing.
    EXPECT_TRUE(trap->onRecycle.Empty());
}

}  // namespace
}  // namespace userskilltest
