// Kill rewards: the mana bonus in single precision, the key roll, and what one kill books, in the
// order the event listeners see it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/world/rewards/RewardWorld.h"
#include "data/rules/CondiMan.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using namespace rewardstest;
using MonsterDie = DevelopeCommon::Broadcaster<Monster*>;

// Checks what a monster's death pays out, first the single calculations and then the whole of
// OnMonsterDie. A test silences a monster row with Quiet, switches on just the drops it is about,
// makes a monster of that row and reports it dead. The results are read from several places that
// have to agree: the mana pool and its texts, the stage's units and counters, the saved assets,
// and the kill condition. A listener on the death event shows what was already booked when the
// event went out.
class KillRewardsTest : public RewardWorld {
protected:
    // A row that drops nothing at all until a test says otherwise.
    Tables::Monster::Data& Quiet(const std::string& id) {
        // Returns the row itself, not a copy, so a test's later changes are what the next
        // calculation reads.
        Tables::Monster::Data& row = Row(id);
        row.dropMana = 0;
        row.expToken = 0;
        row.keyDropRatio = 0;
        row.keyMin = row.keyMax = 0;
        row.goldMin = row.goldMax = 0;
        return row;
    }
};

TEST_F(KillRewardsTest, ManaBonusIsFlooredInSinglePrecisionAndMarksOnlyARealBonus) {
    struct Case {
        int32_t dropMana;
        float killManaBonus;  // %
        int32_t mana;
        bool hasBonus;
    };
    // The bonus is floored on its own and then added: 30 % of 5 is 1.5, so 1 extra and 6 in all;
    // 10 % of 5 is 0.5, so nothing extra and no mark.
    const Case cases[] = {
        {5, 30.0f, 6, true},
        // 20 % of 5 is 0.99999994 in single precision: no bonus, no mark.
        {5, 20.0f, 5, false},
        {5, 10.0f, 5, false},
        {5, 0.0f, 5, false},
        {10, 15.0f, 11, true},
        {0, 30.0f, 0, false},
    };
    // One monster serves all cases, because the row and the perk value are read when the
    // calculation runs, not when the monster is made.
    RewardMonster* monster = MakeMonster("q_mana");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dropMana) + " mana at " + std::to_string(c.killManaBonus) + " %");
        Quiet("q_mana").dropMana = c.dropMana;
        perks->stats[USStat::KillManaBonus] = c.killManaBonus;
        // Starts as the opposite of the expected answer, so a call that left the flag unwritten
        // would fail.
        bool hasBonus = !c.hasBonus;
        EXPECT_EQ(Logic_StageWorld::In()->CalcMonsterDropMana(monster, hasBonus), c.mana);
        EXPECT_EQ(hasBonus, c.hasBonus);
    }
}

TEST_F(KillRewardsTest, KillManaGoesToThePoolWithATextAtTheManaAnchor) {
    Quiet("q_mana").dropMana = 5;
    RewardMonster* monster = MakeMonster("q_mana", glm::vec3(2.0f, 0.0f, 0.0f));

    perks->stats[USStat::KillManaBonus] = 30.0f;
    Logic_StageWorld::In()->OnMonsterDie(monster);
    // 5 from the row plus the floored 1.5 gives 6. The real bonus also turns the text green.
    EXPECT_FLOAT_EQ(mana->mana(), 6.0f);
    ASSERT_EQ(ShownManaTexts().size(), 1u);
    UI::UIDropMana* text = ShownManaTexts()[0];
    ASSERT_NE(text->txtAmount.Get(), nullptr);
    EXPECT_EQ(text->txtAmount->GetText(), "+ 6");
    EXPECT_EQ(text->txtAmount->GetColor(), engine::Color::Green());
    ASSERT_NE(text->follow.Get(), nullptr);
    // The text follows the monster's mana anchor, so the target has to be that very transform.
    EXPECT_EQ(text->follow->Target(), monster->battle->hudHolder->mana());

    perks->stats[USStat::KillManaBonus] = 20.0f;
    Logic_StageWorld::In()->OnMonsterDie(monster);
    // The second kill adds 5 without a bonus to the 6 already there. Its text is white, and the
    // first text is still showing beside it.
    EXPECT_FLOAT_EQ(mana->mana(), 11.0f);
    ASSERT_EQ(ShownManaTexts().size(), 2u);
    EXPECT_EQ(ShownManaTexts()[1]->txtAmount->GetText(), "+ 5");
    EXPECT_EQ(ShownManaTexts()[1]->txtAmount->GetColor(), engine::Color::White());

    // Each text recycles itself after its 1.5 s.
    EXPECT_TRUE(harness.StepUntil(200, [&] { return ShownManaTexts().empty(); }));
}

TEST_F(KillRewardsTest, KeyRatioZeroNeverDropsAndHundredAlwaysDropsWithinTheRange) {
    Tables::Monster::Data& row = Quiet("q_key");
    RewardMonster* monster = MakeMonster("q_key");
    row.keyMin = 2;
    row.keyMax = 4;

    // The range is already 2 to 4 here, so a result of 0 can come only from the ratio.
    row.keyDropRatio = 0;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Logic_StageWorld::In()->CalcDropKey(monster), 0);

    row.keyDropRatio = 100;
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Logic_StageWorld::In()->CalcDropKey(monster));
    // Both ends of the range are included. A missed drop would put 0 into the set and fail the
    // comparison, so this also shows that ratio 100 dropped on each of the 200 rolls.
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
}

TEST_F(KillRewardsTest, AMonsterWithoutTokensOrManaShowsNothingYetCountsTheKill) {
    Quiet("q_none");
    RewardMonster* monster = MakeMonster("q_none");
    int events = 0;
    // Counts 1 for the right monster and 100 for another, so a total of 1 means exactly one event
    // carrying this monster; a repeated event would give 2.
    const MonsterDie::Listener listener([&](Monster* died) { events += died == monster ? 1 : 100; });
    MonsterDie::EnableListener(Constant::Event::MonsterDie, listener);

    Logic_StageWorld::In()->OnMonsterDie(monster);
    // Removed before the checks, because the listener holds references to this test's locals and
    // must not be called once they are gone.
    MonsterDie::DisableListener(Constant::Event::MonsterDie, listener);

    EXPECT_FLOAT_EQ(mana->mana(), 0.0f);
    EXPECT_TRUE(ShownManaTexts().empty());
    EXPECT_TRUE(stage->cUnit.tokens.empty());
    // All four tokens and all four keys still lie in their pools, so nothing was taken out even
    // for a moment that the unit lists might miss.
    EXPECT_EQ((Idle<Token>(PoolFactory::POOL_OBJ_Token, Token::TEMPLATE)), 4u);
    EXPECT_EQ((Idle<Key>(PoolFactory::POOL_OBJ_Key, Key::TEMPLATE)), 4u);
    EXPECT_EQ(stage->data.getGold, 0);
    EXPECT_EQ(stage->data.getKey, 0);
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Kill, 0, std::string("q_none")), 1u);
    EXPECT_EQ(events, 1);
}

TEST_F(KillRewardsTest, AKillBooksTokensKeysGoldAndTheConditionBeforeItsEvent) {
    Tables::Monster::Data& row = Quiet("q_rich");
    row.expToken = 3;
    row.keyDropRatio = 100;
    // Equal ends take the chance out of the amounts: two keys and seven gold on every run.
    row.keyMin = row.keyMax = 2;
    row.goldMin = row.goldMax = 7;
    RewardMonster* monster = MakeMonster("q_rich", glm::vec3(1.0f, 0.0f, 0.0f));
    // The save may already hold something, so the checks at the end compare the difference rather
    // than the total.
    const int32_t goldBefore = Asset(UserData::AssetKind::gold);
    const int32_t keysBefore = Asset(UserData::AssetKind::key);

    // What the event's listeners find already booked.
    size_t tokensAtEvent = 0;
    int32_t goldAtEvent = 0;
    uint64_t killsAtEvent = 0;
    // Copies the values while the event is being sent. Checks made after OnMonsterDie returns
    // could not tell whether a reward was booked before or after the event.
    const MonsterDie::Listener listener([&](Monster* /*died*/) {
        tokensAtEvent = stage->cUnit.tokens.size();
        goldAtEvent = stage->data.getGold;
        killsAtEvent = CondiMan::GetValueFromUserData(ConditionKind::Kill, 0, std::string("q_rich"));
    });
    MonsterDie::EnableListener(Constant::Event::MonsterDie, listener);
    Logic_StageWorld::In()->OnMonsterDie(monster);
    MonsterDie::DisableListener(Constant::Event::MonsterDie, listener);

    EXPECT_EQ(tokensAtEvent, 3u);
    EXPECT_EQ(goldAtEvent, 7);
    EXPECT_EQ(killsAtEvent, 1u);

    // Tokens start half a unit above the body (1 above the monster) and are registered units.
    ASSERT_EQ(stage->cUnit.tokens.size(), 3u);
    for (const engine::Ref<Token>& token : stage->cUnit.tokens) {
        ASSERT_NE(token.Get(), nullptr);
        EXPECT_FLOAT_EQ(token->position().x, 1.0f);
        EXPECT_FLOAT_EQ(token->position().y, 1.5f);
    }
    // Two keys hop, outside the stage's units.
    EXPECT_EQ((Idle<Key>(PoolFactory::POOL_OBJ_Key, Key::TEMPLATE)), 2u);
    // The three tokens alone; the two keys in the air would make it five if they were registered
    // as units.
    EXPECT_EQ(stage->units.size(), 3u);

    EXPECT_EQ(stage->data.getGold, 7);
    // The same two keys are booked twice over, in the stage's counter here and in the save below.
    EXPECT_EQ(stage->data.getKey, 2);
    EXPECT_EQ(Asset(UserData::AssetKind::gold), goldBefore + 7);
    EXPECT_EQ(Asset(UserData::AssetKind::key), keysBefore + 2);
}

TEST_F(KillRewardsTest, OutsideAChapterStageTheSavedRewardsAreStillBooked) {
    // A PVP stage has no battle counters: the kill still pays into the save.
    Tables::Monster::Data& row = Quiet("q_pvp");
    row.goldMin = row.goldMax = 4;
    // Entering without a stage has to come before the kill, since it decides whether there are
    // counters to book into.
    Logic_StageWorld::In()->Init(nullptr);
    const int32_t goldBefore = Asset(UserData::AssetKind::gold);
    Logic_StageWorld::In()->OnMonsterDie(MakeMonster("q_pvp"));
    EXPECT_EQ(Asset(UserData::AssetKind::gold), goldBefore + 4);
    // The fixture's stage object still exists but is no longer the one being played, so its gold
    // stays at 0 while the save rises by 4.
    EXPECT_EQ(stage->data.getGold, 0);
}

}  // namespace
