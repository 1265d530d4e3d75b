// Card rules: the cost row of the next level, the copies, gold and player-level checks in order,
// the player level that next lifts the card cap, and the sorts of card lists.
#include "data/rules/Logic_Card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/rules/AscendingTotCount.h"
#include "data/rules/CardSorter.h"
#include "data/rules/RulesTestFixture.h"
#include "data/save/UserDataMan.h"
#include "engine/io/Json.h"

namespace {

// c_one grade 1 (chapter normal_2), c_two grade 2 (hard_1), c_four grade 4 (normal_1), c_ace grade 4
// (Normal_1), c_mid grade 2 (normal_1).
const char* kCard = R"({"version": "t", "cards": {}, "cardDatas": {}, "data": {
    "c_one":  {"id": "c_one", "grade": 1, "unlockChapter": "normal_2"},
    "c_two":  {"id": "c_two", "grade": 2, "unlockChapter": "hard_1"},
    "c_four": {"id": "c_four", "grade": 4, "unlockChapter": "normal_1"},
    "c_ace":  {"id": "c_ace", "grade": 4, "unlockChapter": "Normal_1"},
    "c_mid":  {"id": "c_mid", "grade": 2, "unlockChapter": "normal_1"}
}})";

// Grade 2 from level 4 and 5; grade 1 from level 4 (a decoy with another price).
const char* kCardLvUpCost = R"({"version": "t", "data": {
    "2004": {"id": "2004", "grade": 2, "lv": 4, "goldCost": 400, "expBonus": 10, "requireCard": 8},
    "2005": {"id": "2005", "grade": 2, "lv": 5, "goldCost": 500, "expBonus": 10, "requireCard": 10},
    "1004": {"id": "1004", "grade": 1, "lv": 4, "goldCost": 40, "expBonus": 10, "requireCard": 2}
}})";

// Card-level caps 5, 5, 7, 7 for player levels 1 to 4.
std::string UserLvTable() {
    engine::Json rows = engine::Json::array();
    const std::vector<int32_t> caps = {5, 5, 7, 7};
    for (size_t i = 0; i < caps.size(); ++i)
        rows.push_back({{"lv", i + 1}, {"reqExp", 10}, {"cardLvUpLimit", caps[i]}});
    return engine::Json{{"version", "t"}, {"data", rows}}.dump();
}

class Logic_CardTest : public ::testing::Test {
protected:
    Logic_CardTest() { UserDataMan::data().Open("UserData"); }

    // Owns the card at that level with that many copies held and ever obtained.
    static void Own(const std::string& id, int32_t lv, int32_t count, int32_t totCount = 0) {
        UserData::Cards& cards = *UserDataMan::data().cards();
        cards.AddCard(id, count);
        UserData::Card& card = **cards.Find(id);
        card.lv = lv;
        card.count = count;
        card.totCount = totCount;
    }
    static void SetPlayer(int32_t lv, int32_t gold) {
        UserDataMan::data().userInfo()->lv = lv;
        UserDataMan::data().asset()->SetGold(gold);
    }
    static Logic_Card& Cards() { return *Logic_Card::In(); }
    static int32_t Grade(const std::string& id) { return Tables::Card::Get(id)->grade; }

    engine::testing::Harness harness;
    rulestest::RulesTables tables{
        {{"Tables/Card", kCard}, {"Tables/CardLvUpCost", kCardLvUpCost}, {"Tables/UserLv", UserLvTable()}}};
};

TEST_F(Logic_CardTest, TheNextLevelCostsWhatTheRowOfTheGradeAndCurrentLevelSays) {
    Own("c_two", 4, 8);
    EXPECT_EQ(Cards().GetCostTbl("c_two", 4)->id, "2004");
    EXPECT_EQ(Cards().GetLvUpReqCard("c_two"), 8);
    EXPECT_EQ(Cards().GetRequireCardToNextLv("c_two"), 8);
    EXPECT_EQ(Cards().GetRequireGoldToNextLv("c_two"), 400);
}

TEST_F(Logic_CardTest, ALevelUpNeedsCopiesGoldAndAPlayerLevelAboveTheCard) {
    struct Case {
        const char* name;
        int32_t cardLv;
        int32_t copies;
        int32_t gold;
        int32_t playerLv;
        bool enoughCard;
        bool enoughGold;
        bool enoughUserLv;
    };
    const std::vector<Case> cases = {
        {"all met", 4, 8, 400, 1, true, true, true},
        {"a copy short", 4, 7, 400, 1, false, true, true},
        {"a gold short", 4, 8, 399, 1, true, false, true},
        {"at the player level's cap", 5, 10, 500, 2, true, true, false},
        {"the cap lifted", 5, 10, 500, 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own("c_two", c.cardLv, c.copies);
        SetPlayer(c.playerLv, c.gold);
        EXPECT_EQ(Cards().HasEnoughCard("c_two"), c.enoughCard);
        EXPECT_EQ(Cards().HasEnoughGold("c_two"), c.enoughGold);
        EXPECT_EQ(Cards().IsEnoughUserLv("c_two"), c.enoughUserLv);
        EXPECT_EQ(Cards().IsLvUpPossible("c_two"), c.enoughCard && c.enoughGold && c.enoughUserLv);
    }
}

TEST_F(Logic_CardTest, TheRequiredPlayerLevelIsTheFirstThatLiftsTheCapOrTheCurrentOne) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 3}, {2, 3}, {3, 3}, {4, 4}};
    for (const auto& [lv, required] : cases) {
        SCOPED_TRACE("player level " + std::to_string(lv));
        SetPlayer(lv, 0);
        EXPECT_EQ(Cards().GetRequireUserLv(), required);
    }
    Own("c_two", 6, 0);
    EXPECT_FALSE(Cards().IsMaxLv("c_two"));
    Own("c_two", 7, 0);
    EXPECT_TRUE(Cards().IsMaxLv("c_two"));
}

TEST_F(Logic_CardTest, ACardNotOwnedOrWithoutACostRowAnswersNoWithALogLine) {
    SetPlayer(4, 100000);
    EXPECT_EQ(Cards().GetUserCard("c_one"), nullptr);
    EXPECT_FALSE(Cards().IsLvUpPossible("c_one"));
    EXPECT_EQ(Cards().GetLvUpReqCard("c_one"), 0);
    EXPECT_FALSE(Cards().IsMaxLv("c_one"));
    EXPECT_TRUE(harness.LogLines().Contains("card c_one is not owned"));

    Own("c_two", 6, 100);  // no row 2006
    EXPECT_FALSE(Cards().IsLvUpPossible("c_two"));
    EXPECT_EQ(Cards().GetRequireGoldToNextLv("c_two"), 0);
    EXPECT_TRUE(harness.LogLines().Contains("Wrong Id 2006"));

    SetPlayer(9, 0);  // a saved level the table lacks
    EXPECT_EQ(Cards().GetRequireUserLv(), 9);
    EXPECT_FALSE(Cards().IsEnoughUserLv("c_two"));
}

using Ids = std::vector<std::string>;

TEST_F(Logic_CardTest, CardListsSortByGradeAndLevelEitherWay) {
    Own("c_one", 3, 0);
    Own("c_two", 1, 0);
    Own("c_four", 7, 0);
    Own("c_ace", 2, 0);
    Own("c_mid", 3, 0);
    const Ids owned = {"c_one", "c_two", "c_four", "c_ace", "c_mid"};
    auto lv = [](const std::string& id) { return UserDataMan::data().cards()->GetLv(id); };
    CardSorter& sorter = *CardSorter::In();
    for (bool ascend : {true, false}) {
        SCOPED_TRACE(ascend ? "ascending" : "descending");
        Ids byGrade = owned;
        sorter.SortByRarity(byGrade, ascend);
        EXPECT_TRUE(std::is_permutation(byGrade.begin(), byGrade.end(), owned.begin()));
        EXPECT_TRUE(
            std::is_sorted(byGrade.begin(), byGrade.end(), [&](const std::string& a, const std::string& b) {
                return ascend ? Grade(a) < Grade(b) : Grade(a) > Grade(b);
            }));
        Ids byLv = owned;
        sorter.SortByLv(byLv, ascend);
        EXPECT_TRUE(std::is_permutation(byLv.begin(), byLv.end(), owned.begin()));
        EXPECT_TRUE(std::is_sorted(byLv.begin(), byLv.end(), [&](const std::string& a, const std::string& b) {
            return ascend ? lv(a) < lv(b) : lv(a) > lv(b);
        }));
    }
    Ids descending = owned;
    sorter.SortByRarity(descending, false);
    EXPECT_EQ(Grade(descending[0]), 4);
    EXPECT_EQ(Grade(descending[1]), 4);
    EXPECT_EQ(descending.back(), "c_one");
}

TEST_F(Logic_CardTest, EachComparerOrdersByItsKeyAndEqualKeysCompareEqual) {
    Own("c_one", 3, 0, 5);
    Own("c_two", 1, 0, 2);
    Own("c_mid", 1, 0, 2);
    struct Case {
        const char* name;
        int32_t oneVsTwo;  // Compare("c_one", "c_two")
        int32_t twoVsMid;  // Compare("c_two", "c_mid"): equal grade, level and copies
        int32_t (*compare)(const std::string&, const std::string&);
    };
    const std::vector<Case> cases = {
        {"grade up", -1, 0, [](auto& a, auto& b) { return CardGradeAscendSort().Compare(a, b); }},
        {"grade down", 1, 0, [](auto& a, auto& b) { return CardGradeDescendSort().Compare(a, b); }},
        {"level up", 1, 0, [](auto& a, auto& b) { return CardLvAscendSort().Compare(a, b); }},
        {"level down", -1, 0, [](auto& a, auto& b) { return CardLvDescendSort().Compare(a, b); }},
        {"copies up", 1, 0, [](auto& a, auto& b) { return AscendingTotCount::In().Compare(a, b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.compare("c_one", "c_two"), c.oneVsTwo);
        EXPECT_EQ(c.compare("c_two", "c_one"), -c.oneVsTwo);
        EXPECT_EQ(c.compare("c_two", "c_mid"), 0);
    }
    EXPECT_LT(AscendingTotCount::In().Compare("c_four", "c_two"), 0) << "a card not owned has none";
}

TEST_F(Logic_CardTest, TheUnlockChapterSortReadsLettersWithoutCaseFirst) {
    Ids cards = {"c_one", "c_four", "c_two", "c_ace"};
    CardSorter::In()->SortByUnlockChapter(cards, true);
    EXPECT_EQ(cards, (Ids{"c_two", "c_ace", "c_four", "c_one"}));  // hard_1, Normal_1, normal_1, normal_2
    CardSorter::In()->SortByUnlockChapter(cards, false);
    EXPECT_EQ(cards, (Ids{"c_one", "c_four", "c_ace", "c_two"}));
}

}  // namespace
