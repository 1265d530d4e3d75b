// The data validator: the shipped data is sound, the small base data set is sound, and every broken
// fixture (a few edits laid over the base) is caught with the finding it must cause.
#include "data/check/DataCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/Assets.h"
#include "data/tables/Chapter.h"
#include "data/tables/ItemBox.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/Research.h"
#include "data/tables/Shop.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "data/tables/TableTestFixture.h"
#include "data/tables/Wave.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace {

namespace fs = std::filesystem;
using Tables::Check::DataCheck;
using Tables::Check::DataCheckOptions;
using Tables::Check::DataFinding;

// The .json files directly in this folder are the broken fixtures, and its "base" subfolder is the
// data set they are laid over. kBase is built from kFixtures, so the two definitions must keep
// this order.
const fs::path kFixtures = engine::testing::FixturesDir() / "data";
const fs::path kBase = kFixtures / "base";

// The base holds two trap kinds and a few rows, not the whole set the code needs.
DataCheckOptions BaseOptions() {
    DataCheckOptions options;
    options.complete = false;
    // A list narrows the check to the named kinds. An unset optional stands for every trap kind,
    // which a fixture can ask for with null.
    options.trapKindsWithCards = std::vector<std::string>{"Thorn", "MachineGun"};
    return options;
}

// Ends each finding's text with a newline, so a failing expectation can show the whole result; no
// findings give an empty string.
std::string Lines(const std::vector<DataFinding>& findings) {
    std::string text;
    for (const DataFinding& finding : findings)
        text += finding.Text() + "\n";
    return text;
}

// Reports a file that does not parse as a test failure and still returns, with a null value. The
// check is an EXPECT because gtest's fatal assertions need a function returning void.
engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text.str(), &error);
    EXPECT_TRUE(json) << file << ": " << error;
    return json ? *json : engine::Json();
}

// Replaces the whole file. The stream closes when the function returns, so the text is on disk
// before the validator reads the folder.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
}

// A copy of the base in a fresh folder of its own.
class DataFolderCopy {
public:
    // The name keeps folders of different tests apart, and the process id does the same for test
    // processes running side by side.
    explicit DataFolderCopy(const std::string& name)
        : root_(fs::temp_directory_path() /
                ("deepvault-datacheck-" + name + "-" + std::to_string(::getpid()))) {
        // Process ids come round again, so a folder left by an earlier run is cleared first.
        // Without this, the copy would throw on files that already exist, or stale edits could mix
        // with the base.
        fs::remove_all(root_);
        fs::copy(kBase, root_, fs::copy_options::recursive);
    }
    ~DataFolderCopy() {
        // The overload taking an error code does not throw. An exception leaving a destructor
        // would end the whole test process.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // Each object owns its folder: a copy would share the path, and the first of the two destroyed
    // would delete the folder under the other.
    DataFolderCopy(const DataFolderCopy&) = delete;
    DataFolderCopy& operator=(const DataFolderCopy&) = delete;

    const fs::path& Root() const { return root_; }

    // {"file", "set", "value"} replaces or adds the value at a JSON pointer; {"file", "remove"}
    // takes it out; {"file", "text"} writes the file's text as it stands.
    void Apply(const engine::Json& edit) {
        const fs::path file = root_ / edit.at("file").get<std::string>();
        // The text is written without being parsed, so a fixture can also supply a file that is
        // not valid JSON.
        if (edit.contains("text")) {
            WriteText(file, edit.at("text").get<std::string>());
            return;
        }
        engine::Json json = ReadJson(file);
        if (edit.contains("set")) {
            // Indexing by pointer creates a missing member, so the same edit can change a column
            // or add one. "/data/m01/name" sets "name" in row m01 and leaves the row's other
            // columns alone.
            json[engine::Json::json_pointer(edit.at("set").get<std::string>())] = edit.at("value");
        } else {
            const engine::Json::json_pointer pointer(edit.at("remove").get<std::string>());
            // Erasing goes through the parent: for "/data/m01/name" the parent is "/data/m01" and
            // the key is "name". The parent has to exist and be an object, since erasing by key
            // throws on an array.
            json.at(pointer.parent_pointer()).erase(pointer.back());
        }
        WriteText(file, json.dump(2));
    }

private:
    fs::path root_;
};

class DataCheckTest : public ::testing::Test {
protected:
    // As a fixture member, the harness is built before the test body and outlives the sandboxes
    // and folder copies local to it.
    engine::testing::Harness harness;
};

TEST_F(DataCheckTest, ShippedDataHasNoFinding) {
    // No options are passed, so the shipped data is held to the validator's defaults and not to
    // the narrowed base options.
    const std::vector<DataFinding> findings = DataCheck::Run(DataCheck::ShippedRoot());
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << Lines(findings);
}

// The campaign and the monster roster the game ships: three chapters on each difficulty, each with
// at least 10 stages among them a middle boss and a boss; walkers, flyers, ranged monsters, rares,
// every active kind, and a boss in every chapter.
TEST_F(DataCheckTest, ShippedCampaignHasItsWholeShape) {
    tabletest::TableSandbox sandbox(DataCheck::ShippedRoot());
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    for (ChapterDiffKind diff : {ChapterDiffKind::normal, ChapterDiffKind::hard, ChapterDiffKind::hell}) {
        for (int32_t no = 1; no <= 3; ++no) {
            const std::string chapter = Tables::Chapter::GenChapterID(diff, no);
            SCOPED_TRACE(chapter);
            // Fatal, so a missing chapter stops the test here instead of also failing the four
            // shape checks below.
            ASSERT_TRUE(Tables::Chapter::Db().data.Contains(chapter));
            int32_t stages = 0;
            bool middleBoss = false;
            bool boss = false;
            bool bossMonster = false;
            for (const auto& [id, stage] : Tables::Stage::Db().data) {
                // A stage numbered 0 does not count towards the ten, nor can it supply the
                // chapter's bosses.
                if (stage.chapterId != chapter || stage.stageNo == 0) continue;
                ++stages;
                middleBoss |= stage.stageDiff == StageDiffKind::middleBoss;
                boss |= stage.stageDiff == StageDiffKind::boss;
                // Follows the rows from stage to waves, groups, parties and monsters. One monster
                // of grade 3 in whichever numbered stage of the chapter is enough; it need not
                // stand in the stage marked as boss.
                for (const std::string& wave : stage.waves) {
                    for (const std::string& group : Tables::Wave::Db().data.At(wave).monsterGroups) {
                        for (const auto& party : Tables::MonsterGroup::Db().data.At(group).parties) {
                            for (const std::string& monster : party.monsters)
                                bossMonster |= Tables::Monster::Db().data.At(monster).grade == 3;
                        }
                    }
                }
            }
            EXPECT_GE(stages, 10);
            EXPECT_TRUE(middleBoss);
            EXPECT_TRUE(boss);
            EXPECT_TRUE(bossMonster);
        }
    }
    bool land = false;
    bool sky = false;
    bool ranged = false;
    bool rare = false;
    std::set<MonsterActiveKind> actives;
    // The flags gather over the whole roster and are independent: one flying monster of grade 2
    // with a bullet satisfies three of them.
    for (const auto& [id, monster] : Tables::Monster::Db().data) {
        land |= monster.locate == LocateType::land;
        sky |= monster.locate == LocateType::sky;
        ranged |= !monster.bullet.empty();
        rare |= monster.grade == 2;
        for (const std::string& active : monster.actives)
            actives.insert(Tables::MonsterActive::Db().data.At(active).kind);
    }
    EXPECT_TRUE(land && sky && ranged && rare);
    // Kinds are walked by number from 1, so the value 0 is not demanded. Crouch is the upper end:
    // a kind added after it goes unchecked until this bound moves.
    for (int32_t kind = 1; kind <= static_cast<int32_t>(MonsterActiveKind::Crouch); ++kind)
        EXPECT_TRUE(actives.contains(static_cast<MonsterActiveKind>(kind))) << "active kind " << kind;
}

// The meta-game the game ships: a product for every way of paying, the pass product, a card-grade
// box for every card grade, a research for every research stat the game reads, and the currency and
// ticket rows the screens show.
TEST_F(DataCheckTest, ShippedMetaGameHasItsWholeShape) {
    tabletest::TableSandbox sandbox(DataCheck::ShippedRoot());
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    std::set<PriceKind> prices;
    bool pass = false;
    for (const auto& [id, product] : Tables::Shop::Db().data) {
        prices.insert(product.priceKind);
        pass |= product.kind == ShopKind::pass;
    }
    for (PriceKind price : {PriceKind::free, PriceKind::diamond, PriceKind::cash, PriceKind::ad,
                            PriceKind::gold, PriceKind::key})
        EXPECT_TRUE(prices.contains(price)) << "no product paid with " << engine::ToString(price);
    EXPECT_TRUE(pass);
    std::set<int32_t> boxGrades;
    // Each box id goes through the grade function, whether or not it is a card-grade box. Just 1
    // to 4 are looked up afterwards, so other values in the set do no harm.
    for (const auto& [id, box] : Tables::ItemBox::Db().data)
        boxGrades.insert(Tables::ItemBox::GetCardBoxGrade(id));
    for (int32_t grade = 1; grade <= 4; ++grade)
        EXPECT_TRUE(boxGrades.contains(grade)) << "no card-grade box of grade " << grade;
    std::set<STAT> researched;
    for (const auto& [id, row] : Tables::Research::Db().data)
        researched.insert(row.statId);
    // This list is kept by hand; a further research stat the game comes to read has to be added
    // here to be covered.
    for (STAT stat : {STAT::R_MaxHpUp, STAT::R_StartManaUp, STAT::R_SellRefundManaUp,
                      STAT::R_RandomUserSkillGet, STAT::R_MaxEnergyUp, STAT::R_CardDumpCostReduce,
                      STAT::R_BonusBoxCardUp, STAT::R_LuckyBoxUp, STAT::R_BossDmgUp})
        EXPECT_TRUE(researched.contains(stat)) << "no research of " << engine::ToString(stat);
    for (const char* asset :
         {"gold", "diamond", "key", "star", "pvpBoxKey", "trapPassPoint", "bluePotion", "ad"})
        EXPECT_TRUE(Tables::Assets::Db().data.Contains(asset)) << "no Assets row " << asset;
}

TEST_F(DataCheckTest, BaseDataIsSoundAndTheRunLeavesNothingLoaded) {
    const std::vector<DataFinding> findings = DataCheck::Run(kBase, BaseOptions());
    EXPECT_TRUE(findings.empty()) << Lines(findings);
    // Tables and the resource root are reached through static calls, so they outlast a run. Had
    // the run left the base in place, later code in the same process would read it as the game's
    // data.
    EXPECT_EQ(Tables::TableMan::Get(Tables::TableKind::Monster), nullptr);
    EXPECT_NE(engine::Resources::Root(), kBase);
}

TEST_F(DataCheckTest, CommandPrintsOneLinePerFindingAndExitsOneOnAny) {
    std::ostringstream sound;
    EXPECT_EQ(DataCheck::RunCommand(kBase, sound, BaseOptions()), 0);
    EXPECT_EQ(sound.str(), "");

    // Two rows are broken, so the test also fixes the order of the lines and shows that the exit
    // code stays 1 and is not the number of findings.
    DataFolderCopy folder("command");
    folder.Apply(
        engine::Json::parse(R"({"file": "Tables/Monster.json", "set": "/data/m01/name", "value": "x"})"));
    folder.Apply(
        engine::Json::parse(R"({"file": "Tables/Monster.json", "set": "/data/m02/name", "value": "y"})"));
    std::ostringstream broken;
    EXPECT_EQ(DataCheck::RunCommand(folder.Root(), broken, BaseOptions()), 1);
    EXPECT_EQ(broken.str(),
              "Monster m01 name: \"x\" is no Lang text id\n"
              "Monster m02 name: \"y\" is no Lang text id\n");
}

TEST_F(DataCheckTest, AFolderThatIsNotThereIsOneFinding) {
    const std::vector<DataFinding> findings = DataCheck::Run(kFixtures / "no-such-folder", BaseOptions());
    // Fatal, because the next line indexes the first finding.
    ASSERT_EQ(findings.size(), 1u) << Lines(findings);
    EXPECT_NE(findings[0].message.find("no such data folder"), std::string::npos);
}

// Each broken fixture: its edits over the base, and the findings they must cause.
class BrokenFixtureTest : public ::testing::TestWithParam<fs::path> {
protected:
    engine::testing::Harness harness;
};

// Lists the fixtures from disk, so a new .json file there becomes a test without a change to the
// code. Subfolders, the base among them, are skipped.
std::vector<fs::path> BrokenFixtures() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting keeps the order of the tests the same on
    // each machine.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_P(BrokenFixtureTest, IsCaught) {
    const engine::Json fixture = ReadJson(GetParam());
    DataFolderCopy folder(GetParam().stem().string());
    // Edits run in the order written, and each one reads the file as the previous one left it.
    for (const engine::Json& edit : fixture.at("edits"))
        folder.Apply(edit);
    DataCheckOptions options = BaseOptions();
    // Options start as the base's, and a fixture replaces just those it names.
    if (fixture.contains("options")) {
        const engine::Json& given = fixture.at("options");
        if (given.contains("complete")) options.complete = given.at("complete").get<bool>();
        // null: every trap kind the game has.
        if (given.contains("trapKindsWithCards")) {
            const engine::Json& kinds = given.at("trapKindsWithCards");
            // Three inputs differ here: an absent key keeps Thorn and MachineGun, null clears the
            // list, and an array such as ["Thorn"] takes its place.
            options.trapKindsWithCards =
                kinds.is_null() ? std::nullopt : std::optional(kinds.get<std::vector<std::string>>());
        }
    }
    const std::vector<DataFinding> findings = DataCheck::Run(folder.Root(), options);
    // With an empty list the loop below would check nothing and the fixture would pass without
    // proving anything.
    ASSERT_FALSE(fixture.at("expect").empty());
    for (const engine::Json& expect : fixture.at("expect")) {
        const std::string table = expect.at("table").get<std::string>();
        const std::string row = expect.at("row").get<std::string>();
        const std::string column = expect.at("column").get<std::string>();
        const std::string contains = expect.at("contains").get<std::string>();
        // Table, row and column must match exactly, the message just in part. Findings beyond the
        // expected ones do not fail the test, since one edit can upset several rows.
        const bool found = std::any_of(findings.begin(), findings.end(), [&](const DataFinding& f) {
            return f.table == table && f.row == row && f.column == column &&
                   f.message.find(contains) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected: " << table << " " << row << " " << column << ": ..." << contains
                           << "...\nfound:\n"
                           << Lines(findings);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenFixtureTest, ::testing::ValuesIn(BrokenFixtures()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             // The file's stem becomes the test's name. gtest accepts letters,
                             // digits and underscores there and wants names unique, so fixture
                             // files must be named accordingly.
                             return info.param.stem().string();
                         });

}  // namespace
