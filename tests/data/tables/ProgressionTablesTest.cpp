// The progression reward tables: player levels and their limit rises, researches, trap-pass steps
// and the bought track's totals, star and attendance rows, and which presents can be received.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/rules/RulesTestFixture.h"
#include "data/save/PlayInfo.h"
#include "data/tables/AttendanceReward.h"
#include "data/tables/Present.h"
#include "data/tables/Research.h"
#include "data/tables/StarReward.h"
#include "data/tables/TrapPass.h"
#include "data/tables/UserLv.h"

namespace {

// Builds small JSON tables in memory and checks the progression look-ups against numbers that can
// be worked out from those rows. The string constants feed the fixture, which hands them to the
// tables by resource path, and the tests then query the static table classes and read the captured
// log. Rows refer to each other across tables: research texts come from the language table, and
// trap-pass rewards name boxes and cards whose grades stand in their own tables. Changing a row
// here therefore moves expected values in several tests.
std::string LvRow(int lv, int card, int monster, int research) {
    // The three limits vary by row and the other fields stay fixed. The row ends without a comma,
    // so the caller must put one between rows.
    return R"({"lv": )" + std::to_string(lv) + R"(, "reqExp": 10, "diaReward": 5, "cardLvUpLimit": )" +
           std::to_string(card) + R"(, "monsterLvUpLimit": )" + std::to_string(monster) +
           R"(, "pvpStartMana": 3, "researchLimitCount": )" + std::to_string(research) + "}";
}

// Card limits 5, 5, 7, 7; monster limits 3, 4, 4, 4; research limits 2, 2, 2, 2.
const std::string kUserLv = R"({"version": "t", "data": [)" + LvRow(1, 5, 3, 2) + "," + LvRow(2, 5, 4, 2) +
                            "," + LvRow(3, 7, 4, 2) + "," + LvRow(4, 7, 4, 2) + "]}";

// The rows cover the forms statId can take: a stat name, a number, and a name that matches no
// stat.
const std::string kResearch = R"({"version": "t", "data": {
    "r_hp": {"id": "r_hp", "nameId": "r_hp_name", "descId": "r_hp_desc", "spriteName": "r_hp",
             "unlockUserLv": 1, "maxLv": 10, "pickRate": 5, "statId": "R_MaxHpUp", "optionValue": 1.5},
    "r_boss": {"id": "r_boss", "descId": "r_hp_desc", "maxLv": 10, "statId": 35, "optionValue": 2},
    "r_typo": {"id": "r_typo", "maxLv": 10, "statId": "R_NoSuchStat", "optionValue": 2}
}})";

// Each row holds the English text and then the Korean one. GetDesc replaces {0} with the computed
// bonus.
const std::string kLang = R"({"version": "t", "data": {
    "r_hp_name": ["Vitality", "활력"],
    "r_hp_desc": ["Max HP +{0}%", "최대 체력 +{0}%"]
}})";

// Item boxes in the item-box table's own JSON form: two card-grade boxes and a box that is none.
const std::string kItemBox = R"({"version": "t", "data": {
    "cg2": {"boxInfo": [{"kind": "cgBox_2", "KindNo": 2}], "cardGradePick": [{"grade": 2, "exceptions": []}]},
    "cg3u": {"boxInfo": [{"kind": "cgBox_3", "KindNo": 3}], "cardGradePickUnlock": [{"grade": 3, "exceptions": []}]},
    "gold_pack": {"boxInfo": [{"kind": "assetBox", "KindNo": 0}], "asset": [{"kind": "gold", "quantity": 50}]}
}})";

// passReward is pasted in as raw JSON, so it must be a complete object. The free reward is 999
// gold on each step, so counting even one of them would turn the expected 500 gold into 1499.
std::string Step(int index, const std::string& passReward) {
    return R"({"index": )" + std::to_string(index) +
           R"(, "reqDia": 10, "gradeSpriteName": "g", "passReward": )" + passReward +
           R"(, "normalReward": {"kind": 2, "id": "gold", "quantity": 999}})";
}

// The bought track: a grade-2 card box x2, a grade-2 card x1, gold 500,
// diamond 30, and rows that are not counted: a key asset, a ticket, an empty reward, a box that is
// no card box, an unknown kind.
const std::string kTrapPass = R"({"version": "t", "data": [)" +
                              Step(0, R"({"kind": 1, "id": "cg2", "quantity": 2})") + "," +
                              Step(1, R"({"kind": 4, "id": "c_arrow", "quantity": 1})") + "," +
                              Step(2, R"({"kind": 2, "id": "gold", "quantity": 500})") + "," +
                              Step(3, R"({"kind": 2, "id": "diamond", "quantity": 30})") + "," +
                              Step(4, R"({"kind": 2, "id": "key", "quantity": 7})") + "," +
                              Step(5, R"({"kind": 3, "id": "energy", "quantity": 5})") + "," +
                              Step(6, R"({"kind": 0, "id": "", "quantity": 0})") + "," +
                              Step(7, R"({"kind": 1, "id": "gold_pack", "quantity": 1})") + "," +
                              Step(8, R"({"kind": 1, "id": "cg3u", "quantity": 1})") + "]}";

// The maximum of 40 differs from the last row's 20, so a value derived from the rows would not
// pass for the separate field.
const std::string kStarReward = R"({"version": "t", "MaxRewardStarCount": 40, "data": [
    {"Idx": 0, "reqStarCount": 10, "rewards": [{"kind": 2, "id": "gold", "quantity": 100}]},
    {"Idx": 1, "reqStarCount": 20, "rewards": [{"kind": 2, "id": "diamond", "quantity": 5},
                                               {"kind": 3, "id": "energy", "quantity": 2}]}
]})";

// The track names this card by id alone; the grade 2 it adds to the totals comes from this row.
const std::string kCard = R"({"version": "t", "data": {
    "c_arrow": {"id": "c_arrow", "grade": 2, "trapId": "t_arrow"}
}})";

// Days start at 1 but positions at 0, so position 1 is day 2.
const std::string kAttendance = R"({"version": "t", "data": [
    {"index": 0, "day": 1, "reward": {"kind": 2, "id": "gold", "quantity": 100}},
    {"index": 1, "day": 2, "reward": {"kind": 2, "id": "diamond", "quantity": 10}}
]})";

// The rows share kind and event number and differ in target, which keeps the progress of one
// present from counting for another.
std::string PresentRow(const std::string& id, const std::string& target, int count) {
    return "\"" + id + R"(": {"id": ")" + id +
           R"(", "kind": 0, "condi": {"kind": "Stage", "eventNo": 1, "count": )" + std::to_string(count) +
           R"(, "target": ")" + target + R"("}, "reward": {"kind": 2, "id": "gold", "quantity": 1}})";
}

// The goal of 10 on p_first is there to be missed: the test gives it a progress of 1.
const std::string kPresent = R"({"version": "t", "data": {)" + PresentRow("p_first", "normal_1_1", 10) + "," +
                             PresentRow("p_none", "normal_1_2", 1) + "," +
                             PresentRow("p_taken", "normal_1_3", 1) + "," +
                             PresentRow("p_last", "normal_1_4", 1) + "}}";

// Members are built in order of declaration, so the harness exists before the tables load and can
// hold what loading logs, such as the misspelt research stat. They are destroyed in reverse, the
// tables first. Swapping the two would lose both properties.
class ProgressionTablesTest : public ::testing::Test {
protected:
    // True for one matching line or many; use a count where repeats matter.
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }
    size_t Warnings(std::string_view text) const {
        return harness.LogLines().Count(engine::LogLevel::Warning, text);
    }

    // Mutable so that the const helpers above can call LogLines on it.
    mutable engine::testing::Harness harness;
    rulestest::RulesTables tables{std::map<std::string, std::string>{{"Tables/UserLv", kUserLv},
                                                                     {"Tables/Research", kResearch},
                                                                     {"Tables/Lang", kLang},
                                                                     {"Tables/ItemBox", kItemBox},
                                                                     {"Tables/Card", kCard},
                                                                     {"Tables/TrapPass", kTrapPass},
                                                                     {"Tables/StarReward", kStarReward},
                                                                     {"Tables/AttendanceReward", kAttendance},
                                                                     {"Tables/Present", kPresent}}};
};

TEST_F(ProgressionTablesTest, UserLvFindsTheLevelWhereEachLimitNextRises) {
    // The last three fields are the levels at which each limit next rises, not the limits
    // themselves.
    struct Case {
        int lv, card, monster, research;
    };
    // No later rise gives the level itself.
    for (const Case& c : std::vector<Case>{{1, 3, 2, 1}, {2, 3, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}}) {
        SCOPED_TRACE(c.lv);
        // With card limits 5, 5, 7, 7, levels 1 and 2 both lead to 3, the first level whose limit
        // is above 5. Level 3 finds nothing above 7 and gives 3 back.
        EXPECT_EQ(Tables::UserLv::GetFindNextLimitUpLv(c.lv), c.card);
        // With monster limits 3, 4, 4, 4, level 1 leads to 2, and from level 2 on each level gives
        // itself.
        EXPECT_EQ(Tables::UserLv::GetFindNextMonsterLimitUpLv(c.lv), c.monster);
        // Research limits stay at 2 throughout, so no level finds a rise.
        EXPECT_EQ(Tables::UserLv::GetFindNextResearchLimitUpLv(c.lv), c.research);
    }
    EXPECT_EQ(Tables::UserLv::GetMaxLv(), 4);
    EXPECT_EQ(Tables::UserLv::GetMax().cardLvUpLimit, 7);
    EXPECT_TRUE(Tables::UserLv::IsMaxLv(4));
    EXPECT_FALSE(Tables::UserLv::IsMaxLv(3));
}

TEST_F(ProgressionTablesTest, UserLvLogsAndThrowsForALevelWithoutARow) {
    // One level below the first row and one above the last.
    for (int lv : {0, 5}) {
        SCOPED_TRACE(lv);
        EXPECT_THROW(Tables::UserLv::Get(lv), std::out_of_range);
        EXPECT_TRUE(Logged("Wrong lv " + std::to_string(lv)));
        // The search needs the row of the starting level, so an absent level throws and is not
        // handed back like a level without a later rise.
        EXPECT_THROW(Tables::UserLv::GetFindNextLimitUpLv(lv), std::out_of_range);
    }
}

TEST_F(ProgressionTablesTest, ResearchRowsGiveTheirBonusTextsAndStats) {
    const Tables::Research::Data* hp = Tables::Research::Get("r_hp");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->statId, STAT::R_MaxHpUp);
    // The bonus grows linearly with the level: 1.5 per level times 3 is 4.5.
    EXPECT_FLOAT_EQ(hp->GetOptionValue(3), 4.5f);
    // Follows descId into the language table and fills the bonus in, without trailing zeros.
    EXPECT_EQ(hp->GetDesc(3), "Max HP +4.5%");
    EXPECT_EQ(hp->GetName(), "Vitality");
    EXPECT_EQ(Tables::Research::Get("r_boss")->statId, STAT::R_BossDmgUp);  // written as its number

    // A stat name that is no STAT leaves the row without one, and the table still loads.
    EXPECT_EQ(Tables::Research::Get("r_typo")->statId, STAT::None);
    EXPECT_TRUE(Logged("research r_typo: statId \"R_NoSuchStat\" names no stat"));
    EXPECT_TRUE(Tables::Research::isLoaded());

    EXPECT_EQ(Tables::Research::Get("r_missing"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id - r_missing"));
}

TEST_F(ProgressionTablesTest, TrapPassStepsNeedThreePointsEachAndGiveATrackReward) {
    EXPECT_EQ(Tables::TrapPass::GetSlotCount(), 9);
    EXPECT_EQ(Tables::TrapPass::GetMaxIndex(), 8);
    // Points add up from the start of the track, three for each step: index 0 needs 1 x 3 = 3 and
    // index 4 needs 5 x 3 = 15.
    EXPECT_EQ(Tables::TrapPass::ReqPassPoint(0), 3);
    EXPECT_EQ(Tables::TrapPass::ReqPassPoint(4), 15);
    // The row works the same total out from its own index, so both ways must agree.
    EXPECT_EQ(Tables::TrapPass::Get(4).GetReqPassPoint(), 15);

    const Tables::TrapPass::Data& step = Tables::TrapPass::Get(2);
    ASSERT_NE(step.GetReward(UserData::TrapPassKind::pass), nullptr);
    EXPECT_EQ(step.GetReward(UserData::TrapPassKind::pass)->quantity, 500);
    EXPECT_EQ(step.GetReward(UserData::TrapPassKind::normal)->quantity, 999);
    // A track outside the enum gives null, so callers have to check the pointer before reading the
    // reward.
    EXPECT_EQ(step.GetReward(static_cast<UserData::TrapPassKind>(2)), nullptr);

    // Valid positions are 0 to 8, so these sit just outside each end.
    for (int index : {-1, 9}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(Tables::TrapPass::Get(index), std::out_of_range);
        EXPECT_TRUE(Logged("Wrong index " + std::to_string(index)));
    }
}

TEST_F(ProgressionTablesTest, TheBoughtTrackTotalsCountCardsByGradeAndAddGoldAndDiamonds) {
    const Tables::TrapPassRewardInfo info = Tables::TrapPass::GetReawrdInfo();
    // Grade 2: the box twice and the card once; grade 3: the unlocked-pick box. The free track's
    // 999 gold is not counted, nor are the key, the ticket and the empty reward.
    EXPECT_EQ(info.cardCounts, (std::vector<int32_t>{0, 3, 1, 0}));
    // The 50 gold inside gold_pack stays out as well: a box that is no card box is logged and not
    // opened for its assets, otherwise this would be 550.
    EXPECT_EQ(info.gold, 500);
    EXPECT_EQ(info.diamond, 30);
    EXPECT_TRUE(Logged("Grade = 2 itemBox cg2"));
    EXPECT_TRUE(
        Logged("트랩패스 보상에 카드상자가 아닌 상자가 생겼네? 보상개수 다시 짜야함 itemBox gold_pack"));
    EXPECT_TRUE(Logged("트랩패스 보상에 티켓이 없었는데 티켓을 넣었네?  ticket energy"));
    // Step 6 is the one empty reward, so a second warning would mean that another step was taken
    // for empty.
    EXPECT_EQ(Warnings("트랩패스 보상에 빈항목이??"), 1u);
}

TEST_F(ProgressionTablesTest, StarAndAttendanceRowsComeByPosition) {
    EXPECT_EQ(Tables::StarReward::Db().MaxRewardStarCount, 40);
    EXPECT_EQ(Tables::StarReward::Get(1).reqStarCount, 20);
    EXPECT_EQ(Tables::StarReward::Get(1).rewards.size(), 2u);
    // Two rows give positions 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(Tables::StarReward::Get(2), std::out_of_range);
    EXPECT_EQ(Tables::AttendanceReward::Get(1).GetReward(), Reward(Reward::Kind::asset, "diamond", 10));
    EXPECT_THROW(Tables::AttendanceReward::Get(-1), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong index -1"));
}

TEST_F(ProgressionTablesTest, AnyProgressMakesAPresentReceivableAndATakenOneNeverComesAgain) {
    // The save has to be open before playInfo is dereferenced on the next line; it is also what
    // GetReceivablePresents reads.
    LocalData::In().Open("UserData");
    UserData::PlayInfo& playInfo = *LocalData::In().playInfo();
    // p_none is left out on purpose and stays without progress. The key comes from the row's own
    // condition, so the progress lands where the table will look for it.
    for (const char* id : {"p_first", "p_taken", "p_last"})
        playInfo.progress.Add(Tables::Present::Get(id)->condi.GetKey(), 1);  // p_first asks for 10
    // p_taken has progress like the others, so this mark alone keeps it out of the result.
    playInfo.SetReceivePresent("p_taken");

    std::vector<std::string> ids;
    for (const Tables::Present::Data* row : Tables::Present::GetReceivablePresents())
        ids.push_back(row->id);
    // p_first appears with 1 of 10, so the list does not compare progress with the required count.
    // Code that hands out rewards must not read it as proof that the goal was reached.
    EXPECT_EQ(ids, (std::vector<std::string>{"p_first", "p_last"}));

    // A goal of just 1 shows that p_none is missing for want of any progress, not because its goal
    // is high.
    EXPECT_EQ(Tables::Present::Get("p_none")->condi.count, 1u);
    EXPECT_EQ(Tables::Present::Get("p_nope"), nullptr);
    EXPECT_TRUE(Logged("[Table] Key Not Found p_nope"));
}

// The fixture loads tables but opens no save. The call must then log and return an empty list, so
// callers can loop over the result without a check of their own.
TEST_F(ProgressionTablesTest, WithoutAnOpenSaveNoPresentIsReceivable) {
    EXPECT_TRUE(Tables::Present::GetReceivablePresents().empty());
    EXPECT_TRUE(Logged("GetReceivablePresents without an open save"));
}

}  // namespace
