// User skills by id, kind and effect, their draws for the pick popups, and the experience per level.
#include "data/tables/UserSkill.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tables/SkillLv.h"
#include "data/tables/TableTestFixture.h"
#include "foundation/ExtentionMethod.h"

namespace {

using Strings = std::vector<std::string>;

// Enum columns are written both as numbers and as member names, and the tests expect the same
// members from either. The us_atk and us_atk_alt rows share their first stat but differ in
// condition.
const char* const kSkills = R"({"version":"t","data":{
  "us_sniper":  {"id":"us_sniper","enId":15,"condition":"Kill","stat_1":20,"effects_1":[10,20,30],
                 "stat_2":0,"effects_2":[],"stat_3":"SniperCD","effects_3":[5,4,3],"iconName":"icon_sniper"},
  "us_atk":     {"id":"us_atk","enId":"Atk","condition":"Wave","stat_1":"Atk","effects_1":[5,10],
                 "stat_2":"AtkSpd","effects_2":[1,2],"targetableLocate":6,"targetableGrade":"NR"},
  "us_atk_alt": {"id":"us_atk_alt","enId":6,"condition":"Merge","stat_1":"Atk","effects_1":[1]},
  "us_meteor":  {"id":"us_meteor","enId":"Meteor","condition":"Wave","stat_1":"MeteorDmg","effects_1":[100]}
}})";

// Here data is a list, not an object keyed by id, and its rows run upwards from level 1.
const char* const kLevels = R"({"version":"t","data":[
  {"lv":1,"reqExp":10},{"lv":2,"reqExp":25},{"lv":3,"reqExp":40}
]})";

// The fixture tables, with UserSkill and SkillLv read from the texts given.
class UserSkillTablesTest : public ::testing::Test {
protected:
    // Can be called again within a test to swap the tables. Rows fetched earlier belong to the
    // unloaded tables and must not be used afterwards.
    void LoadWith(std::string skills, std::string levels = kLevels) {
        std::map<std::string, std::string> texts{{"Tables/UserSkill", std::move(skills)},
                                                 {"Tables/SkillLv", std::move(levels)}};
        // Needed because the load below is not forced and would pass over tables that are already
        // filled.
        Tables::TableMan::UnloadAll();
        // The map is moved into the function, which thus owns its texts after this method has
        // returned.
        Tables::TableMan::SetTextSource(
            [texts = std::move(texts)](std::string_view path) -> engine::ResourceResult<std::string> {
                if (auto found = texts.find(std::string(path)); found != texts.end()) return found->second;
                // The other tables still come from the fixture folder.
                return engine::Resources::LoadText(path);
            });
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        // Leaves out what loading logged, so a test counts only the lines of its own calls.
        harness.LogLines().Clear();
    }
    void SetUp() override { LoadWith(kSkills); }

    size_t ErrorsWith(const std::string& text) {
        return harness.LogLines().Count(engine::LogLevel::Error, text);
    }

    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
};

TEST_F(UserSkillTablesTest, RowsByIdKindAndStat) {
    const Tables::UserSkill::Data* sniper = Tables::UserSkill::Get("us_sniper");
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(sniper->enId, UserSkillKind::Sniper);
    EXPECT_EQ(sniper->condition, ConditionKind::Kill);
    EXPECT_EQ(sniper->stat_3, USStat::SniperCD);
    const Tables::UserSkill::Data& atk = *Tables::UserSkill::Get("us_atk");
    EXPECT_EQ(atk.targetableLocate, LocateType::both);
    EXPECT_EQ(atk.targetableGrade, MonsterGrade::NR);

    // Kind and stat look-ups take the first row in table order.
    EXPECT_EQ(Tables::UserSkill::Get(UserSkillKind::Atk), &atk);
    EXPECT_EQ(Tables::UserSkill::GetID(UserSkillKind::Meteor), "us_meteor");
    EXPECT_EQ(Tables::UserSkill::GetIdFromStatAndCondition(USStat::Atk, ConditionKind::Wave), &atk);
    EXPECT_EQ(Tables::UserSkill::GetIdFromStatAndCondition(USStat::Atk, ConditionKind::Merge)->id,
              "us_atk_alt");
    // The stat is there, but with no Kill row. This look-up gives null without logging, as the
    // empty log below confirms, unlike those by id or by kind.
    EXPECT_EQ(Tables::UserSkill::GetIdFromStatAndCondition(USStat::Atk, ConditionKind::Kill), nullptr);
    // Only stat_1 identifies a skill: SniperCD sits in a third slot.
    EXPECT_EQ(Tables::UserSkill::GetIdFromStatAndCondition(USStat::SniperCD, ConditionKind::Kill), nullptr);
    EXPECT_TRUE(harness.LogLines().Lines().empty());

    EXPECT_EQ(Tables::UserSkill::Get("us_404"), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Id us_404"), 1u);
    EXPECT_EQ(Tables::UserSkill::Get(UserSkillKind::BomberMan), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Kind Id BomberMan"), 1u);
    // The id is read from the row, so without one there is nothing to return and the call throws,
    // where Get with the same kind gives null.
    EXPECT_THROW(Tables::UserSkill::GetID(UserSkillKind::BomberMan), std::out_of_range);
    EXPECT_THROW(Tables::UserSkill::GetSprite("us_404"), std::out_of_range);
}

TEST_F(UserSkillTablesTest, EffectsByLevelSkipEmptySlots) {
    using Effects = std::vector<Tables::UserSkillEffect>;
    const Tables::UserSkill::Data& sniper = *Tables::UserSkill::Get("us_sniper");
    // Level 1 reads the first entry of each list: 10 from effects_1 and 5 from effects_3. The
    // second slot has stat 0 and an empty list, and is passed over without a log.
    EXPECT_EQ(sniper.GetEffects(1), (Effects{{USStat::SniperDmg, 10}, {USStat::SniperCD, 5}}));
    EXPECT_EQ(sniper.GetEffects(3), (Effects{{USStat::SniperDmg, 30}, {USStat::SniperCD, 3}}));
    EXPECT_EQ(Tables::UserSkill::Get("us_atk")->GetEffects(2),
              (Effects{{USStat::Atk, 10}, {USStat::AtkSpd, 2}}));
    EXPECT_TRUE(harness.LogLines().Lines().empty());

    // A level the lists do not reach leaves those slots out, with the row named.
    EXPECT_EQ(Tables::UserSkill::Get("us_atk")->GetEffects(3), Effects{});
    // The slots are checked one by one, so a single call logs a line for each list that is too
    // short.
    EXPECT_EQ(ErrorsWith("[Table] UserSkill us_atk: effects_1 holds 2 levels, none for level 3"), 1u);
    EXPECT_EQ(ErrorsWith("[Table] UserSkill us_atk: effects_2 holds 2 levels, none for level 3"), 1u);
    // Levels count from 1, so level 0 has no entry in any list.
    EXPECT_EQ(sniper.GetEffects(0), Effects{});
}

TEST_F(UserSkillTablesTest, DrawsAvoidTheExceptedId) {
    // A fixed seed makes the draws repeatable. With 200 draws from three permitted ids, each of
    // them is expected to turn up.
    ExtentionMethod::Generator().Seed(14);
    Strings lists{"stale"};
    Strings& out = Tables::UserSkill::GetSkillsWithoutKey(lists, "us_atk", 200);
    // The result is the caller's own list, not a copy.
    EXPECT_EQ(&out, &lists);
    ASSERT_EQ(lists.size(), 200u);
    for (const char* id : {"us_sniper", "us_atk_alt", "us_meteor"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(lists.begin(), lists.end(), id), lists.end());
    }
    EXPECT_EQ(std::find(lists.begin(), lists.end(), "us_atk"), lists.end());
    // The list is emptied before it is filled, so nothing from the caller is left in it.
    EXPECT_EQ(std::find(lists.begin(), lists.end(), "stale"), lists.end());

    // Asking for none clears the 200 ids left from the draw above.
    EXPECT_TRUE(Tables::UserSkill::GetSkillsWithoutKey(lists, "us_atk", 0).empty());
}

TEST_F(UserSkillTablesTest, DrawsFromSmallTables) {
    // Rows with just an id and a kind are enough, as the draw goes by id.
    const std::string x = R"("x":{"id":"x","enId":0})";
    const std::string y = R"("y":{"id":"y","enId":1})";
    struct Case {
        const char* name;
        std::string rows;
        Strings expected;
        bool logs;
    };
    // With x excepted, y is the sole choice in the first two cases and fills all four places. In
    // the last two nothing can be drawn, so the list ends up empty and the call logs it.
    const Case cases[] = {
        {"two ids", x + "," + y, Strings(4, "y"), false},
        {"one other id", y, Strings(4, "y"), false},
        {"only the excepted id", x, Strings{}, true},  // would redraw for ever
        {"no rows", "", Strings{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWith(R"({"version":"t","data":{)" + c.rows + "}}");
        // The old entry shows that the list is emptied even when there is nothing to draw.
        Strings lists{"stale"};
        EXPECT_EQ(Tables::UserSkill::GetSkillsWithoutKey(lists, "x", 4), c.expected);
        // One line per call, not one for each of the four draws asked for.
        EXPECT_EQ(ErrorsWith("[Table] UserSkill: no id but x among the"), c.logs ? 1u : 0u);
    }
}

TEST_F(UserSkillTablesTest, ExperienceByLevel) {
    // The top level comes from the table, here its three rows, and the look-ups below depend on
    // it.
    ASSERT_EQ(Tables::SkillLv::MAX_LV(), 3);
    EXPECT_EQ(Tables::SkillLv::GetReqExp(1), 10);
    EXPECT_EQ(Tables::SkillLv::GetReqExp(2), 25);
    EXPECT_TRUE(harness.LogLines().Lines().empty());

    // The top level has no next one: it is logged, yet its row is given.
    const Tables::SkillLv::Data& top = Tables::SkillLv::Get(Tables::SkillLv::MAX_LV());
    EXPECT_EQ(top.lv, 3);
    EXPECT_EQ(top.reqExp, 40);
    EXPECT_EQ(ErrorsWith("Wrong LV 3"), 1u);

    // Just below the first level, just above the top one, and a negative number. Unlike the top
    // level, these have no row to give, so the call logs and then throws.
    for (int32_t lv : {0, 4, -2}) {
        SCOPED_TRACE(lv);
        // Cleared in each round so that the count covers one level.
        harness.LogLines().Clear();
        EXPECT_THROW(Tables::SkillLv::Get(lv), std::out_of_range);
        EXPECT_EQ(ErrorsWith("Wrong LV " + std::to_string(lv)), 1u);
    }
}

}  // namespace
