// The look-ups that give none instead of throwing, each beside its throwing twin: on a missing row,
// a missing level and a table not loaded they give none, write the lines the twin writes and report
// the text the twin throws.
#include "data/tables/TableLookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/Card.h"
#include "data/tables/Chapter.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/SkillLv.h"
#include "data/tables/Stage.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableTestFixture.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"
#include "data/tables/UserLv.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace {

// A look-up that gives none beside its throwing twin. `tried` tells whether it found something and
// reports why not in *error; `thrown` runs the twin. Look-ups without a report leave *error empty.
struct TwinCase {
    const char* name;
    std::function<bool(std::string* error)> tried;
    std::function<void()> thrown;
    bool reports = true;
};

// Every case reads a row the fixture tables lack (the first stage is given a wave row that is not
// there by the fixture).
std::vector<TwinCase> MissingRowCases(const std::string& stageWithLostWave) {
    return {
        {"Chapter::GetBonusSkill",
         [](std::string* error) {
             return Tables::Chapter::TryGetBonusSkill("no_chapter", error).has_value();
         },
         [] { (void)Tables::Chapter::GetBonusSkill("no_chapter"); }},
        {"Stage::GetTotalWaveCount of no stage",
         [](std::string* error) {
             return Tables::Stage::TryGetTotalWaveCount("no_stage", error).has_value();
         },
         [] { (void)Tables::Stage::GetTotalWaveCount("no_stage"); }},
        {"Stage::GetTotalWaveCount of a lost wave",
         [=](std::string* error) {
             return Tables::Stage::TryGetTotalWaveCount(stageWithLostWave, error).has_value();
         },
         [=] { (void)Tables::Stage::GetTotalWaveCount(stageWithLostWave); }},
        {"Stage::GetCurWaveData of no stage",
         [](std::string* error) { return Tables::Stage::TryGetCurWaveData("no_stage", 1, error) != nullptr; },
         [] { (void)Tables::Stage::GetCurWaveData("no_stage", 1); }},
        {"Stage::GetCurWaveData past the waves found",
         [=](std::string* error) {
             return Tables::Stage::TryGetCurWaveData(stageWithLostWave, 999, error) != nullptr;
         },
         [=] { (void)Tables::Stage::GetCurWaveData(stageWithLostWave, 999); }},
        {"Trap::GetSkeletonData",
         [](std::string* error) { return Tables::Trap::TryGetSkeletonData("no_trap", 1, error) != nullptr; },
         [] { (void)Tables::Trap::GetSkeletonData("no_trap", 1); }},
        {"TrapAnim::GetSkeletonData",
         [](std::string* error) { return Tables::TrapAnim::TryGetSkeletonData("no_anim", error) != nullptr; },
         [] { (void)Tables::TrapAnim::GetSkeletonData("no_anim"); }},
        {"MonsterData::GetBulletPrefab",
         [](std::string* error) {
             Tables::MonsterData row;
             row.bullet = "no_bullet";
             return row.TryGetBulletPrefab(error).has_value();
         },
         [] {
             Tables::MonsterData row;
             row.bullet = "no_bullet";
             (void)row.GetBulletPrefab();
         }},
        {"MonsterActiveData::GetSkillPrefab",
         [](std::string* error) {
             Tables::MonsterActiveData row;
             row.skillId = "no_skill";
             return row.TryGetSkillPrefab(error).has_value();
         },
         [] {
             Tables::MonsterActiveData row;
             row.skillId = "no_skill";
             (void)row.GetSkillPrefab();
         }},
        {"Card::GetFrame", [](std::string*) { return Tables::Card::TryGetFrame("no_card") != nullptr; },
         [] { (void)Tables::Card::GetFrame("no_card"); }, false},
    };
}

std::vector<TwinCase> MissingLevelCases() {
    std::vector<TwinCase> cases;
    const int32_t userTop = static_cast<int32_t>(Tables::UserLv::Db().data.size());
    for (int32_t lv : {0, -1, userTop + 1}) {
        cases.push_back({"UserLv::Get", [lv](std::string*) { return Tables::UserLv::TryGet(lv) != nullptr; },
                         [lv] { (void)Tables::UserLv::Get(lv); }, false});
    }
    const int32_t skillTop = Tables::SkillLv::MAX_LV();
    for (int32_t lv : {0, skillTop + 1}) {
        cases.push_back({"SkillLv::Get",
                         [lv](std::string*) { return Tables::SkillLv::TryGet(lv) != nullptr; },
                         [lv] { (void)Tables::SkillLv::Get(lv); }, false});
    }
    return cases;
}

std::vector<std::string> Texts(const std::vector<engine::LogLine>& lines) {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : lines)
        texts.push_back(line.message);
    return texts;
}

// What a look-up and its twin did, each on a clean log.
struct TwinRun {
    bool found = false;
    std::string report;              // the look-up's report
    std::string thrown;              // what the twin threw
    bool notLoaded = false;          // the twin threw TableNotLoadedError (else std::out_of_range)
    std::vector<std::string> lines;  // the look-up's log, which the twin must have written too
};

// The fixture tables, with three player levels and three skill levels (the fixture's own lists are
// empty).
class TableLookupTest : public ::testing::Test {
protected:
    TableLookupTest() {
        Tables::TableMan::SetTextSource([](std::string_view path) -> engine::ResourceResult<std::string> {
            if (path == "Tables/UserLv")
                return std::string(R"({"version":"t","data":[{"lv":1,"reqExp":5},{"lv":2,"reqExp":9},)"
                                   R"({"lv":3,"reqExp":14}]})");
            if (path == "Tables/SkillLv")
                return std::string(R"({"version":"t","data":[{"lv":1,"reqExp":10},{"lv":2,"reqExp":25},)"
                                   R"({"lv":3,"reqExp":40}]})");
            return engine::Resources::LoadText(path);
        });
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }

    size_t ErrorsWith(const std::string& text) {
        return harness.LogLines().Count(engine::LogLevel::Error, text);
    }
    TwinRun Run(const TwinCase& c) {
        TwinRun run;
        harness.LogLines().Clear();
        run.found = c.tried(&run.report);
        run.lines = Texts(harness.LogLines().Lines());
        harness.LogLines().Clear();
        try {
            c.thrown();
            ADD_FAILURE() << "the throwing look-up did not throw";
        } catch (const Tables::TableNotLoadedError& error) {
            run.thrown = error.what();
            run.notLoaded = true;
        } catch (const std::out_of_range& error) {
            run.thrown = error.what();
        }
        EXPECT_EQ(run.lines, Texts(harness.LogLines().Lines()));
        return run;
    }

    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
};

TEST_F(TableLookupTest, AMissingRowGivesNoneAfterTheLogAndWithTheTextOfTheThrowingLookUp) {
    auto& firstStage = const_cast<Tables::StageData&>(Tables::Stage::Db().data.begin()->second);
    firstStage.waves.push_back("no_wave");

    for (const TwinCase& c : MissingRowCases(firstStage.id)) {
        SCOPED_TRACE(c.name);
        const TwinRun run = Run(c);
        EXPECT_FALSE(run.found);
        EXPECT_FALSE(run.notLoaded);
        EXPECT_FALSE(run.lines.empty());  // the look-up logs the id it did not find
        if (c.reports) {
            EXPECT_EQ(run.report, run.thrown);
        }
    }
}

TEST_F(TableLookupTest, ALevelWithoutARowGivesNoneAfterTheSameLog) {
    for (const TwinCase& c : MissingLevelCases()) {
        SCOPED_TRACE(c.name);
        const TwinRun run = Run(c);
        EXPECT_FALSE(run.found);
        EXPECT_FALSE(run.notLoaded);
        EXPECT_EQ(run.lines.size(), 1u);
    }

    // The top skill level has no next one: both look-ups log it and both still give its row.
    const int32_t top = Tables::SkillLv::MAX_LV();
    harness.LogLines().Clear();
    const Tables::SkillLv::Data* tried = Tables::SkillLv::TryGet(top);
    EXPECT_NE(tried, nullptr);
    EXPECT_EQ(tried, &Tables::SkillLv::Get(top));
    EXPECT_EQ(ErrorsWith("Wrong LV " + std::to_string(top)), 2u);
    EXPECT_EQ(Tables::UserLv::TryGet(1), &Tables::UserLv::Get(1));
}

TEST_F(TableLookupTest, ATableNotLoadedGivesNoneWithoutALogAndWithTheTextDbThrows) {
    std::vector<TwinCase> cases = MissingRowCases("no_stage");
    for (TwinCase& c : MissingLevelCases())
        cases.push_back(std::move(c));
    Tables::TableMan::UnloadAll();

    std::string report;
    EXPECT_EQ(Tables::Stage::TryDb(&report), nullptr);
    EXPECT_EQ(report, Tables::TableNotLoadedError(Tables::TableKind::Stage).what());

    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TwinRun run = Run(c);
        EXPECT_FALSE(run.found);
        EXPECT_TRUE(run.notLoaded);
        EXPECT_TRUE(run.lines.empty());
        if (c.reports) {
            EXPECT_EQ(run.report, run.thrown);
        }
    }

    Tables::TableMan::Load(Tables::RefKind::Client, false);
    report.clear();
    EXPECT_EQ(Tables::Stage::TryDb(&report), &Tables::Stage::Db());
    EXPECT_TRUE(report.empty());
}

}  // namespace
