// Cards, grades, level-up prices, stats and attack-speed words.
#include "data/tables/Card.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/tables/AtkSpeedRule.h"
#include "data/tables/CardGrade.h"
#include "data/tables/CardLvUpCost.h"
#include "data/tables/CardStat.h"
#include "data/tables/Stat.h"
#include "data/tables/TableTestFixture.h"
#include "engine/io/Preferences.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the card tables against the rows that tabletest::LoadedTables supplies: card texts, kind
// and grade lists, level-up costs, base stats and attack-speed words. Some cases cross tables, as
// sorting by priority needs both a card's stats and the display rows of Tables::Stat. A recurring
// question is what an absent row does: a plain Get returns null and logs, while a helper that must
// read from the row throws. The constructor sets the device language to English for the expected
// words.
class CardTablesTest : public tabletest::LoadedTables {
protected:
    CardTablesTest() {
        engine::DeviceFacts facts;
        facts.language = engine::SystemLanguage::English;
        engine::DeviceInfo::SetFacts(facts);
    }
};

TEST_F(CardTablesTest, CardRowsAndTheirTexts) {
    const Tables::Card::Data* card = Tables::Card::Get("c001");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetName(), "Spike");
    EXPECT_EQ(card->GetKindName(), "Trap");
    EXPECT_EQ(card->GetTrapPrefab(), "Trap_t001");
    EXPECT_EQ(card->suitableLocate, LocateType::land);
    EXPECT_EQ(Tables::Card::Get("c004")->GetKindName(), "Magic");
    Tables::Card::Data odd = *card;
    odd.kind = static_cast<CardKind>(7);
    EXPECT_EQ(odd.GetKindName(), "");
    EXPECT_EQ(Tables::Card::GetGradeName("c002"), "Rare");

    EXPECT_EQ(Tables::Card::Get("c404"), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Id c404"), 1u);
}

TEST_F(CardTablesTest, KindListsComeFromTheText) {
    EXPECT_EQ(Tables::Card::GetCards(CardKind::Magic), Strings{"c004"});
    EXPECT_EQ(Tables::Card::GetCardDatas(CardKind::Trap).size(), 4u);
    // Magic has a list of ids but no list of rows, so the same kind succeeds above and throws
    // here.
    EXPECT_THROW(Tables::Card::GetCardDatas(CardKind::Magic), std::out_of_range);
}

TEST_F(CardTablesTest, CardsInAGrade) {
    EXPECT_EQ(Tables::Card::GetCardsInGrade(2), (Strings{"c002", "c003", "c005"}));
    EXPECT_EQ(Tables::Card::GetCardsInGrade(3), Strings{});
    // The given list's order is kept; an id without a row is logged and left out.
    EXPECT_EQ(Tables::Card::GetCardsInGrade({"c005", "c001", "c404", "c002"}, 2), (Strings{"c005", "c002"}));
    EXPECT_TRUE(Logged("Wrong Id c404"));
}

// t001 is top (2), t002 both (6), t003 bottom (4), t004 None (0).
TEST_F(CardTablesTest, ExceptFigureComparesTheWholeValue) {
    struct Case {
        FigureKind except;
        Strings left;
    };
    // The figure values are bit sets, both (6) being top (2) plus bottom (4), yet they are
    // compared for equality. Excluding top therefore keeps c002, whose 6 contains the 2, and
    // excluding None removes only the card whose value is 0.
    const Case cases[] = {
        {FigureKind::top, {"c002", "c003", "c004"}},
        {FigureKind::both, {"c001", "c003", "c004", "c005"}},
        {FigureKind::None, {"c001", "c002", "c003", "c005"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.except));
        Strings cards = {"c001", "c002", "c003", "c004", "c005"};
        Strings& result = Tables::Card::GetCardsExceptFigure(cards, c.except);
        // The function edits the caller's vector and returns a reference to it, so a caller that
        // still needs the full list must copy it first.
        EXPECT_EQ(&result, &cards);
        EXPECT_EQ(cards, c.left);
    }
}

TEST_F(CardTablesTest, GradesByNameAndNumber) {
    const Tables::CardGrade::Data* legendary = Tables::CardGrade::Get(4);
    ASSERT_NE(legendary, nullptr);
    EXPECT_EQ(legendary->id, "legendary");
    EXPECT_EQ(Tables::CardGrade::Get(1)->id, "normal");
    EXPECT_EQ(Tables::CardGrade::Get(0), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Id 0"), 1u);
    EXPECT_EQ(Tables::CardGrade::Get(5), nullptr);
    EXPECT_TRUE(Logged("Wrong Id 5"));
}

TEST_F(CardTablesTest, LevelUpCostsAreKeyedByGradeThousandsPlusLevel) {
    // 3 * 1000 + 12 gives 3012; the absent row asked for below is 2 * 1000 + 7, hence the id 2007
    // in the log.
    EXPECT_EQ(Tables::CardLvUpCost::GenID(3, 12), "3012");
    const Tables::CardLvUpCost::Data* cost = Tables::CardLvUpCost::Get(3, 12);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->id, "3012");
    EXPECT_EQ(cost->goldCost, 12000);
    EXPECT_EQ(Tables::CardLvUpCost::GetRequireCard(1, 1), 2);
    EXPECT_EQ(Tables::CardLvUpCost::GetRequireGold(1, 1), 100);
    EXPECT_EQ(Tables::CardLvUpCost::Get(2, 7), nullptr);
    EXPECT_TRUE(Logged("Wrong Id 2007"));
    EXPECT_THROW(Tables::CardLvUpCost::GetRequireGold(2, 7), std::out_of_range);
}

TEST_F(CardTablesTest, BaseStatsAreAReadOnlyViewThatNeverAddsAStat) {
    Tables::StatsView stats = Tables::CardStat::GetBaseStats("c001");
    EXPECT_EQ(stats.Count(), 3u);
    EXPECT_FLOAT_EQ(stats.Get(STAT::Atk), 10.0f);
    EXPECT_FLOAT_EQ(stats.Get(STAT::AtkSpd), 1.25f);
    // Reading an absent stat gives 0 and must not insert it: the view refers to the row's own
    // dictionary, so an insertion would alter the table for later readers.
    EXPECT_FLOAT_EQ(stats.Get(STAT::MaxAp), 0.0f);
    EXPECT_FALSE(stats.Has(STAT::MaxAp));
    EXPECT_EQ(Tables::CardStat::GetBaseStats("c001").Count(), 3u);
    EXPECT_EQ(&Tables::CardStat::GetBaseStats("c001").Stats(), &Tables::CardStat::Get("c001")->stats);

    // A copy is the caller's own.
    DicStat mine = stats.Copy();
    // Called for its side effect: Get on a DicStat adds the absent key, which takes the copy from
    // 3 stats to 4.
    mine.Get(STAT::MaxAp);
    EXPECT_EQ(mine.Count(), 4u);
    EXPECT_EQ(stats.Count(), 3u);

    EXPECT_THROW(Tables::CardStat::GetBaseStats("c404"), std::out_of_range);
}

TEST_F(CardTablesTest, MergeLevelData) {
    const Tables::CardStat::Data& row = *Tables::CardStat::Get("c001");
    // Merge levels 2 and 3 have data for c001, while 1 and 4 throw. c002 throws for level 3 as
    // well, so a level that works for one card can still fail for another.
    EXPECT_FLOAT_EQ(row.GetMergeLvData(2).atk, 10.0f);
    EXPECT_EQ(row.GetMergeLvData(3).ap, 1);
    EXPECT_FLOAT_EQ(row.GetMergeLvData(3).frozen, 0.5f);
    EXPECT_THROW(row.GetMergeLvData(1), std::out_of_range);
    EXPECT_THROW(row.GetMergeLvData(4), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong MergeLv 4"));
    EXPECT_THROW(Tables::CardStat::Get("c002")->GetMergeLvData(3), std::out_of_range);
}

TEST_F(CardTablesTest, StatsSortByPriority) {
    EXPECT_EQ(Tables::Stat::SortWithPriority(DicStat()), std::vector<STAT>{});
    // Atk 1, AtkSpd 1, Range 2: equal priorities keep the block's order.
    EXPECT_EQ(Tables::Stat::SortWithPriority(Tables::CardStat::GetBaseStats("c001")),
              (std::vector<STAT>{STAT::Atk, STAT::AtkSpd, STAT::Range}));
    EXPECT_EQ(Tables::Stat::Get(STAT::MaxHp)->priority, 0);
    // MaxAp has no display row.
    EXPECT_EQ(Tables::Stat::Get(STAT::MaxAp), nullptr);
    EXPECT_TRUE(Logged("Wrong Id MaxAp"));
    // Sorting needs a display row for each stat it ranks, so a card with a stat that has none
    // throws.
    EXPECT_THROW(Tables::Stat::SortWithPriority(Tables::CardStat::GetBaseStats("c002")), std::out_of_range);
}

TEST_F(CardTablesTest, AttackSpeedWordsAtAndBeyondTheBounds) {
    struct Case {
        float spd;
        const char* word;
    };
    // Each bound belongs to the slower word: 0.5 is still Slow, 0.51 is Normal, and 2.0 is still
    // Fast. Above the last bound the word is empty and a warning is logged.
    const Case cases[] = {{0.2f, "Slow"},   {0.5f, "Slow"}, {0.51f, "Normal"},
                          {1.0f, "Normal"}, {2.0f, "Fast"}, {2.01f, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spd);
        EXPECT_EQ(Tables::AtkSpeedRule::GetName(c.spd), c.word);
    }
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "공속이 표기법을 초과한 공속입니다 2.01"),
              1u);
}

}  // namespace
