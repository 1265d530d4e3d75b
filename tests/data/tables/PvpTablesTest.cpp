// The PVP tables: leagues by score (and the clamp of a score outside them), trap card levels, match
// rewards by outcome and score gap, the reward box draw, nickname groups and the AI style rows.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/rules/RulesTestFixture.h"
#include "data/tables/AIDefenseStyle.h"
#include "data/tables/AIInvaderStyle.h"
#include "data/tables/AITrapPosition.h"
#include "data/tables/PvpBox.h"
#include "data/tables/PvpLeague.h"
#include "data/tables/PvpReward.h"
#include "data/tables/UserNicks.h"
#include "engine/testing/Harness.h"

namespace {

using Tables::PvpReward;

// The two score ranges touch without a gap: 0 to 99, then 100 to 199. Each row fills in just the
// trap levels the tests ask for, grades 1 and 2 in bronze_1 and grade 4 in bronze_2, and bronze_2
// has no style lists. lastData repeats the top row's range, so a row added above bronze_2 must be
// copied there too.
constexpr const char* kPvpLeague = R"({"version": "t", "data": {
    "bronze_1": {"id": "bronze_1", "leageKind": 0, "leagueGrade": 1, "scoreMin": 0, "scoreMax": 99,
                 "trapLv_min_1": 1, "trapLv_max_1": 2, "trapLv_min_2": 3, "trapLv_max_2": 3,
                 "aiDefStyles": ["def_a"], "aiInvStyles": ["inv_a", "inv_b"]},
    "bronze_2": {"id": "bronze_2", "leageKind": 0, "leagueGrade": 2, "scoreMin": 100, "scoreMax": 199,
                 "trapLv_min_4": 5, "trapLv_max_4": 7}
}, "lastData": {"id": "bronze_2", "scoreMin": 100, "scoreMax": 199}})";

// Win rows of every gap kind share gapPoint 50; the Lose rows come first so that the outcome, not
// the order, picks the row.
constexpr const char* kPvpReward = R"({"version": "t", "data": {
    "lose_upper": {"id": "lose_upper", "winkind": 1, "gapKind": 0, "gapPoint": 50, "score": -5},
    "lose_near":  {"id": "lose_near", "winkind": 1, "gapKind": 1, "gapPoint": 50, "score": -10},
    "lose_under": {"id": "lose_under", "winkind": 1, "gapKind": 2, "gapPoint": 50, "score": -20},
    "win_upper":  {"id": "win_upper", "winkind": 0, "gapKind": 0, "gapPoint": 50, "score": 30,
                   "rangeRewards": [{"kind": 2, "id": "gold", "minCount": 10, "maxCount": 12},
                                    {"kind": 1, "id": "pvpBox", "minCount": 1, "maxCount": 1}]},
    "win_near":   {"id": "win_near", "winkind": 0, "gapKind": 1, "gapPoint": 50, "score": 20},
    "win_under":  {"id": "win_under", "winkind": 0, "gapKind": 2, "gapPoint": 50, "score": 10}
}})";

// The ratio column and the weights list disagree: ratio favours row 0 by 90 to 10, while weights
// gives it 0. A draw that read ratio would soon return row 0 and fail the box test.
constexpr const char* kPvpBox = R"({"version": "t", "data": [
    {"index": 0, "ratio": 90, "rewards": [{"kind": 2, "id": "gold", "quantity": 100}]},
    {"index": 1, "ratio": 10, "rewards": [{"kind": 2, "id": "diamond", "quantity": 5},
                                          {"kind": 4, "id": "c001", "quantity": 1}]}
], "weights": [0, 1]})";

// The groups cover three situations for the player "me": g1 holds the player among others, g2 does
// not hold the player, and solo holds nobody else.
constexpr const char* kUserNicks = R"({"version": "t", "data": [{"index": 1, "nick_A": "ann"}],
  "groups": {"g1": ["ann", "bob", "me", "cat"], "g2": ["xan", "yul"], "solo": ["me"]}})";

constexpr const char* kAIDefenseStyle = R"({"version": "t", "data": {
    "def_a": {"id": "def_a", "gameStartWaitDelay": 2, "mergeRate": 40, "floorPreferRates": [4, 3, 2, 1],
              "actionDelayMin": 0.5, "actionDelayMax": 1.5}
}})";

// inv_a has no start delay and a real spawn range, while inv_b has a start delay and a range whose
// two ends are equal. Each row therefore fixes one value and leaves the other to the draw.
constexpr const char* kAIInvaderStyle = R"({"version": "t", "data": {
    "inv_a": {"id": "inv_a", "gameStartWaitDelay": 0, "spawnTimeMin": 2.0, "spawnTimeMax": 4.0},
    "inv_b": {"id": "inv_b", "gameStartWaitDelay": 3, "spawnTimeMin": 1.0, "spawnTimeMax": 1.0}
}})";

constexpr const char* kAITrapPosition = R"({"version": "t", "data": {
    "c001": {"cardId": "c001", "leagueIgnores": {"bronze": [0, 5], "silver": [], "gold": [1]}}
}})";

// Each test gets a new fixture, so log lines and tables start afresh. Rows are read through the
// static functions of Tables, not through the tables member, which is there to keep the fixture
// texts loaded.
class PvpTablesTest : public ::testing::Test {
protected:
    // Lines pile up over the whole test and a part of a line is enough to match. A check that
    // something was not logged must therefore stand before the call that logs it.
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    // Declared before tables, so it is built first and destroyed last, and can record what is
    // logged while the tables load.
    engine::testing::Harness harness;
    rulestest::RulesTables tables{{
        {"Tables/PvpLeague", kPvpLeague},
        {"Tables/PvpReward", kPvpReward},
        {"Tables/PvpBox", kPvpBox},
        {"Tables/UserNicks", kUserNicks},
        {"Tables/AIDefenseStyle", kAIDefenseStyle},
        {"Tables/AIInvaderStyle", kAIInvaderStyle},
        {"Tables/AITrapPosition", kAITrapPosition},
    }};
};

TEST_F(PvpTablesTest, GetLeagueTakesTheFirstRangeHoldingTheScore) {
    struct Case {
        int score;
        std::optional<std::string> league;
    };
    // Both ends of a range belong to it: 99 is still bronze_1 and 100 is already bronze_2.
    for (const Case& c :
         std::vector<Case>{{0, "bronze_1"}, {99, "bronze_1"}, {100, "bronze_2"}, {199, "bronze_2"}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(Tables::PvpLeague::GetLeague(c.score), c.league);
    }
    // This has to come before the look-up of 200, which writes the very line being ruled out.
    EXPECT_FALSE(Logged("리그를 벗어난 점수"));

    // 200 is one past the last scoreMax. GetLeague reports that as no league, whereas Get with a
    // score moves it back into range.
    EXPECT_EQ(Tables::PvpLeague::GetLeague(200), std::nullopt);
    EXPECT_TRUE(Logged("리그를 벗어난 점수 200"));
    EXPECT_EQ(Tables::PvpLeague::GetLastMaxScore(), 199);
}

TEST_F(PvpTablesTest, GetByScoreClampsAScoreOutsideEveryLeague) {
    struct Case {
        int score;
        const char* league;
    };
    // A score too high is read as the last maximum, so 200 and 100000 both become 199 and land in
    // bronze_2. A negative score is read as 0 and lands in bronze_1. 150 is inside a range and
    // stays as it is.
    for (const Case& c :
         std::vector<Case>{{150, "bronze_2"}, {200, "bronze_2"}, {100000, "bronze_2"}, {-3, "bronze_1"}}) {
        SCOPED_TRACE(c.score);
        const Tables::PvpLeague::Data* row = Tables::PvpLeague::Get(c.score);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.league);
    }
    // The line names both the given score and the one used instead, so a clamped look-up can be
    // told from a normal one.
    EXPECT_TRUE(Logged("score 200 is outside every league, read as 199"));
    EXPECT_TRUE(Logged("score -3 is outside every league, read as 0"));

    // The overload that takes an id has nothing to clamp to: an unknown id is logged and gives
    // null, which callers must check.
    EXPECT_EQ(Tables::PvpLeague::Get("silver_1"), nullptr);
    EXPECT_TRUE(Logged("[Table] Key Not Found silver_1"));
}

TEST_F(PvpTablesTest, GetTrapCardLvDrawsInTheGradesRangeAndRefusesOtherGrades) {
    // Grade 2 of bronze_1 runs from 3 to 3, so the draw has a single possible result.
    EXPECT_EQ(Tables::PvpLeague::GetTrapCardLv("bronze_1", 2), 3);
    std::set<int> seen;
    // Two hundred draws make a missed value practically impossible: with two equally likely
    // levels, the chance of never seeing one of them is about 2 in 2 to the power of 200.
    for (int i = 0; i < 200; ++i) {
        seen.insert(Tables::PvpLeague::GetTrapCardLv("bronze_1", 1));
        const int top = Tables::PvpLeague::GetTrapCardLv("bronze_2", 4);
        EXPECT_TRUE(top >= 5 && top <= 7) << top;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));  // both ends are drawn

    // Grades 0 and 5 are the nearest values outside the columns 1 to 4. The fallback level 1 is
    // also a valid draw for grade 1 of bronze_1, so the log line is what shows that the grade was
    // refused.
    for (int grade : {0, 5}) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(Tables::PvpLeague::GetTrapCardLv("bronze_1", grade), 1);
        EXPECT_TRUE(Logged("잘못된 카드등급 " + std::to_string(grade)));
    }
    // An unknown league falls back to level 1 as well, and the line logged is the one of the
    // failed row look-up.
    EXPECT_EQ(Tables::PvpLeague::GetTrapCardLv("nowhere", 1), 1);
    EXPECT_TRUE(Logged("Key Not Found nowhere"));
}

TEST_F(PvpTablesTest, LeagueRowPicksItsStyles) {
    const Tables::PvpLeague::Data* row = Tables::PvpLeague::Get("bronze_1");
    ASSERT_NE(row, nullptr);
    // bronze_1 lists one defence style, so this draw is certain. The invader list has two entries
    // and needs the repeated draws below.
    EXPECT_EQ(row->GetDefAIStyle(), "def_a");
    std::set<std::string> invaders;
    for (int i = 0; i < 100; ++i)
        invaders.insert(row->GetInvaderAIStyle());
    EXPECT_EQ(invaders, (std::set<std::string>{"inv_a", "inv_b"}));
    // A row without styles gives no id rather than failing.
    EXPECT_EQ(Tables::PvpLeague::Get("bronze_2")->GetDefAIStyle(), "");
}

TEST_F(PvpTablesTest, MatchRewardRowFollowsOutcomeAndGap) {
    struct Case {
        bool isWin;
        int my;
        int other;
        const char* row;
    };
    // The gap is the other score minus the player's, compared with gapPoint 50, and the limit
    // itself counts. 1050 against 1000 is +50 and gives upper, while 1049 is +49 and stays near.
    // On the other side 950 is -50 and gives under, while 951 is -49 and stays near. The same
    // limits hold for a lost match, which only switches to the lose rows.
    const std::vector<Case> cases = {
        {true, 1000, 1050, "win_upper"},  {true, 1000, 1049, "win_near"},   {true, 1000, 950, "win_under"},
        {true, 1000, 951, "win_near"},    {true, 1000, 1000, "win_near"},   {false, 1000, 1050, "lose_upper"},
        {false, 1000, 950, "lose_under"}, {false, 1000, 1020, "lose_near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isWin) + " " + std::to_string(c.my) + " vs " + std::to_string(c.other));
        const PvpReward::Data* row = PvpReward::Get(c.isWin, c.my, c.other);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.row);
    }
    // The gap just meets the limit here too, and meeting it is enough for upper.
    EXPECT_EQ(PvpReward::GetGapKind(0, 10, 10), PvpReward::GapKind::upper);
    // Unlike the look-up by scores, this one takes a row id. An unknown id is logged and gives
    // null.
    EXPECT_EQ(PvpReward::Get("missing"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id missing"));
}

TEST_F(PvpTablesTest, MatchRewardsDrawEachCountInItsRange) {
    const PvpReward::Data* row = PvpReward::Get("win_upper");
    ASSERT_NE(row, nullptr);
    std::set<int> golds;
    // Each call of GetRewards rolls the counts again, so the loop can collect the whole range.
    // Asking once and reusing the list would show a single count.
    for (int i = 0; i < 200; ++i) {
        const std::vector<Reward> rewards = row->GetRewards();
        // The size check ends the test on failure, because the lines below index the list.
        ASSERT_EQ(rewards.size(), 2u);
        EXPECT_EQ(rewards[0].kind, Reward::Kind::asset);
        EXPECT_EQ(rewards[0].id, "gold");
        golds.insert(rewards[0].quantity);
        // With minCount and maxCount both 1 the quantity cannot vary, so the whole reward can be
        // compared. Kind 1 in the text reads as itemBox, and kind 2 above as asset.
        EXPECT_EQ(rewards[1], Reward(Reward::Kind::itemBox, "pvpBox", 1));
    }
    // Both ends of 10 to 12 are drawn, and nothing outside them.
    EXPECT_EQ(golds, (std::set<int>{10, 11, 12}));
}

TEST_F(PvpTablesTest, BoxDrawsByWeightsAndRefusesABadIndex) {
    for (int i = 0; i < 20; ++i) {
        const std::vector<Reward>& rewards = Tables::PvpBox::GetRewards();
        // Comparing addresses rather than contents shows that GetRewards hands out a reference
        // into the table and makes no copy.
        EXPECT_EQ(&rewards, &Tables::PvpBox::Get(1).rewards);  // the row's own list, never the 0-weight row
    }
    // With two rows the valid indexes are 0 and 1, and these are the nearest values outside. Get
    // returns a reference and so has no null to give: it logs the index, then throws.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(Tables::PvpBox::Get(index), std::out_of_range);
        EXPECT_TRUE(Logged("Wrong index " + std::to_string(index)));
    }
}

TEST_F(PvpTablesTest, GetTargetsWithAndWithoutExceptions) {
    using Tables::UserNicks;
    // A null exception list switches filtering off altogether, so even the player's own nickname
    // stays in the result.
    EXPECT_EQ(UserNicks::GetTargets("me", "g1", nullptr),
              (std::vector<std::string>{"ann", "bob", "me", "cat"}));
    // An empty list is not the same as null: filtering is on, and the player is dropped although
    // no name is listed.
    const std::vector<std::string> none;
    EXPECT_EQ(UserNicks::GetTargets("me", "g1", &none), (std::vector<std::string>{"ann", "bob", "cat"}));
    // The listed names are removed in addition to the player. "zed" is not in the group and
    // changes nothing, and the remaining names keep the group's order.
    const std::vector<std::string> some = {"bob", "zed"};
    EXPECT_EQ(UserNicks::GetTargets("me", "g1", &some), (std::vector<std::string>{"ann", "cat"}));

    EXPECT_TRUE(UserNicks::HasNick("yul", "g2"));
    EXPECT_FALSE(UserNicks::HasNick("ann", "g2"));
    // An unknown group throws in all three calls. Mind the argument order: GetTargets and HasNick
    // take the nickname first, GetMatchingAINick takes the group first.
    EXPECT_THROW(UserNicks::GetTargets("me", "g9", nullptr), std::out_of_range);
    EXPECT_THROW(UserNicks::HasNick("me", "g9"), std::out_of_range);
    EXPECT_THROW(UserNicks::GetMatchingAINick("g9", "me"), std::out_of_range);
}

TEST_F(PvpTablesTest, NicknameAndGroupDrawsAvoidTheExcludedOne) {
    using Tables::UserNicks;
    std::set<std::string> nicks;
    std::set<std::string> groups;
    // With at most three candidates per draw, 200 rounds are enough to see each of them, so the
    // sets below can be compared exactly and not just checked for the excluded name.
    for (int i = 0; i < 200; ++i) {
        nicks.insert(UserNicks::GetMatchingAINick("g1", "me"));
        groups.insert(UserNicks::GetNewGroup("g1"));
    }
    EXPECT_EQ(nicks, (std::set<std::string>{"ann", "bob", "cat"}));
    EXPECT_EQ(groups, (std::set<std::string>{"g2", "solo"}));
    // The result is random, so the check accepts each of the three groups, g1 included.
    const std::string any = UserNicks::GetNewGroup("");
    EXPECT_TRUE(any == "g1" || any == "g2" || any == "solo") << any;

    // Data short of a candidate ends the draw at once with an error.
    EXPECT_EQ(UserNicks::GetMatchingAINick("solo", "me"), "");
    EXPECT_TRUE(Logged("[Table] UserNicks: group solo holds no nickname but the player's"));
}

// The shared fixture has three groups and cannot show this case, so the test loads a table with a
// single group. The harness again comes before the tables.
TEST(PvpTablesOneGroupTest, GetNewGroupWithOnlyTheExcludedGroupEnds) {
    engine::testing::Harness harness;
    rulestest::RulesTables tables{
        {{"Tables/UserNicks", R"({"version": "t", "data": [], "groups": {"only": ["a", "b"]}})"}}};
    // With no other group to offer, the excluded one is returned. The caller still gets a usable
    // group name, and the draw does not go on looking for a different one.
    EXPECT_EQ(Tables::UserNicks::GetNewGroup("only"), "only");
    EXPECT_TRUE(harness.LogLines().Contains("[Table] UserNicks: no group but only; it is given again"));
}

TEST_F(PvpTablesTest, AIStyleAndTrapPositionRows) {
    const Tables::AIDefenseStyle::Data* def = Tables::AIDefenseStyle::Get("def_a");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->floorPreferRates, (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_FLOAT_EQ(def->actionDelayMax, 1.5f);

    const Tables::AIInvaderStyle::Data* instant = Tables::AIInvaderStyle::Get("inv_a");
    const Tables::AIInvaderStyle::Data* slow = Tables::AIInvaderStyle::Get("inv_b");
    ASSERT_NE(instant, nullptr);
    ASSERT_NE(slow, nullptr);
    std::set<float> delays;
    // The start delay is drawn in whole steps from 0 up to gameStartWaitDelay, both included, so
    // inv_b with 3 gives 0, 1, 2 or 3. The spawn time is drawn between its minimum and maximum.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(instant->GetStartDelay(), 0.0f);
        delays.insert(slow->GetStartDelay());
        const float spawn = instant->GetSpawnTime();
        EXPECT_TRUE(spawn >= 2.0f && spawn <= 4.0f) << spawn;
        // Equal ends leave one possible value, and 1.0 is exact in a float, so a plain comparison
        // is enough.
        EXPECT_EQ(slow->GetSpawnTime(), 1.0f);
    }
    // The set also proves that the delays are whole: one fractional draw would add a fifth member.
    EXPECT_EQ(delays, (std::set<float>{0, 1, 2, 3}));

    const Tables::AITrapPosition::Data* position = Tables::AITrapPosition::Get("c001");
    ASSERT_NE(position, nullptr);
    // The ignore lists are keyed by the name of the league kind. Renaming the enum value without
    // changing the table text would make this look-up miss.
    ASSERT_NE(position->leagueIgnores.Find(engine::EnumName(PvpLeagueKind::bronze)), nullptr);
    EXPECT_EQ(*position->leagueIgnores.Find("bronze"), (std::vector<int32_t>{0, 5}));

    // Each id is missing from all three tables. The error text does not name the table, so the log
    // check proves that at least one of the look-ups reported the id.
    for (const char* id : {"def_x", "inv_x", "c999"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Tables::AIDefenseStyle::Get(id) == nullptr &&
                    Tables::AIInvaderStyle::Get(id) == nullptr && Tables::AITrapPosition::Get(id) == nullptr);
        EXPECT_TRUE(Logged(std::string("Wrong Id ") + id));
    }
}

}  // namespace
