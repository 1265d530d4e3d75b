// The table registry and its loading walk: order, skipping, failures and the per-class caches.
#include "data/tables/TableMan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/tables/Bullet.h"
#include "data/tables/Card.h"
#include "data/tables/Fx.h"
#include "data/tables/MonsterLvUpCost.h"
#include "data/tables/Rules.h"
#include "data/tables/Shop.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableFactory.h"
#include "data/tables/TableTestFixture.h"
#include "data/tables/Trap.h"
#include "data/tables/Wave.h"
#include "engine/io/Resources.h"

namespace {

using Tables::RefKind;
using Tables::TableKind;
using Tables::TableMan;

// The kind names in the order of loading.
std::vector<std::string> RegisteredNames() {
    // The names keep the order in which Entries() gives them, so a comparison with this list
    // checks the order of the registry as well as its contents.
    std::vector<std::string> names;
    for (const auto& [name, info] : TableMan::Entries())
        names.push_back(name);
    return names;
}

// Counts the texts read and can pretend one table's file is missing.
struct CountingSource {
    // Paths in the order they were asked for, including the one that is then refused.
    std::vector<std::string> reads;
    // A bare table name such as "Trap", without folder or extension. While it is empty, no read is
    // refused.
    std::string missing;
    Tables::TableMan::TextSource Source() {
        // The function holds a pointer to this object, so the object has to stay alive and in
        // place for as long as tables load through it.
        return [this](std::string_view path) {
            reads.emplace_back(path);
            // The whole path is compared, so "Trap" refuses "Tables/Trap" but still lets
            // "Tables/TrapAnim" through.
            if (!missing.empty() && path == "Tables/" + missing)
                return engine::ResourceResult<std::string>::Failure(std::string(path) + ": no such resource");
            return engine::Resources::LoadText(path);
        };
    }
};

// Loads nothing itself. A test starts with an empty registry and decides when to load, for which
// kind and through which text source.
class TableManTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    // Declared after the harness, so it is built after it and torn down before it, while the
    // harness still exists.
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
};

TEST_F(TableManTest, RegistersEveryKindOnceInLoadingOrder) {
    // The order matters beyond this test: the missing-file test below relies on MonsterLvUpCost
    // coming before Trap, and on TrapAnim coming directly after it.
    const std::vector<std::string> expected = {"Lang",
                                               "SysLang",
                                               "Sound",
                                               "ResourceInfo",
                                               "Rules",
                                               "Card",
                                               "CardGrade",
                                               "CardLvUpCost",
                                               "CardStat",
                                               "Stat",
                                               "Monster",
                                               "MonsterActive",
                                               "MonsterAnim",
                                               "MonsterGroup",
                                               "MonsterLvUpCost",
                                               "Trap",
                                               "TrapAnim",
                                               "Bullet",
                                               "Skill",
                                               "Chapter",
                                               "Stage",
                                               "Fx",
                                               "Tickets",
                                               "UserLv",
                                               "SkillLv",
                                               "Assets",
                                               "UserSkill",
                                               "Wave",
                                               "ItemBox",
                                               "Shop",
                                               "InApp",
                                               "BonusBox",
                                               "StarReward",
                                               "AtkSpeedRule",
                                               "Tutorial",
                                               "TutorialMessage",
                                               "Unlock",
                                               "Present",
                                               "LogEvent",
                                               "LogParameter",
                                               "DailyQuest",
                                               "DailyQuestReward",
                                               "LuckyBox",
                                               "SupportBox",
                                               "PvpLeague",
                                               "AITrapPosition",
                                               "AIDefenseStyle",
                                               "AIInvaderStyle",
                                               "UserNicks",
                                               "PvpBox",
                                               "PvpReward",
                                               "TrapPass",
                                               "Research",
                                               "AttendanceReward",
                                               "AdAssetBonus"};
    EXPECT_EQ(RegisteredNames(), expected);
    for (const auto& [name, info] : TableMan::Entries()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(info.resKind, Tables::ResKind::Resources);
        EXPECT_EQ(info.refKind, RefKind::Client);
        // For Card these two give "Tables::Card" and "Tables/Card". The resource path has no
        // extension, which is also the form the text source receives.
        EXPECT_EQ(info.GetInstanceType(), "Tables::" + name);
        EXPECT_EQ(info.GetResourcePath(), "Tables/" + name);
        // The factory makes the class of the kind it is asked for.
        std::unique_ptr<Tables::ITable> made = info.CreateInstance();
        // A fatal check, because the next lines dereference the object.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetKind(), info.tableKind);
        // Making the object and filling it are separate steps: a new table is unready until a load
        // has read its text.
        EXPECT_FALSE(made->IsReadyToUse());
    }
    // Max is not a table. The factory answers it with null, while TableMan::Get throws for the
    // same value.
    EXPECT_EQ(Tables::CreateTable(TableKind::Max), nullptr);
}

TEST_F(TableManTest, LoadFillsEveryTableAndASecondLoadReadsNoText) {
    CountingSource counter;
    TableMan::SetTextSource(counter.Source());
    TableMan::Load(RefKind::Client, false);
    // The lambda is called on the spot to build the expected paths from the registry. Comparing
    // whole lists catches a table read twice, left out or read out of turn.
    EXPECT_EQ(counter.reads, [] {
        std::vector<std::string> paths;
        for (const std::string& name : RegisteredNames())
            paths.push_back("Tables/" + name);
        return paths;
    }());
    for (const auto& [name, info] : TableMan::Entries()) {
        SCOPED_TRACE(name);
        // Stops the test here, as the lines below go through the pointer.
        ASSERT_NE(info.instance, nullptr);
        EXPECT_TRUE(info.instance->IsReadyToUse());
        EXPECT_EQ(info.instance->GetVersion(), "fixture");
    }

    // Kept to show that the later loads leave the same object in place instead of making a new
    // one.
    const Tables::ITable* card = TableMan::Get(TableKind::Card);
    // Drops the paths of the first load, so whatever is recorded from here on belongs to the
    // repeated ones.
    counter.reads.clear();
    TableMan::Load(RefKind::Client, false);
    // Both takes in tables that the Client load has already filled, and without force they are
    // passed over too.
    TableMan::Load(RefKind::Both, false);
    EXPECT_TRUE(counter.reads.empty());
    EXPECT_EQ(TableMan::Get(TableKind::Card), card);
}

TEST_F(TableManTest, ServerAndTestLoadNothing) {
    CountingSource counter;
    TableMan::SetTextSource(counter.Source());
    // The registered tables are of the Client kind, so neither walk selects one. Instances must
    // stay null, which shows that not even an unready object is made.
    for (RefKind kind : {RefKind::Server, RefKind::Test}) {
        SCOPED_TRACE(engine::ToString(kind));
        TableMan::Load(kind, false);
        // Force reloads what the kind selects. It does not widen the selection.
        TableMan::Load(kind, true);
        EXPECT_TRUE(counter.reads.empty());
        for (const auto& [name, info] : TableMan::Entries())
            EXPECT_EQ(info.instance, nullptr) << name;
    }
}

TEST_F(TableManTest, InIsNullBeforeLoadingAndCachedAfter) {
    EXPECT_EQ(Tables::Card::In(), nullptr);
    EXPECT_FALSE(Tables::Card::isLoaded());
    // Before loading, In() answers null but Db() throws, because it returns a reference and has no
    // way to say "none".
    EXPECT_THROW(Tables::Card::Db(), Tables::TableNotLoadedError);
    EXPECT_EQ(Tables::Card::In(), nullptr);  // nothing was cached: the next call looks again

    TableMan::Load(RefKind::Client, false);
    Tables::Card* card = Tables::Card::In();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card, TableMan::Get("Card"));
    EXPECT_TRUE(Tables::Card::isLoaded());
    EXPECT_EQ(Tables::Card::In(), card);
    // Both calls must refer to one object. A copy per call would give two addresses.
    EXPECT_EQ(&Tables::Card::Db(), &Tables::Card::Db());
    // The table points back at its own registry entry, not at a copy of it.
    EXPECT_EQ(card->tableInfo(), &TableMan::GetInfo(TableKind::Card));
}

TEST_F(TableManTest, AForcedReloadIsFoundByInAgain) {
    TableMan::Load(RefKind::Client, false);
    const Tables::Card* before = Tables::Card::In();
    ASSERT_NE(before, nullptr);
    // With force set, the load reads the tables again although they are ready, so a pointer cached
    // by In() has to be looked up afresh.
    TableMan::Load(RefKind::Client, true);
    Tables::Card* after = Tables::Card::In();
    ASSERT_NE(after, nullptr);
    // Whether the address changed is left open, and before is not compared. What counts is that
    // In() agrees with the registry and that rows can be found through it.
    EXPECT_EQ(after, TableMan::Get(TableKind::Card));
    EXPECT_TRUE(Tables::Card::isLoaded());
    EXPECT_NE(Tables::Card::Get("c001"), nullptr);
}

// Bullets keep their row while the projectile table's generation holds: every reading of the
// rows and every unload must change it, a load that reads nothing must not.
TEST_F(TableManTest, TheProjectileTablesGenerationChangesWheneverItsRowsMayHave) {
    TableMan::Load(RefKind::Client, false);
    // The number itself has no meaning here. It is only compared for being equal or different.
    const uint64_t loaded = Tables::Bullet::Generation();
    TableMan::Load(RefKind::Client, false);
    EXPECT_EQ(Tables::Bullet::Generation(), loaded);
    TableMan::Load(RefKind::Client, true);
    const uint64_t reloaded = Tables::Bullet::Generation();
    EXPECT_NE(reloaded, loaded);
    // Unloading takes the rows away, so a holder that compares generations must see a change here
    // as well, even though nothing was read.
    TableMan::UnloadAll();
    EXPECT_NE(Tables::Bullet::Generation(), reloaded);
}

TEST_F(TableManTest, UnregisteredNamesAreKeyNotFound) {
    EXPECT_THROW(TableMan::Get("Trophy"), std::out_of_range);
    // Max exists as an enum value but is not registered as a name, so the look-up by text fails
    // like that of an unknown table.
    EXPECT_THROW(TableMan::GetInfo("Max"), std::out_of_range);
    EXPECT_THROW(TableMan::Get(TableKind::Max), std::out_of_range);
    EXPECT_EQ(TableMan::Get("Card"), nullptr);  // registered, not loaded
}

// A table that cannot be read stops the walk there: it keeps an unready object, every table after it
// in loading order stays unmade, the error names the table and its file, and reading it says so.
TEST_F(TableManTest, AMissingFileStopsTheLaterTablesAndNamesTheFile) {
    CountingSource counter;
    counter.missing = "Trap";
    TableMan::SetTextSource(counter.Source());
    try {
        TableMan::Load(RefKind::Client, false);
        // FAIL leaves the test at once, since the checks below make sense only after a stopped
        // load.
        FAIL() << "the load went on past the missing table";
    } catch (const Tables::TableLoadError& error) {
        EXPECT_EQ(error.Kind(), TableKind::Trap);
        // The error gives the file with its .json extension, although the text source was asked
        // for plain "Tables/Trap".
        EXPECT_NE(error.File().find("Tables/Trap.json"), std::string::npos) << error.File();
        EXPECT_NE(std::string(error.what()).find("design table Trap"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(harness.LogLines().Contains("[Table] design table Trap not loaded from"));

    // Turns true at Trap and splits the walk in three: ready tables before it, the unready Trap
    // itself, and null instances after it.
    bool reached = false;
    for (const auto& [name, info] : TableMan::Entries()) {
        SCOPED_TRACE(name);
        if (name == "Trap") {
            reached = true;
            ASSERT_NE(info.instance, nullptr);
            EXPECT_FALSE(info.instance->IsReadyToUse());
        } else if (reached) {
            EXPECT_EQ(info.instance, nullptr);
        } else {
            ASSERT_NE(info.instance, nullptr);
            EXPECT_TRUE(info.instance->IsReadyToUse());
        }
    }
    // MonsterLvUpCost is loaded before Trap, Bullet and Wave after it.
    EXPECT_TRUE(Tables::MonsterLvUpCost::isLoaded());
    // Bullet has no object at all, so In() is null. Trap has one that was never filled, so In() is
    // not null and isLoaded() has to be asked before its rows are used.
    EXPECT_EQ(Tables::Bullet::In(), nullptr);
    EXPECT_NE(Tables::Trap::In(), nullptr);
    EXPECT_FALSE(Tables::Trap::isLoaded());
    EXPECT_THROW(Tables::Trap::Get("t001", 1), Tables::TableNotLoadedError);

    // A later load without force skips the failed table and goes on with the rest.
    counter.missing.clear();
    // Emptied so that front() below is the first read of the second walk.
    counter.reads.clear();
    TableMan::Load(RefKind::Client, false);
    // TrapAnim directly follows Trap in loading order. Its being read first shows that neither the
    // ready tables nor the failed Trap were read again.
    EXPECT_EQ(counter.reads.front(), "Tables/TrapAnim");
    EXPECT_FALSE(Tables::Trap::isLoaded());
    EXPECT_TRUE(Tables::Wave::isLoaded());
}

// Works on a writable copy of the fixture tables in the harness's data folder, so one table's text
// can be broken without touching the fixtures.
class TableManBrokenTextTest : public ::testing::Test {
protected:
    // Replaces the whole file. The Tables folder must already exist, so the copy has to be made
    // first.
    void Write(const std::string& kind, const std::string& text) {
        std::ofstream(root / "Tables" / (kind + ".json"), std::ios::trunc) << text;
    }
    engine::testing::Harness harness;
    // Initialised from the harness, which must therefore stay declared above it.
    std::filesystem::path root = harness.DataDir() / "assets";
    // Optional because a new sandbox is made for each case, once the files for that case are in
    // place.
    std::optional<tabletest::TableSandbox> sandbox;
};

TEST_F(TableManBrokenTextTest, TextTheReaderRejectsStopsTheLoad) {
    struct Case {
        const char* kind;
        const char* text;
        const char* cause;  // part of the message
    };
    // Apart from the cut-off Fx text, the causes are paths from the root of the document to the
    // rejected value: /data/c1/grade is column grade of row c1. Trap rows are nested by level
    // under the id, so there the level key "one" is what fails.
    const Case cases[] = {
        {"Fx", "{\"version\":\"1\",\"data\":{\"a\":", "not valid JSON"},
        {"Card", R"({"data":{"c1":{"id":"c1","grade":"two"}}})", "/data/c1/grade"},
        {"MonsterLvUpCost", R"({"data":{"lv":1}})", "/data"},
        {"Trap", R"({"data":{"t1":{"one":{"id":"t1"}}}})", "/data/t1/one"},
        {"CardStat", R"({"data":{"c1":{"stats":{"Strength":3}}}})", "/data/c1/stats/Strength"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starts again from whole tables. Otherwise the Card broken by the second case would still
        // be there in the CardStat case, and as Card loads first, the walk would stop at the wrong
        // table.
        std::filesystem::remove_all(root);
        std::filesystem::copy(tabletest::FixtureRoot(), root, std::filesystem::copy_options::recursive);
        Write(c.kind, c.text);
        sandbox.emplace(root);
        try {
            TableMan::Load(RefKind::Client, false);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const Tables::TableLoadError& error) {
            EXPECT_EQ(engine::ToString(error.Kind()), c.kind);
            EXPECT_NE(std::string(error.what()).find(c.cause), std::string::npos) << error.what();
        }
        // Unloads the tables and lifts the root override before the next round deletes the folder
        // it points to.
        sandbox.reset();
    }
}

// Keys a row type does not have are ignored and columns a row lacks keep their defaults.
TEST_F(TableManTest, RowsWithExtraKeysOrMissingColumnsLoad) {
    TableMan::Load(RefKind::Client, false);
    const Tables::Fx::Data* extra = Tables::Fx::Get("fx_extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->prefabName, "Fx_Extra");
    EXPECT_TRUE(extra->isPool);
    const Tables::Fx::Data* missing = Tables::Fx::Get("fx_missing");
    ASSERT_NE(missing, nullptr);
    // The defaults come from the row type and are not all empty: animBoneName starts as "body".
    EXPECT_EQ(missing->prefabName, "");
    EXPECT_FALSE(missing->isPool);
    EXPECT_FALSE(missing->isFollow);
    EXPECT_EQ(missing->animBoneName, "body");
    // A whole table without "data" loads empty.
    EXPECT_TRUE(Tables::Shop::Db().data.Empty());
}

TEST_F(TableManTest, TheShippedTablesAllLoad) {
    // Takes over from the fixture's sandbox by pointing the root at the source tree. It is
    // destroyed first, at the end of the test, and both destructors leave the tables unloaded.
    tabletest::TableSandbox shipped(engine::Resources::SourceRoot());
    TableMan::Load(RefKind::Client, false);
    for (const auto& [name, info] : TableMan::Entries()) {
        SCOPED_TRACE(name);
        ASSERT_NE(info.instance, nullptr);
        EXPECT_TRUE(info.instance->IsReadyToUse());
    }
    // The rules row holds every position its helpers read.
    const Tables::Rules::Data& rules = Tables::Rules::Db().data;
    EXPECT_GT(rules.maxMana, 0);
    EXPECT_GE(rules.startCardCount, 1);
    EXPECT_EQ(rules.initDeck.size(), 8u);
    EXPECT_GE(rules.springWeights.size(), 1u);
    EXPECT_GE(rules.punchWeights.size(), 1u);
    EXPECT_EQ(rules.userSkillDmgPerMonsterGrades.size(), 3u);
    EXPECT_EQ(rules.monsterHealBalanceForGrades.size(), 3u);
    EXPECT_EQ(rules.bonusBoxTimeSkipCosts.size(), 2u);
    EXPECT_GT(rules.bonusBoxTimeSkipCosts[0], 0);
    EXPECT_EQ(rules.researchCosts.size(), 3u);
    EXPECT_EQ(rules.pvpWinStackBonus.size(), 3u);
    EXPECT_EQ(rules.pvpRouletteCombiBonus.size(), 5u);
    EXPECT_EQ(rules.pvpRouletteTokenBuffs.size(), 3u);
    // One price is needed for each deck page beyond the initial ones: with 2 initial pages and at
    // most 5, the list must hold at least 3. The cast keeps the comparison between signed numbers.
    EXPECT_GE(static_cast<int32_t>(rules.deckPagePrices.size()), rules.maxDeckCount - rules.initDeckCount);
    EXPECT_GE(rules.treasureCount, 1);
    // A set drops repeats, so equal sizes mean that no initial card is listed twice: a, b, a would
    // give 2 against 3.
    EXPECT_EQ(std::set<std::string>(rules.initCards.begin(), rules.initCards.end()).size(),
              rules.initCards.size());
}

}  // namespace
